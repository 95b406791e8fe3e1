#pragma once

// The sound layer's insides, shared by its files, the tests, the fuzz target
// and the recording layer; and, at the end, what the window and the recording
// layer call in it. Not installed.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ofFft.h"
#include "ofSoundHandler.h"

namespace ofSoundDetail {

// A decoded sound: interleaved floats.
struct Samples {
  std::vector<float> data;
  int channels = 0;
  int rate = 0;
  int64_t frames() const { return channels ? static_cast<int64_t>(data.size()) / channels : 0; }
};

// Outcome of a decode: ok with everything, ok but truncated (what decoded is
// kept), or failed with the reason in `why`.
enum class Decoded { ok, truncated, failed };

// Decodes a whole file held in memory (WAV, FLAC, Ogg Vorbis, Opus, MP3, and
// whatever else libsndfile reads). Channels 1 to 8, rates 1 Hz to 384 kHz.
Decoded decodeMemory(const void* bytes, size_t size, Samples& out, std::string& why);
// The same from a file on disk.
Decoded decodeFile(const std::string& path, Samples& out, std::string& why);
// The most samples (all channels) a decode keeps before it fails; the fuzz
// target lowers it to stay within its memory.
void setDecodeLimit(int64_t samples);
// Converts to another rate with libsamplerate; false and `why` on failure.
bool resample(const Samples& in, int rate, Samples& out, std::string& why);

// The device side: calls `render` with interleaved output to fill and input
// to read, `frames` a channel each, on the audio thread.
using RenderFn = std::function<void(float* out, const float* in, int frames)>;

struct DeviceSettings {
  int outChannels = 2;
  int inChannels = 0;
  int rate = 44100;
  int bufferSize = 256;
  int nBuffers = 4;
  int deviceId = -1;
};

class Device {
 public:
  virtual ~Device() = default;
  // False with `why` when the device takes none of these settings; may
  // change rate and bufferSize to what it grants.
  virtual bool open(DeviceSettings& s, RenderFn render, std::string& why) = 0;
  virtual void close() = 0;
  virtual const char* name() const = 0;
  // Buffers the device's clock was late for (the null and WAV devices).
  virtual long underruns() const { return 0; }
  // CPU time the audio thread has used (the null and WAV devices).
  virtual double cpuSeconds() const { return 0; }
  // Non-empty once the device has gone (unplugged, its server ended): why.
  virtual std::string lost() const { return ""; }
};

// The device TOOLKIT_AUDIO asks for; the system's through RtAudio otherwise,
// and the null device (after one warning) when there is none.
std::unique_ptr<Device> makeDevice(const DeviceSettings& s);
// Tests: the next devices opened come from `make` (nullptr: the usual choice).
void setDeviceMaker(std::unique_ptr<Device> (*make)());
std::unique_ptr<Device> makeNullDevice();
std::unique_ptr<Device> makeWavDevice(const std::string& path);
std::unique_ptr<Device> makeSystemDevice();
// One OF_NOTICE line per system device, or one saying there is none.
void listSystemDevices();

// Input from TOOLKIT_AUDIO_IN: the file, looped from its start, at `rate`,
// spread over `channels`. Empty (silent) when unset or bad (one error line).
class FileInput {
 public:
  FileInput(int rate, int channels);
  bool active() const { return !samples_.data.empty(); }
  void read(float* in, int frames);

