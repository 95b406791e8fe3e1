// Recording: frames read back through a ring of pixel buffer objects, handed
// through a bounded queue to a writer thread, which pipes them to ffmpeg or
// writes PNG files. The clock steps one frame at a time meanwhile.

// The buffer-object calls are OpenGL 2.1, beyond the 1.x prototypes of <GL/gl.h>.
#define GL_GLEXT_PROTOTYPES 1

#include "ofRecording.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ofPlatform.h"
#include "ofRecordingHooks.h"
#include "ofSoundDetail.h"
#include "ofSoundHooks.h"
#include "ofSteppedClock.h"
#include "ofUtils.h"

extern char** environ;

namespace ofGraphicsDetail {
void readDrawnPixels(int x, int y, int w, int h, GLenum format, int alignment, void* target);
}  // namespace ofGraphicsDetail

namespace {

// Buffer objects in the ring: one being read into, the rest mapped and
// waiting for (or being written by) the writer thread. Drawing waits only
// when all are with the writer.
constexpr int kRing = 4;
constexpr size_t kQueued = 4;  // without buffer objects: frames queued, at most
constexpr int kMaxFps = 1000;

// BGRA rows, bottom row first, as OpenGL reads them: BGRA is the layout of
// Mesa's window buffers, so the read is a copy with no swizzle.
using Pixels = std::vector<unsigned char>;

// ---- where the frames go ---------------------------------------------------

// Makes the folder of `path` and those above it; false with errno set.
bool makeParents(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  const std::string dir = path.substr(0, slash);
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (!makeParents(dir)) return false;
  return mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST;
}

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool endsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; i++) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  }
  return true;
}

// A writer takes one frame at a time on the writer thread; false, with the
// reason, ends the recording.
class Sink {
 public:
  virtual ~Sink() = default;
  // Called on the drawing thread before the first frame.
  virtual bool open(int w, int h, int fps, std::string& why) = 0;
  // `px` holds the frame's rows, bottom row first.
  virtual bool write(const unsigned char* px, long index, std::string& why) = 0;
  // Ends the output after the last frame; false with the reason when it was not whole.
  virtual bool close(std::string& why) = 0;
};

// Numbered PNG files, written under a temporary name and renamed once whole.
class PngFrames : public Sink {
 public:
  PngFrames(std::string head, int digits, std::string tail)
      : head_(std::move(head)), digits_(digits), tail_(std::move(tail)) {}

  bool open(int w, int h, int, std::string&) override {
    w_ = w;
    h_ = h;
    return true;
  }

  bool write(const unsigned char* px, long index, std::string& why) override {
    char number[32];
    std::snprintf(number, sizeof number, "%0*ld", digits_, index);
    const std::string path = head_ + number + tail_;
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
      why = "cannot write " + part + ": " + std::strerror(errno);
      return false;
    }
    const bool ok = encode(file, px);
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
      why = "cannot write " + path + ": " + std::strerror(errno ? errno : EIO);
      std::remove(part.c_str());
      return false;
    }
    return true;
  }

  bool close(std::string&) override { return true; }

 private:
  bool encode(FILE* file, const unsigned char* px) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
      png_destroy_write_struct(&png, nullptr);
      return false;
    }
    std::vector<png_const_bytep> rows(static_cast<size_t>(h_));
    // OpenGL's rows run bottom-up: the file's first row is the buffer's last.
    for (int y = 0; y < h_; y++) rows[y] = px + static_cast<size_t>(h_ - 1 - y) * w_ * 4;
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w_), static_cast<png_uint_32>(h_), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Fast settings: a recording writes many frames, the files are for an encoder.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);  // the alpha byte is dropped
    png_set_bgr(png);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(h_));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
  }

  std::string head_;
  int digits_;
  std::string tail_;
  int w_ = 0, h_ = 0;
};

