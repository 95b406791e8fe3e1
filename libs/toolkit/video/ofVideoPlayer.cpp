// The player: a clock (the sound's, the toolkit's, or the recording's steps)
// picks the frame that is due, and the decoder is asked for it; a seek is
// made only when the frame lies behind the decoder or past a keyframe ahead
// of it.

#include "ofVideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "ofConstants.h"
#include "ofPlatform.h"
#include "ofSoundDetail.h"
#include "ofSoundPlayer.h"
#include "ofSteppedClock.h"
#include "ofTexture.h"
#include "ofUtils.h"
#include "ofVideoDetail.h"

using ofVideoDetail::Decoder;
using ofVideoDetail::Frame;

// current is the frame shown, expected is the index the decoder will give without a seek, and
// pending is -1 when no seek is waiting. Keeping expected lets show decode forward instead of
// seeking for every frame.
struct ofVideoPlayer::Impl {
  std::unique_ptr<Decoder> decoder;
  ofVideoDetail::MovieInfo info;
  std::string path;
  bool loaded = false;

  std::unique_ptr<Frame> shown;  // the frame getPixels() hands out
  int64_t current = 0;           // its index
  int64_t expected = 0;          // the index the decoder gives next
  int64_t pending = -1;          // a seek's frame, shown at the next update
  bool frameNew = false;

  bool playing = false, paused = false, done = false;
  float speed = 1.0f;
  int direction = 1;  // -1 on a palindrome's way back
  ofLoopType loop = OF_LOOP_NORMAL;
  double time = 0;           // movie seconds now
  // NAN means there has been no update yet, so the first clockStep returns 0.
  double lastClock = NAN;    // the toolkit's clock at the previous update
  bool soundMoving = false;  // a voice is playing that the picture follows

  ofSoundPlayer sound;
  bool hasSound = false;
  float volume = 1.0f;

  ofVideoDetail::Upload gpu;
  bool textureDirty = false;
  bool warnedEmpty = false;

  // Back to empty; the loop state, speed and volume stay as set.
  void reset() {
    info = ofVideoDetail::MovieInfo();
    path.clear();
    loaded = false;
    current = expected = 0;
    pending = -1;
    frameNew = playing = paused = done = false;
    direction = 1;
    time = 0;
    lastClock = NAN;
    soundMoving = hasSound = false;
    textureDirty = warnedEmpty = false;
  }
  // Counts picture frames by their timestamps, so a movie with sound and no picture has 0.
  int64_t total() const { return int64_t(info.times.size()); }
  double effectiveSpeed() const { return double(speed) * direction; }
  void moveSound();
  void show(int64_t index, bool wait);
  void upload();
  double clockStep();
};

namespace {
bool stepping() { return ofClockSteppedRate() > 0; }
}  // namespace

// Seconds the toolkit's clock moved since the last update. While recording,
// a whole number of steps, so the movie's time is a sum of exact 1 / fps.
double ofVideoPlayer::Impl::clockStep() {
  // For example, at 30 steps per second an elapsed 0.0351 s gives llround(1.053) = 1, which
  // returns exactly 1/30.
  const double now = ofGetElapsedTimef();
  const double before = lastClock;
  lastClock = now;
  // A first call or a clock that went backwards moves nothing, and lastClock restarts from now.
  if (std::isnan(before) || now < before) return 0.0;
  const double rate = ofClockSteppedRate();
  if (rate > 0) return double(std::llround((now - before) * rate)) / rate;
  return now - before;
}

// Puts the sound where the picture is and starts or stops it to match.
void ofVideoPlayer::Impl::moveSound() {
  if (!hasSound) return;
  const bool moving = playing && !paused && !done && speed != 0;
  sound.setSpeed(float(effectiveSpeed()));
  sound.setLoop(loop == OF_LOOP_NORMAL);
  // The sound is placed at the picture's time on every call, so each change of state
  // resynchronises it.
  ofSoundDetail::PlayerAccess::setSeconds(sound, time);
  if (moving) {
    sound.setPaused(false);
    double at;
    // setPaused resumes a voice that exists; when voiceSeconds finds none, a new one is started.
    if (!ofSoundDetail::PlayerAccess::voiceSeconds(sound, at)) sound.play();
  } else {
    sound.stop();
  }
  soundMoving = moving;
}

