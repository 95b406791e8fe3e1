#pragma once

// The recording layer's insides: what the window and the runner call in it, and
// what its session (ofRecording.cpp) and its outputs (ofRecordingOutputs.cpp)
// share. Not installed.

#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;  // libsndfile's SNDFILE

// After the frame is drawn and before it is swapped: reads the frame back, at the size of
// the render target, and moves the recording's clock on. True when the recording asked
// for by the environment is complete and the program should end.
bool ofRecordingFrameDrawn();

// Starts the recording the environment asks for (TOOLKIT_RECORD...), at time 0.
void ofRecordingStartFromEnvironment();

// The rate ofSetFrameRate asked for (0: none), which ofStartRecording(path) records at.
void ofRecordingSetTargetRate(int fps);

namespace ofRecordingDetail {

// ---- ofRecordingOutputs.cpp

// Makes the folder of `path` and those above it; false with errno set.
bool makeParents(const std::string& path);
// Whether `program` is on PATH.
bool onPath(const char* program);
// Whether `s` ends with `tail`, in any case.
bool endsWith(const std::string& s, const char* tail);

// Where the frames go. A sink takes one frame at a time on the writer thread;
// false, with the reason, ends the recording.
class Sink {
 public:
  virtual ~Sink() = default;
  // Called on the drawing thread before the first frame.
  virtual bool open(int width, int height, int fps, std::string& why) = 0;
  // `px` holds the frame's BGRA rows, bottom row first.
  virtual bool write(const unsigned char* px, long index, std::string& why) = 0;
  // Ends the output after the last frame; false with the reason when it was not whole.
  virtual bool close(std::string& why) = 0;
  // Whether the sound track goes into this output once it is closed.
  virtual bool takesSound() const { return false; }
  // After a failed write: the encoder's own reason when it ended by itself, or "".
  virtual std::string endedWhy() { return ""; }
};

// Numbered PNG files head + index in `digits` digits + tail, each written under a
// temporary name and renamed once whole.
std::unique_ptr<Sink> makePngFrames(const std::string& head, int digits, const std::string& tail);
// A video (.mp4, .mkv or .webm by the path's ending) encoded by an ffmpeg process.
std::unique_ptr<Sink> makeVideo(const std::string& path);

// The mix, frame by frame, as a 32-bit float WAV: sound.wav beside numbered
// frames, or PATH.sound.wav until the video is finished and it is muxed in.
class SoundTrack {
 public:
  explicit SoundTrack(std::string path) : path_(std::move(path)) {}
  ~SoundTrack();
  // The file's path; empty once writing it failed.
  const std::string& path() const { return path_; }
  // Whether anything was written (a silent sketch leaves no file).
  bool written() const { return file_ != nullptr; }
  // Appends the frame the sound layer just captured, clamped as a device would.
  void append();
  // Finishes the file.
  void close();

 private:
  std::string path_;
  sf_private_tag* file_ = nullptr;
  int rate_ = 0;                // of the file
  long sinceHeaderUpdate_ = 0;  // frames since the header last counted them
  long silentFrames_ = 0;       // before the first sound, written once it comes
  std::vector<float> clamped_;  // the frame's samples as written
};

// Puts the sound file into the finished video at `path`; false with the reason,
// leaving both files as they were.
bool muxSound(const std::string& path, const std::string& soundPath, std::string& why);

}  // namespace ofRecordingDetail