// A video through an ffmpeg process reading raw frames from a socket (a pipe
// that can be written without SIGPIPE), in its own process group so that a
// Ctrl-C meant for the sketch does not cut the file short.
class Ffmpeg : public Sink {
 public:
  explicit Ffmpeg(std::string path) : path_(std::move(path)) {}
  ~Ffmpeg() override {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

  bool open(int w, int h, int fps, std::string& why) override {
    bytes_ = static_cast<size_t>(w) * h * 4;
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string rate = std::to_string(fps);
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostats",
                                     "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", size,
                                     "-framerate", rate, "-i", "pipe:0", "-an",
                                     // Rows come bottom-up; yuv420p needs even sizes.
                                     "-vf", "vflip,pad=ceil(iw/2)*2:ceil(ih/2)*2",
                                     // A key frame a second, each second on disk as soon as
                                     // it is encoded: an encoder that dies leaves them.
                                     "-g", rate, "-flush_packets", "1"};
    if (endsWith(path_, ".webm")) {
      for (const char* a : {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-crf",
                            "30", "-b:v", "0", "-row-mt", "1"}) {
        args.push_back(a);
      }
    } else {
      for (const char* a : {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"}) {
        args.push_back(a);
      }
      if (endsWith(path_, ".mkv")) {
        args.push_back("-cluster_time_limit");
        args.push_back("1000");
      }
      if (endsWith(path_, ".mp4")) {
        args.push_back("-movflags");
        args.push_back("+frag_keyframe+empty_moov+default_base_moof");
      }
    }
    for (const char* a : {"-pix_fmt", "yuv420p", path_.c_str()}) args.push_back(a);

    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
      why = std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sv[1], 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int err = posix_spawnp(&pid_, "ffmpeg", &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(sv[1]);
    if (err != 0) {
      pid_ = -1;
      ::close(sv[0]);
      why = std::string("cannot start ffmpeg: ") + std::strerror(err) +
            " (install Debian's package ffmpeg)";
      return false;
    }
    fd_ = sv[0];
    return true;
  }

  bool write(const unsigned char* px, long, std::string& why) override {
    const unsigned char* p = px;
    size_t left = bytes_;
    while (left > 0) {
      const ssize_t n = send(fd_, p, left, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        why = "ffmpeg stopped reading frames (" + std::string(std::strerror(errno)) + ")";
        return false;
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
    return true;
  }

  bool close(std::string& why) override {
    ::close(fd_);
    fd_ = -1;
    if (pid_ <= 0) return true;  // already reaped: its end was reported
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    why = WIFSIGNALED(status) ? "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status))
                              : "ffmpeg ended with status " + std::to_string(WEXITSTATUS(status));
    return false;
  }

  // The encoder's reason when a write failed: it may have ended on its own.
  // A process's sockets close before its end can be waited for, so the
  // write may fail first: its end is given a second to show.
  std::string endedWhy() {
    int status = 0;
    if (pid_ <= 0) return "";
    pid_t ended = 0;
    for (int i = 0; i < 100 && (ended = waitpid(pid_, &status, WNOHANG)) == 0; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended != pid_) return "";
    pid_ = -1;
    if (WIFSIGNALED(status))
      return "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status));
    return "ffmpeg ended with status " + std::to_string(WEXITSTATUS(status));
  }

 private:
  std::string path_;
  pid_t pid_ = -1;
  int fd_ = -1;
  size_t bytes_ = 0;
};

// ---- the recording ----------------------------------------------------------

// Signals that end the program are held until the frame in progress is
// recorded and the file finished; then they take their course.
volatile sig_atomic_t pendingSignal = 0;
void holdSignal(int sig) { pendingSignal = sig; }
constexpr int kHeldSignals[] = {SIGTERM, SIGINT};

struct Recording {
  std::string path;
  int fps = 0;
  long maxFrames = 0;  // from TOOLKIT_RECORD_SECONDS; 0 for no limit
  std::unique_ptr<Sink> sink;
  bool opened = false;
  int w = 0, h = 0;
  long captured = 0;  // frames read back so far

  // Read-back ring; without buffer objects, frames are read straight into
  // buffers of the queue.
  bool pbo = false;
  GLuint buffers[kRing] = {};
  enum class Slot { Free, Read, Mapped, Written };
  Slot slots[kRing] = {};  // Mapped to Written by the writer, under the lock
  long slotFrame[kRing] = {};

  // The queue to the writer thread, and what it reports back.
  struct Item {
    const unsigned char* px;
    long index;
    int slot;      // the ring's, or -1 for `owned`
    Pixels owned;  // the frame itself, without buffer objects
  };
  std::mutex m;
  std::condition_variable cv;
  std::deque<Item> queue;
  std::vector<Pixels> spare;
  bool closing = false;
  std::atomic<bool> failed{false};  // set under the lock, read without it too
  std::string why;
  long written = 0;
  std::thread writer;

  // The mix, frame by frame, as 32-bit float WAV: sound.wav beside numbered
  // frames, or PATH.sound.wav until the video is finished and it is muxed in.
  std::string soundPath;
  SNDFILE* sound = nullptr;
  int soundRate = 0;
  long soundSinceUpdate = 0;
  long silentFrames = 0;  // before the first sound
  std::vector<float> soundCopy;

  // Dispositions before ours, restored at the end.
  struct sigaction previous[2] = {};
  bool held[2] = {false, false};
};

std::unique_ptr<Recording> rec;

void writerLoop(Recording* r) {
  while (true) {
    Recording::Item item;
    {
      std::unique_lock<std::mutex> lock(r->m);
      r->cv.wait(lock, [&] { return !r->queue.empty() || r->closing; });
      if (r->queue.empty()) return;
      item = std::move(r->queue.front());
      r->queue.pop_front();
    }
    std::string why;
    const bool ok = !r->failed && r->sink->write(item.px, item.index, why);
    std::lock_guard<std::mutex> lock(r->m);
    if (ok) {
      r->written++;
    } else if (!r->failed) {
      r->failed = true;
      r->why = why;
    }
    if (item.slot >= 0) {
      r->slots[item.slot] = Recording::Slot::Written;
    } else {
      r->spare.push_back(std::move(item.owned));
    }
    r->cv.notify_all();
  }
}

// A buffer for the next frame: waits while the queue is full (back pressure).
Pixels takeBuffer(Recording& r) {
  std::unique_lock<std::mutex> lock(r.m);
  r.cv.wait(lock, [&] { return r.queue.size() < kQueued || r.failed; });
  Pixels px;
  if (!r.spare.empty()) {
    px = std::move(r.spare.back());
    r.spare.pop_back();
  }
  px.resize(static_cast<size_t>(r.w) * r.h * 4);
  return px;
}

void enqueue(Recording& r, Recording::Item&& item) {
  std::lock_guard<std::mutex> lock(r.m);
  r.queue.push_back(std::move(item));
  r.cv.notify_all();
}

// Reads the back buffer, where the frame was drawn, into `target` (a byte
// offset when a pack buffer is bound).
void readFrame(Recording& r, void* target) {
  ofGraphicsDetail::readDrawnPixels(0, 0, r.w, r.h, GL_BGRA, 4, target);
}

// Hands the frames read into the ring to the writer, oldest first: mapped,
// so the writer reads them where OpenGL put them, with no copy here.
void handOver(Recording& r) {
  while (true) {
    int oldest = -1;
    std::unique_lock<std::mutex> lock(r.m);  // the writer moves slots too
    for (int j = 0; j < kRing; j++) {
      if (r.slots[j] == Recording::Slot::Read &&
          (oldest < 0 || r.slotFrame[j] < r.slotFrame[oldest])) {
        oldest = j;
      }
    }
    lock.unlock();
    if (oldest < 0) return;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, r.buffers[oldest]);
    const void* mapped = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    lock.lock();
    // A buffer that cannot be mapped loses its frame; a sound context never does that.
    r.slots[oldest] = mapped ? Recording::Slot::Mapped : Recording::Slot::Free;
    lock.unlock();
    if (mapped) {
      enqueue(r, {static_cast<const unsigned char*>(mapped), r.slotFrame[oldest], oldest, {}});
    }
  }
}

// Unmaps the buffers the writer is done with, after waiting (back pressure)
// until one is free; returns a free one.
int reclaim(Recording& r) {
  std::vector<int> done;
  {
    std::unique_lock<std::mutex> lock(r.m);
    r.cv.wait(lock, [&] {
      for (Recording::Slot s : r.slots) {
        if (s == Recording::Slot::Free || s == Recording::Slot::Written) return true;
      }
      return false;
    });
    for (int i = 0; i < kRing; i++) {
      if (r.slots[i] == Recording::Slot::Written) {
        done.push_back(i);
        r.slots[i] = Recording::Slot::Free;
      }
    }
  }
  for (int i : done) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, r.buffers[i]);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  for (int i = 0; i < kRing; i++) {
    if (r.slots[i] == Recording::Slot::Free) return i;
  }
  return 0;  // not reached: the wait saw one
}

bool hasPixelBuffers() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (version) std::sscanf(version, "%d.%d", &major, &minor);
  return major > 2 || (major == 2 && minor >= 1);
}

// Opens the output for the first frame's size and starts the writer.
bool openOutput(Recording& r, int w, int h, std::string& why) {
  r.w = w;
  r.h = h;
  if (!r.sink->open(w, h, r.fps, why)) return false;
  r.pbo = hasPixelBuffers();
  if (r.pbo) {
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    glGenBuffers(kRing, r.buffers);
    for (GLuint b : r.buffers) {
      glBindBuffer(GL_PIXEL_PACK_BUFFER, b);
      glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
  r.writer = std::thread(writerLoop, &r);
  r.opened = true;
  return true;
}

void holdSignals(Recording& r) {
  for (int i = 0; i < 2; i++) {
    struct sigaction now = {};
    sigaction(kHeldSignals[i], nullptr, &now);
    // A program that handles or ignores the signal itself keeps its way.
    if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO)) continue;
    struct sigaction ours = {};
    ours.sa_handler = holdSignal;
    // Once only: a second signal ends the program at once, should the
    // encoder hang and the frame never come round.
    ours.sa_flags = SA_RESETHAND;
    sigemptyset(&ours.sa_mask);
    r.held[i] = sigaction(kHeldSignals[i], &ours, &r.previous[i]) == 0;
  }
}

void releaseSignals(Recording& r) {
  for (int i = 0; i < 2; i++) {
    if (r.held[i]) sigaction(kHeldSignals[i], &r.previous[i], nullptr);
  }
}

// Appends the frame's samples to the sound file, clamped as a device would.
void writeSound(Recording& r) {
  int frames = 0, channels = 0, rate = 0;
  const float* samples = ofSoundCapturedFrame(frames, channels, rate);
  if (!samples || frames <= 0) return;
  // A sketch silent so far leaves no file behind: its silence is counted and
  // written out in front once something sounds.
  if (!r.sound && !ofSoundCaptureHeard()) {
    r.silentFrames += frames;
    return;
  }
  if (!r.sound) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    r.sound = sf_open(r.soundPath.c_str(), SFM_WRITE, &info);
    r.soundRate = rate;
    if (!r.sound) {
      ofLog(OF_LOG_ERROR,
            "ofStartRecording: cannot write the sound to %s: %s; the picture is "
            "recorded without it",
            r.soundPath.c_str(), sf_strerror(nullptr));
      r.soundPath.clear();
      return;
    }
    // The PEAK chunk carries the time of writing: two recordings would differ.
    sf_command(r.sound, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const std::vector<float> silence(size_t(rate) * size_t(channels), 0.0f);
    for (long left = r.silentFrames; left > 0; left -= rate)
      sf_writef_float(r.sound, silence.data(), std::min<long>(left, rate));
  }
  r.soundCopy.assign(samples, samples + size_t(frames) * size_t(channels));
  ofSoundDetail::clampForDevice(r.soundCopy.data(), r.soundCopy.size());
  sf_writef_float(r.sound, r.soundCopy.data(), frames);
  // A killed program leaves a file valid up to its last second.
  r.soundSinceUpdate += frames;
  if (r.soundSinceUpdate >= r.soundRate) {
    r.soundSinceUpdate = 0;
    sf_command(r.sound, SFC_UPDATE_HEADER_NOW, nullptr, 0);
  }
}

// Runs ffmpeg with `args` to its end; false with the reason.
bool runFfmpeg(const std::vector<std::string>& args, std::string& why) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int err = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err) {
    why = std::string("cannot start ffmpeg: ") + std::strerror(err);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  why = "ffmpeg could not add the sound (status " + std::to_string(WEXITSTATUS(status)) + ")";
  return false;
}