void ofVideoPlayer::Impl::show(int64_t index, bool wait) {
  if (!decoder || total() == 0) return;
  index = std::clamp<int64_t>(index, 0, total() - 1);
  // Returns early when the wanted frame is already shown and no seek is waiting.
  if (shown && index == current && pending < 0) return;
  // Seeks when the frame is behind the decoder, or when a keyframe after expected lies before it.
  // For example, with expected 10, index 50 and keyframe 48, it seeks. With index 12 and keyframe
  // 0, it decodes on without a seek.
  if (index < expected || decoder->keyframeBefore(index) > expected) {
    decoder->seek(index);
    expected = index;
  }
  std::unique_ptr<Frame> f = decoder->take(index, wait);
  // A take without waiting may find the frame not decoded yet. shown then stays, and a later
  // update asks again.
  if (!f) return;
  decoder->recycle(std::move(shown));
  shown = std::move(f);
  // Compares the delivered frame's own index. A seek counts as new even when it lands on the same
  // frame.
  frameNew = frameNew || shown->index != current || pending >= 0;
  current = shown->index;
  expected = current + 1;
  textureDirty = true;
}

void ofVideoPlayer::Impl::upload() {
  if (!textureDirty || !shown || !ofPlatformHasGLContext()) return;
  // Uploaded at the movie's size, only when something draws or asks for the texture.
  gpu.load(shown->rgb.data(), info.width, info.height);
  textureDirty = false;
}

ofVideoPlayer::ofVideoPlayer() : impl_(std::make_unique<Impl>()) {}

ofVideoPlayer::~ofVideoPlayer() { closeMovie(); }

bool ofVideoPlayer::loadMovie(const std::string& path) {
  closeMovie();
  Impl& p = *impl_;
  auto decoder = std::make_unique<Decoder>();
  ofVideoDetail::Input in;
  in.url = path;
  std::string why;
  if (path.empty()) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::loadMovie: no file named; give the movie's path");
    return false;
  }
  if (!decoder->open(in, p.info, why)) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::loadMovie: %s: %s", path.c_str(), why.c_str());
    p.info = ofVideoDetail::MovieInfo();
    return false;
  }
  // A message on a successful open is a warning; loading still goes ahead.
  if (!why.empty())
    ofLog(OF_LOG_WARNING, "ofVideoPlayer::loadMovie: %s: %s", path.c_str(), why.c_str());
  p.path = path;
  p.loaded = true;
  if (!p.info.sound.empty()) {
    ofSoundDetail::Samples s;
    // The samples are moved into the sound player and info.sound is left empty, so they are not
    // kept twice.
    s.data = std::move(p.info.sound);
    s.channels = p.info.soundChannels;
    s.rate = p.info.soundRate;
    ofSoundDetail::PlayerAccess::setSamples(p.sound, std::move(s));
    p.info.sound = {};
    p.sound.setVolume(p.volume);
    p.hasSound = true;
  }
  // Without a picture the decoder is not kept and is freed on return. pending 0 makes the first
  // update show frame 0, waiting for it, so getPixels is null until then.
  if (p.info.hasPicture) {
    p.decoder = std::move(decoder);
    p.pending = 0;
  }
  return true;
}

void ofVideoPlayer::closeMovie() {
  Impl& p = *impl_;
  p.sound.unloadSound();
  // The frame buffer goes back to the decoder before the decoder is destroyed.
  if (p.decoder && p.shown) p.decoder->recycle(std::move(p.shown));
  p.shown.reset();
  p.decoder.reset();  // joins the thread
  p.gpu.release();
  p.reset();
}

bool ofVideoPlayer::isLoaded() const { return impl_->loaded; }

void ofVideoPlayer::play() {
  Impl& p = *impl_;
  if (!p.loaded) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::play: no movie is loaded; call loadMovie first");
    return;
  }
  // After the end, play restarts from time 0, going forwards.
  if (p.done) {
    p.done = false;
    p.direction = 1;
    p.time = 0;
    if (p.total() > 0) p.pending = 0;
  }
  p.playing = true;
  p.paused = false;
  p.moveSound();
}

void ofVideoPlayer::stop() {
  Impl& p = *impl_;
  p.playing = false;
  p.moveSound();
}

void ofVideoPlayer::setPaused(bool paused) {
  Impl& p = *impl_;
  p.paused = paused;
  p.moveSound();
}

bool ofVideoPlayer::isPaused() const { return impl_->paused; }
bool ofVideoPlayer::isPlaying() const {
  const Impl& p = *impl_;
  return p.loaded && p.playing && !p.paused && !p.done;
}