 private:
  Samples samples_;
  int channels_;
  int64_t pos_ = 0;
};

// The clamp the device applies: NaN to 0, everything into [-1, 1].
void clampForDevice(float* samples, size_t count);

// Frames rendered by the open device since it opened, and its underruns;
// for the tests and benchmarks.
int64_t renderedFrames();
long deviceUnderruns();
double deviceCpuSeconds();
const char* deviceName();
// Closes the device and forgets every voice and the stream (tests).
void shutdown();

// ---- the mixer (ofSoundMixer.cpp); its stream and players are in files of their own

// One playing of a player's sound.
struct Voice {
  std::shared_ptr<const Samples> samples;  // shared with the player, which may be gone
  int owner = 0;                           // the player's id
  double pos = 0;                          // source frame
  int64_t startAt = 0;  // mixer frame it begins at (recordings start voices mid-buffer)
  float volume = 1, pan = 0, speed = 1;  // as the player's setters left them
  bool loop = false, paused = false;
  bool done = false;  // ran out; removed after the mix
};

constexpr size_t kRing = 16384;  // mono mix kept for the spectrum

// The mixer's state. The audio thread takes `voiceLock` only while it sums voices, and
// `analysisLock` only while it copies the mix for the level and spectrum.
struct Mixer {
  std::mutex voiceLock;
  std::vector<Voice> voices;        // every player's playing sounds
  std::atomic<float> master{1.0f};  // ofSoundSetVolume

  // Device and stream; changed on the drawing thread only.
  std::unique_ptr<Device> device;                 // null until a player or stream needs one
  DeviceSettings settings;                        // what the device granted
  bool streamSetUp = false;                       // ofSoundStreamSetup succeeded
  int chosenDevice = -1;                          // ofSoundStreamSetDevice
  std::atomic<ofBaseSoundHandler*> app{nullptr};  // the stream's handlers
  std::atomic<bool> streamRunning{false};         // between start and stop
  std::atomic<int64_t> rendered{0};               // frames since the device opened
  bool atexitSet = false;                         // the device closes at exit
  bool threwOnce = false;                         // a handler's exception was logged

  std::mutex analysisLock;
  std::vector<float> ring = std::vector<float>(kRing, 0.0f);  // the mono mix, last kRing frames
  size_t ringPos = 0;                                         // where the next frame goes
  double levelSum = 0;          // squares summed since the level was last taken
  int64_t levelCount = 0;       // and how many
  float level = 0;              // ofSoundGetLevel
  std::vector<float> spectrum;  // ofSoundGetSpectrum's bands
  std::unique_ptr<ofFft> fft;   // sized for the bands asked
  std::vector<float> fftInput;  // the ring's newest samples, in order

  // Capture (recording): frames are rendered on the drawing thread.
  std::atomic<bool> capturing{false};
  bool heard = false;                       // anything sounded since capture began
  int fps = 60;                             // the recording's frame rate
  int rate = 44100, channels = 2;           // of the captured sound
  int64_t frameIndex = 0;                   // the frame rendered last
  bool frameReady = false;                  // that frame's samples are in `frame`
  std::vector<float> carry;                 // rendered by whole buffers, not yet in a frame
  std::vector<float> frame;                 // this frame's samples
  std::vector<float> chunk, chunkIn;        // one buffer of the stream, out and in
  std::unique_ptr<FileInput> captureInput;  // TOOLKIT_AUDIO_IN while capturing
};

// The one mixer, made at the first use.
Mixer& mixer();
// (Re)opens the device with `s`, or the null device when it cannot; false when neither opens.
bool openDevice(Mixer& m, DeviceSettings s);
// Opens the default device unless one is open (players need one to be heard).
void ensureDevice(Mixer& m);

}  // namespace ofSoundDetail

// ---- what the window and the recording layer call

// After the frame's update (and its event): the level and spectrum move on
// to this frame's samples. While capturing, the frame's samples are rendered
// here, on the drawing thread, driven by the stepped clock.
void ofSoundFrameUpdated();

// Recording: from now on the mixer is driven per frame at `fps` instead of
// by the device, from the first sample of the stream. False when no sound
// is playing or set up (nothing to capture).
bool ofSoundCaptureBegin(int fps);
// The samples of the last frame rendered by ofSoundFrameUpdated: `frames`
// a channel, interleaved; null when not capturing.
const float* ofSoundCapturedFrame(int& frames, int& channels, int& rate);
// Back to the device's clock.
void ofSoundCaptureEnd();
// Whether anything made sound (a stream, a played voice) since capture began:
// a recording of a silent sketch gets no sound track.
bool ofSoundCaptureHeard();
