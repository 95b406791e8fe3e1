#pragma once

// The video layer's insides, shared by the player, the grabber, the tests,
// the fuzz target and the benchmarks; not installed. A Decoder reads one
// input (a file, or a device through libavdevice) on a thread of its own,
// converts each picture to RGB with libswscale and hands it over through a
// small queue; a movie is indexed at open, so frame numbers and seeks are
// exact.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVDictionary;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class ofTexture;

namespace ofVideoDetail {

// One decoded picture: RGB rows, top row first.
struct Frame {
  std::vector<unsigned char> rgb;
  int64_t index = 0;   // in presentation order from 0; a device counts its frames
  double time = 0;     // seconds from the movie's first frame
  double arrived = 0;  // when it was converted, by the monotonic clock (latency)
};

// What an open movie holds.
struct MovieInfo {
  int width = 0, height = 0;
  std::vector<double> times;  // start of each frame, seconds from the first
  double duration = 0;        // of the picture, or of the sound without one
  double fps = 0;             // average, for getTotalNumFrames-style arithmetic
  bool hasPicture = false;
  // The sound track, decoded whole: interleaved floats.
  std::vector<float> sound;
  int soundRate = 0, soundChannels = 0;
};

// Where pictures come from: a file (probed) or a device (format named).
struct Input {
  std::string url;
  std::string format;  // empty: probe the file
  std::vector<std::pair<std::string, std::string>> options;
  bool live = false;  // a device: no index, no seeking, the newest frame wins
  bool decodeSound = true;
};

class Decoder {
 public:
  Decoder();
  ~Decoder();  // stops and joins the thread, frees every context
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Opens and (for a file) indexes the input; false with `why`. Starts the thread.
  bool open(const Input& in, MovieInfo& info, std::string& why);
  // Frames from `index` on: the thread seeks to the keyframe at or before it
  // and decodes up to it, dropping what comes before.
  void seek(int64_t index);
  // The newest frame whose index is at most `index` (older ones go back to the
  // pool); null when none has arrived. With `wait`, blocks until the frame of
  // that index or a later one has been decoded, or the input ended.
  std::unique_ptr<Frame> take(int64_t index, bool wait);
  // The newest frame of any index, for live inputs.
  std::unique_ptr<Frame> takeNewest();
  // A frame's buffer back to the pool.
  void recycle(std::unique_ptr<Frame> f);
  // The frame index of the keyframe at or before `index` (0 for a device).
  int64_t keyframeBefore(int64_t index) const;
  // True once the thread has read to the end or met an error (`error` says
  // which; empty at a normal end).
  bool ended(std::string* error = nullptr);
  // Frames the queue holds at most: memory is bounded by this whatever the length.
  static constexpr size_t kQueue = 4;

 private:
  void run();
  bool readIndex(MovieInfo& info, std::string& why);
  bool seekTo(int64_t index);
  void emit(AVFrame* frame);
  void decodePacket(AVPacket* pkt);
  void finish();

  Input input_;
  AVFormatContext* fmt_ = nullptr;
  AVCodecContext* video_ = nullptr;
  SwsContext* sws_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  int stream_ = -1;
  int width_ = 0, height_ = 0;
  double timeBase_ = 0;
  int64_t firstPts_ = 0;
  std::vector<int64_t> pts_;                       // each frame's timestamp, in presentation order
  std::vector<std::pair<int64_t, int64_t>> keys_;  // keyframes: (pts, dts), in decode order
  std::vector<int64_t> keyIndex_;                  // keyframes' frame indices, ascending
  int64_t liveCount_ = 0;

  std::thread thread_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Frame>> queue_;
  std::vector<std::unique_ptr<Frame>> pool_;
  bool quit_ = false;
  std::atomic<bool> stop_{false};  // read by FFmpeg's interrupt callback
  static int interrupted(void* self);
  bool ended_ = false;
  std::string error_;
  uint64_t generation_ = 0;   // bumped by each seek; older frames are dropped
  int64_t seekRequest_ = -1;  // frame asked for, until the thread takes it
  // Decoding thread only: the frame a seek aims at, and whether one landed yet.
  int64_t target_ = -1;
  bool firstAfterSeek_ = false;
  int backSteps_ = 0;
  uint64_t myGeneration_ = 0;
};

// The texture a player or grabber draws; it is filled only when drawn or
// asked for, so frames nobody draws cost no upload. Needs a GL context.
class Upload {
 public:
  Upload();
  ~Upload();  // frees the buffer and texture when a context is current
  Upload(const Upload&) = delete;
  Upload& operator=(const Upload&) = delete;
  // The RGB picture into the texture; GL's bindings are left as found.
  void load(const unsigned char* rgb, int w, int h);
  void release();
  ofTexture& texture() { return *texture_; }

 private:
  std::unique_ptr<ofTexture> texture_;
};

// The frame whose time span holds `seconds` (the last one starting at or
// before it), from 0 to times.size() - 1.
int64_t frameAt(const std::vector<double>& times, double seconds);

// Seconds of the monotonic clock.
double now();

// The largest picture side a texture takes here: GL's limit with a context,
// 16384 without one.
int maxTextureSide();

}  // namespace ofVideoDetail