void ofVideoPlayer::update() {
  Impl& p = *impl_;
  p.frameNew = false;
  if (!p.loaded) {
    if (!p.warnedEmpty)
      ofLog(OF_LOG_ERROR, "ofVideoPlayer::update: no movie is loaded; call loadMovie first");
    p.warnedEmpty = true;
    return;
  }
  // clockStep runs before the early returns, so time spent paused or on a seek's update is never
  // added later as a jump.
  const double step = p.clockStep();
  const double duration = p.info.duration;
  const int64_t n = p.total();
  // The update that handles a seek waits for its frame and does not advance time.
  if (p.pending >= 0) {
    p.show(p.pending, true);
    p.pending = -1;
    return;
  }
  if (!p.playing || p.paused || p.done || duration <= 0) return;

  // The sound's clock leads while a voice plays; a recording steps both alike.
  double at;
  // While recording, the stepped clock is used even with sound, so frames land exactly on step
  // times.
  if (p.soundMoving && !stepping() && ofSoundDetail::PlayerAccess::voiceSeconds(p.sound, at)) {
    p.time = at;
  } else {
    p.time += step * p.effectiveSpeed();
  }
  constexpr double eps = 1e-6;
  bool turned = false;
  if (p.time >= duration - eps) {
    if (p.loop == OF_LOOP_NORMAL) {
      // With duration 10, a time of 10.2 becomes 0.2. A result within eps of the end, such as
      // 19.9999999 giving 9.9999999, becomes 0.
      p.time = std::fmod(p.time, duration);
      if (p.time >= duration - eps) p.time = 0;
    } else if (p.loop == OF_LOOP_PALINDROME) {
      // Reflects off the end: 10.3 with duration 10 becomes 9.7, minus 2 eps, so the time stays
      // short of the end.
      p.time = std::max(0.0, 2 * duration - p.time - 2 * eps);
      p.direction = -p.direction;
      turned = true;
    } else {
      // Holds at the last frame's start time, so frameAt picks the last frame.
      p.time = n > 0 ? p.info.times.back() : duration;
    }
  } else if (p.time < 0) {
    if (p.loop == OF_LOOP_NORMAL) {
      // Going backwards, -0.3 with duration 10 becomes 9.7.
      p.time = std::fmod(p.time, duration) + duration;
      if (p.time >= duration - eps) p.time = 0;
    } else if (p.loop == OF_LOOP_PALINDROME) {
      p.time = std::min(-p.time, duration - 2 * eps);
      p.direction = -p.direction;
      turned = true;
    } else {
      p.time = 0;
    }
  }
  const int64_t k = ofVideoDetail::frameAt(p.info.times, p.time);
  if (n > 0) p.show(k, stepping());
  if (p.loop == OF_LOOP_NONE) {
    const bool forwards = p.effectiveSpeed() > 0;
    // With frames, done waits until the end frame is actually shown, so a take without waiting
    // that is still pending does not end the movie early. Without frames, the time's bound
    // decides.
    if (n > 0 ? (forwards ? p.current == n - 1 && k == n - 1 : p.current == 0 && k == 0)
              : (forwards ? p.time >= duration - eps : p.time <= 0))
      p.done = true;
  }
  // The voice is touched only at a turn, to reverse its speed, or at the end, to stop it. Other
  // updates leave it playing.
  if (turned || p.done) p.moveSound();
}

bool ofVideoPlayer::isFrameNew() const { return impl_->frameNew; }

void ofVideoPlayer::draw(float x, float y) { draw(x, y, float(getWidth()), float(getHeight())); }

void ofVideoPlayer::draw(float x, float y, float w, float h) {
  Impl& p = *impl_;
  if (!p.loaded) {
    if (!p.warnedEmpty)
      ofLog(OF_LOG_ERROR, "ofVideoPlayer::draw: no movie is loaded; call loadMovie first");
    p.warnedEmpty = true;
    return;
  }
  if (!p.shown) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::draw: a position or size is not a number; nothing drawn");
    return;
  }
  p.upload();
  p.gpu.texture().draw(x, y, w, h);
}

int ofVideoPlayer::getWidth() const { return impl_->info.width; }
int ofVideoPlayer::getHeight() const { return impl_->info.height; }

unsigned char* ofVideoPlayer::getPixels() {
  return impl_->shown ? impl_->shown->rgb.data() : nullptr;
}

ofTexture& ofVideoPlayer::getTexture() {
  impl_->upload();
  return impl_->gpu.texture();
}

