// The recording session: frames read back through a ring of pixel buffer
// objects, handed through a bounded queue to a writer thread, which gives them
// to the output (ofRecordingOutputs.cpp: PNG frames, or ffmpeg). The clock
// steps one frame at a time meanwhile, and the sound is captured frame by frame.

// The buffer-object calls are OpenGL 2.1, beyond the 1.x prototypes of <GL/gl.h>.
#define GL_GLEXT_PROTOTYPES 1

#include "ofRecording.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <fcntl.h>
#include <signal.h>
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

#include "ofGraphicsDetail.h"
#include "ofPlatform.h"
#include "ofRecordingDetail.h"
#include "ofRenderTarget.h"
#include "ofSoundDetail.h"
#include "ofSteppedClock.h"
#include "ofUtils.h"

using namespace ofRecordingDetail;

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

// Signals that end the program are held until the frame in progress is
// recorded and the file finished; then they take their course.
volatile sig_atomic_t pendingSignal = 0;
void holdSignal(int sig) { pendingSignal = sig; }
constexpr int kHeldSignals[] = {SIGTERM, SIGINT};

struct Recording {
  std::string path;            // as given to ofStartRecording
  int fps = 0;                 // frames a second of the recording's clock
  long maxFrames = 0;          // from TOOLKIT_RECORD_SECONDS; 0 for no limit
  std::unique_ptr<Sink> sink;  // where the frames go
  bool opened = false;         // the first frame opened the output
  int width = 0, height = 0;   // of the first frame; every frame must match
  long captured = 0;           // frames read back so far

  // Read-back ring; without buffer objects, frames are read straight into
  // buffers of the queue.
  bool pbo = false;
  GLuint buffers[kRing] = {};
  enum class Slot { Free, Read, Mapped, Written };
  Slot slots[kRing] = {};      // Mapped to Written by the writer, under the lock
  long slotFrame[kRing] = {};  // the frame each slot holds

  // The queue to the writer thread, and what it reports back.
  struct Item {
    const unsigned char* px;
    long index;
    int slot;      // the ring's, or -1 for `owned`
    Pixels owned;  // the frame itself, without buffer objects
  };
  std::mutex queueLock;                // the queue, the slots and what the writer reports
  std::condition_variable queueMoved;  // an item was queued, written, or the end asked
  std::deque<Item> queue;              // frames for the writer, oldest first
  std::vector<Pixels> spare;           // buffers the writer is done with
  bool closing = false;                // the writer ends once the queue is empty
  std::atomic<bool> failed{false};     // set under the lock, read without it too
  std::string why;                     // the writer's reason, once failed
  long written = 0;                    // frames the output took
  std::thread writer;

  std::unique_ptr<SoundTrack> sound;  // none when the sound file could not be written

  // Dispositions before ours, restored at the end.
  struct sigaction previous[2] = {};
  bool held[2] = {false, false};
};

std::unique_ptr<Recording> rec;

void writerLoop(Recording* r) {
  while (true) {
    Recording::Item item;
    {
      std::unique_lock<std::mutex> lock(r->queueLock);
      r->queueMoved.wait(lock, [&] { return !r->queue.empty() || r->closing; });
      if (r->queue.empty()) return;
      item = std::move(r->queue.front());
      r->queue.pop_front();
    }
    std::string why;
    const bool ok = !r->failed && r->sink->write(item.px, item.index, why);
    std::lock_guard<std::mutex> lock(r->queueLock);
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
    r->queueMoved.notify_all();
  }
}

// A buffer for the next frame: waits while the queue is full (back pressure).
Pixels takeBuffer(Recording& r) {
  std::unique_lock<std::mutex> lock(r.queueLock);
  r.queueMoved.wait(lock, [&] { return r.queue.size() < kQueued || r.failed; });
  Pixels px;
  if (!r.spare.empty()) {
    px = std::move(r.spare.back());
    r.spare.pop_back();
  }
  px.resize(static_cast<size_t>(r.width) * r.height * 4);
  return px;
}

void enqueue(Recording& r, Recording::Item&& item) {
  std::lock_guard<std::mutex> lock(r.queueLock);
  r.queue.push_back(std::move(item));
  r.queueMoved.notify_all();
}

// Reads the back buffer, where the frame was drawn, into `target` (a byte
// offset when a pack buffer is bound).
void readFrame(Recording& r, void* target) {
  ofGraphicsDetail::readDrawnPixels(0, 0, r.width, r.height, GL_BGRA, 4, target);
}

// Hands the frames read into the ring to the writer, oldest first: mapped,
// so the writer reads them where OpenGL put them, with no copy here.
void handOver(Recording& r) {
  while (true) {
    int oldest = -1;
    std::unique_lock<std::mutex> lock(r.queueLock);  // the writer moves slots too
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
    std::unique_lock<std::mutex> lock(r.queueLock);
    r.queueMoved.wait(lock, [&] {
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
bool openOutput(Recording& r, int width, int height, std::string& why) {
  r.width = width;
  r.height = height;
  if (!r.sink->open(width, height, r.fps, why)) return false;
  r.pbo = hasPixelBuffers();
  if (r.pbo) {
    const size_t bytes = static_cast<size_t>(width) * height * 4;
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
      std::lock_guard<std::mutex> lock(r.queueLock);
      r.closing = true;
      r.queueMoved.notify_all();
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
  if (r.sound && r.sound->written()) {
    r.sound->close();
    if (keep && why.empty() && r.sink->takesSound()) {
      std::string muxWhy;
      if (!muxSound(r.path, r.sound->path(), muxWhy))
        why = muxWhy + "; the sound is in " + r.sound->path();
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
  // A write that failed because the encoder died: its end says more.
  const std::string ended = r->sink->endedWhy();
  if (!ended.empty()) reason = ended;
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
    sink = makePngFrames(path.substr(0, hashes), digits, tail);
  } else if (endsWith(path, ".mp4") || endsWith(path, ".mkv") || endsWith(path, ".webm")) {
    if (!onPath("ffmpeg")) {
      ofLog(OF_LOG_ERROR,
            "ofStartRecording: %s: recording video needs the ffmpeg program, which is not on "
            "PATH: install Debian's package ffmpeg, or record PNG frames (frames/####.png)",
            path.c_str());
      return false;
    }
    sink = makeVideo(path);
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
    rec->sound = std::make_unique<SoundTrack>(
        (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + "sound.wav");
  } else {
    rec->sound = std::make_unique<SoundTrack>(path + ".sound.wav");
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

bool ofRecordingFrameDrawn() {
  if (!rec) return false;
  const ofRenderTarget target = ofGetRenderTarget();
  const int width = target.width, height = target.height;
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
  } else if (width != r.width || height != r.height) {
    fail("the window changed size from " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + " to " + std::to_string(width) + " x " +
         std::to_string(height));
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(r.queueLock);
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
  if (!r.sound->path().empty()) r.sound->append();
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