// Puts the sound into the finished video: the file is written again whole,
// not in fragments, so the container trims the encoder's priming and padding
// (AAC in mp4 at the sound's rate; Opus at 48 kHz in mkv and webm). Until
// this succeeds the video and PATH.sound.wav stay as they are.
bool muxSound(Recording& r, std::string& why) {
  const std::string& path = r.path;
  const size_t dot = path.rfind('.');
  const std::string video = path.substr(0, dot) + ".video" + path.substr(dot);
  if (std::rename(path.c_str(), video.c_str()) != 0) {
    why = "cannot rename " + path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<std::string> args = {
      "ffmpeg", "-hide_banner", "-loglevel", "error", "-nostats", "-y",  "-i",   video,
      "-i",     r.soundPath,    "-map",      "0:v",   "-map",     "1:a", "-c:v", "copy"};
  if (endsWith(path, ".mp4")) {
    for (const char* a : {"-c:a", "aac", "-b:a", "192k"}) args.push_back(a);
  } else {
    for (const char* a : {"-c:a", "libopus", "-b:a", "128k", "-ar", "48000"}) args.push_back(a);
  }
  args.push_back(path);
  if (!runFfmpeg(args, why)) {
    std::rename(video.c_str(), path.c_str());
    return false;
  }
  std::remove(video.c_str());
  std::remove(r.soundPath.c_str());
  return true;
}

// Ends the recording: the frames in flight are written (when `keep`), the
// output closed, the clock and the signals given back. Returns the reason the
// output is not whole, or "".
std::string finish(Recording& r, bool keep) {
  std::string why;
  if (r.opened) {
    // Without a context the frames still in the ring are lost, and its
    // buffers went with the context.
    const bool context = r.pbo && ofPlatformHasGLContext();
    if (context && keep && !r.failed) handOver(r);
    {
      std::lock_guard<std::mutex> lock(r.m);
      r.closing = true;
      r.cv.notify_all();
    }
    r.writer.join();
    if (context) {
      for (int i = 0; i < kRing; i++) {
        if (r.slots[i] != Recording::Slot::Written) continue;
        glBindBuffer(GL_PIXEL_PACK_BUFFER, r.buffers[i]);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
      }
      glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
      glDeleteBuffers(kRing, r.buffers);
    }
    why = r.why;
    std::string closeWhy;
    if (!r.sink->close(closeWhy) && why.empty()) why = closeWhy;
  }
  ofSoundCaptureEnd();
  if (r.sound) {
    sf_close(r.sound);
    r.sound = nullptr;
    if (keep && why.empty() && dynamic_cast<Ffmpeg*>(r.sink.get())) {
      std::string muxWhy;
      if (!muxSound(r, muxWhy)) why = muxWhy + "; the sound is in " + r.soundPath;
    }
  }
  ofClockStopStepping();
  releaseSignals(r);
  return why;
}

// Lets a held signal take its course once the recording is finished.
void raisePending() {
  const int sig = pendingSignal;
  if (!sig) return;
  pendingSignal = 0;
  std::fflush(nullptr);
  raise(sig);
}

// Ends the recording after a failure, with the one line that says so.
void fail(const std::string& why) {
  std::unique_ptr<Recording> r = std::move(rec);
  std::string reason = why;
  if (auto* f = dynamic_cast<Ffmpeg*>(r->sink.get())) {
    // A write that failed because the encoder died: its end says more.
    const std::string ended = f->endedWhy();
    if (!ended.empty()) reason = ended;
  }
  finish(*r, false);
  ofLog(OF_LOG_ERROR,
        "ofStartRecording: the recording to %s stopped after %ld frames: %s; what reached "
        "the file stays valid",
        r->path.c_str(), r->written, reason.c_str());
  r.reset();
  raisePending();
}

bool start(const std::string& path, int fps, double startSeconds, long maxFrames) {
  if (rec) {
    ofLog(OF_LOG_ERROR, "ofStartRecording: already recording to %s: call ofStopRecording first",
          rec->path.c_str());
    return false;
  }
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofStartRecording called before ofSetupOpenGL: call ofSetupOpenGL first");
    return false;
  }
  if (fps < 1 || fps > kMaxFps) {
    ofLog(OF_LOG_ERROR, "ofStartRecording: %d frames per second: give 1 to %d", fps, kMaxFps);
    return false;
  }
  std::unique_ptr<Sink> sink;
  const size_t hashes = path.find('#');
  if (hashes != std::string::npos) {
    const size_t end = path.find_first_not_of('#', hashes);
    const std::string tail = end == std::string::npos ? "" : path.substr(end);
    const int digits = static_cast<int>((end == std::string::npos ? path.size() : end) - hashes);
    if (!endsWith(tail, ".png") || tail.find('#') != std::string::npos) {
      ofLog(OF_LOG_ERROR,
            "ofStartRecording: %s: numbered frames need one run of # and a .png ending, as in "
            "frames/####.png",
            path.c_str());
      return false;
    }
    sink = std::make_unique<PngFrames>(path.substr(0, hashes), digits, tail);
  } else if (endsWith(path, ".mp4") || endsWith(path, ".mkv") || endsWith(path, ".webm")) {
    if (!onPath("ffmpeg")) {
      ofLog(OF_LOG_ERROR,
            "ofStartRecording: %s: recording video needs the ffmpeg program, which is not on "
            "PATH: install Debian's package ffmpeg, or record PNG frames (frames/####.png)",
            path.c_str());
      return false;
    }
    sink = std::make_unique<Ffmpeg>(path);
  } else {
    ofLog(OF_LOG_ERROR,
          "ofStartRecording: cannot record to %s: give a path ending .mp4, .mkv or .webm, or "
          "one with a run of # for numbered PNG frames (frames/####.png)",
          path.c_str());
    return false;
  }

  // Whether the place can be written is told now, not at the first frame.
  std::string probe = path;
  if (hashes != std::string::npos)
    probe = path.substr(0, hashes) + ".probe" + std::to_string(getpid());
  const bool existed = access(probe.c_str(), F_OK) == 0;
  const int fd = makeParents(probe) ? open(probe.c_str(), O_WRONLY | O_CREAT, 0666) : -1;
  if (fd < 0) {
    ofLog(OF_LOG_ERROR, "ofStartRecording: cannot write %s: %s", path.c_str(),
          std::strerror(errno));
    return false;
  }
  close(fd);
  if (!existed && hashes != std::string::npos) unlink(probe.c_str());

  rec = std::make_unique<Recording>();
  rec->path = path;
  rec->fps = fps;
  rec->maxFrames = maxFrames;
  rec->sink = std::move(sink);
  if (hashes != std::string::npos) {
    const size_t slash = path.rfind('/', hashes);
    rec->soundPath = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + "sound.wav";
  } else {
    rec->soundPath = path + ".sound.wav";
  }
  holdSignals(*rec);
  ofClockStartStepping(startSeconds, fps);
  ofSoundCaptureBegin(fps);
  static bool atExit = false;
  if (!atExit) {
    // The exit sequence finishes the file.
    std::atexit(ofStopRecording);
    atExit = true;
  }
  return true;
}

}  // namespace