void ofVideoPlayer::setLoopState(ofLoopType state) {
  Impl& p = *impl_;
  // Refuses out-of-range values cast to ofLoopType.
  if (state != OF_LOOP_NONE && state != OF_LOOP_NORMAL && state != OF_LOOP_PALINDROME) {
    ofLog(OF_LOG_ERROR,
          "ofVideoPlayer::setLoopState: %d is not a loop state; use OF_LOOP_NONE, "
          "OF_LOOP_NORMAL or OF_LOOP_PALINDROME",
          int(state));
    return;
  }
  p.loop = state;
  // Leaving palindrome mode resets direction, so a movie caught on its way back plays forwards
  // again.
  if (state != OF_LOOP_PALINDROME) p.direction = 1;
  if (p.loaded) p.moveSound();
}

ofLoopType ofVideoPlayer::getLoopState() const { return impl_->loop; }

void ofVideoPlayer::setSpeed(float speed) {
  Impl& p = *impl_;
  if (!std::isfinite(speed)) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::setSpeed: the speed is not a number; it stays %g",
          double(p.speed));
    return;
  }
  // For example, 20 becomes 16 and -40 becomes -16.
  p.speed = std::clamp(speed, -16.0f, 16.0f);
  if (p.loaded) p.moveSound();
}

float ofVideoPlayer::getSpeed() const { return impl_->speed; }

void ofVideoPlayer::setPosition(float position) {
  Impl& p = *impl_;
  if (!p.loaded) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::setPosition: no movie is loaded; call loadMovie first");
    return;
  }
  if (!std::isfinite(position)) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::setPosition: the position is not a number; give 0 to 1");
    return;
  }
  position = std::clamp(position, 0.0f, 1.0f);
  if (p.total() > 0) {
    // For example, 0.5 with 101 frames gives floor(50.5) = 50. A position of 1 gives 101, which
    // setFrame clamps to 100.
    setFrame(int(std::floor(double(position) * double(p.total()))));
    return;
  }
  p.time = double(position) * p.info.duration;
  p.done = false;
  p.moveSound();
}

float ofVideoPlayer::getPosition() const {
  const Impl& p = *impl_;
  // Reports current, so until the next update shows a pending seek, it gives the old frame's
  // position.
  if (p.total() > 0) return float(double(p.current) / double(p.total()));
  return p.info.duration > 0 ? float(p.time / p.info.duration) : 0.0f;
}

void ofVideoPlayer::setFrame(int frame) {
  Impl& p = *impl_;
  if (!p.loaded) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::setFrame: no movie is loaded; call loadMovie first");
    return;
  }
  if (p.total() == 0) return;
  const int64_t k = std::clamp<int64_t>(frame, 0, p.total() - 1);
  // The next update shows this frame and waits for it. time is set to the frame's timestamp, so
  // playback continues from there.
  p.pending = k;
  p.time = p.info.times[size_t(k)];
  p.done = false;
  p.moveSound();
}

int ofVideoPlayer::getCurrentFrame() const { return int(impl_->current); }
int ofVideoPlayer::getTotalNumFrames() const { return int(impl_->total()); }

void ofVideoPlayer::nextFrame() {
  Impl& p = *impl_;
  const int64_t n = p.total();
  if (n == 0) return;
  // Counting from pending means repeated calls between updates each step one frame further.
  const int64_t at = p.pending >= 0 ? p.pending : p.current;
  setFrame(int(at + 1 < n ? at + 1 : (p.loop == OF_LOOP_NONE ? n - 1 : 0)));
}

void ofVideoPlayer::previousFrame() {
  Impl& p = *impl_;
  const int64_t n = p.total();
  if (n == 0) return;
  const int64_t at = p.pending >= 0 ? p.pending : p.current;
  setFrame(int(at > 0 ? at - 1 : (p.loop == OF_LOOP_NONE ? 0 : n - 1)));
}

void ofVideoPlayer::firstFrame() { setFrame(0); }

float ofVideoPlayer::getDuration() const { return float(impl_->info.duration); }
bool ofVideoPlayer::getIsMovieDone() const { return impl_->done; }

void ofVideoPlayer::setVolume(float volume) {
  Impl& p = *impl_;
  if (!std::isfinite(volume)) {
    ofLog(OF_LOG_ERROR, "ofVideoPlayer::setVolume: the volume is not a number; give 0 to 1");
    return;
  }
  p.volume = std::clamp(volume, 0.0f, 1.0f);
  // The volume is also kept in p.volume, so loadMovie applies it to a later movie's sound.
  p.sound.setVolume(p.volume);
}