bool ofStartRecording(const std::string& path, int fps) {
  return start(ofToDataPath(path), fps, ofGetElapsedTimeMillis() / 1000.0, 0);
}

namespace {
int targetRate = 0;  // from ofSetFrameRate; 0 while none was asked for
}  // namespace

void ofRecordingSetTargetRate(int fps) { targetRate = fps; }

bool ofStartRecording(const std::string& path) {
  // "As fast as it goes" is no rate for a file: such a sketch records at 60.
  const int fps = targetRate > 0 ? std::min(targetRate, kMaxFps) : 60;
  return ofStartRecording(path, fps);
}

void ofStopRecording() {
  if (!rec) return;
  std::unique_ptr<Recording> r = std::move(rec);
  const std::string why = finish(*r, true);
  if (!why.empty()) {
    ofLog(OF_LOG_ERROR, "ofStopRecording: the recording to %s is cut short after %ld frames: %s",
          r->path.c_str(), r->written, why.c_str());
  }
  r.reset();
  raisePending();
}

bool ofIsRecording() { return rec != nullptr; }

bool ofRecordingFrameDrawn(int width, int height) {
  if (!rec) return false;
  Recording& r = *rec;
  std::string why;
  if (!r.opened) {
    if (width <= 0 || height <= 0) {
      fail("the drawing area is " + std::to_string(width) + " x " + std::to_string(height));
      return false;
    }
    if (!openOutput(r, width, height, why)) {
      fail(why);
      return false;
    }
  } else if (width != r.w || height != r.h) {
    fail("the window changed size from " + std::to_string(r.w) + " x " + std::to_string(r.h) +
         " to " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(r.m);
    if (r.failed) why = r.why;
  }
  if (!why.empty()) {
    fail(why);
    return false;
  }

  const long index = r.captured;
  if (r.pbo) {
    // The last pass's frame had a whole pass to arrive: to the writer with it.
    handOver(r);
    const int slot = reclaim(r);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, r.buffers[slot]);
    readFrame(r, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    r.slots[slot] = Recording::Slot::Read;
    r.slotFrame[slot] = index;
  } else {
    Pixels px = takeBuffer(r);
    readFrame(r, px.data());
    const unsigned char* data = px.data();
    enqueue(r, {data, index, -1, std::move(px)});
  }
  r.captured++;
  if (!r.soundPath.empty()) writeSound(r);
  ofClockStep();

  const bool complete = r.maxFrames > 0 && r.captured >= r.maxFrames;
  if (complete || pendingSignal) ofStopRecording();
  return complete;
}

void ofRecordingStartFromEnvironment() {
  const char* path = std::getenv("TOOLKIT_RECORD");
  if (!path || !*path) return;
  const char* fpsText = std::getenv("TOOLKIT_RECORD_FPS");
  const char* secondsText = std::getenv("TOOLKIT_RECORD_SECONDS");
  int fps = 60;
  if (fpsText && *fpsText) {
    char* end = nullptr;
    const long v = std::strtol(fpsText, &end, 10);
    if (*end || v < 1 || v > kMaxFps) {
      ofLog(OF_LOG_ERROR, "TOOLKIT_RECORD_FPS=%s: give a whole number from 1 to %d; not recording",
            fpsText, kMaxFps);
      return;
    }
    fps = static_cast<int>(v);
  }
  long frames = 0;
  if (secondsText && *secondsText) {
    char* end = nullptr;
    const double s = std::strtod(secondsText, &end);
    frames = std::isfinite(s) ? std::lround(s * fps) : 0;
    if (*end || frames < 1) {
      ofLog(OF_LOG_ERROR,
            "TOOLKIT_RECORD_SECONDS=%s: give a time of at least one frame; not recording",
            secondsText);
      return;
    }
  }
  start(path, fps, 0, frames);
}
