// Sound players: decoded files, played as voices of the mixer.

#include "ofSoundPlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "ofSoundDetail.h"
#include "ofUtils.h"

using namespace ofSoundDetail;

namespace {
// Ids start at 1 and are handed out atomically, so players made on different threads get distinct
// ones. stopVoices ignores owner 0.
std::atomic<int> nextPlayerId{1};

// Runs f on each of one player's voices under voiceLock. f must not take voiceLock itself, as
// std::mutex does not re-enter.
template <typename F>
void eachVoice(int owner, F f) {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.voiceLock);
  for (Voice& v : m.voices)
    if (v.owner == owner) f(v);
}

void stopVoices(int owner) {
  if (owner == 0) return;
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.voiceLock);
  m.voices.erase(std::remove_if(m.voices.begin(), m.voices.end(),
                                [owner](const Voice& v) { return v.owner == owner; }),
                 m.voices.end());
}
}  // namespace

// The id tags every voice this player starts.
ofSoundPlayer::ofSoundPlayer() : id_(nextPlayerId++) {}
ofSoundPlayer::~ofSoundPlayer() { stopVoices(id_); }

// The new player takes over the id, and with it the voices already playing. The source gets a
// fresh id, so its destructor does not stop them.
ofSoundPlayer::ofSoundPlayer(ofSoundPlayer&& o) noexcept
    : samples_(std::move(o.samples_)),
      id_(o.id_),
      volume_(o.volume_),
      pan_(o.pan_),
      speed_(o.speed_),
      loop_(o.loop_),
      multiPlay_(o.multiPlay_),
      paused_(o.paused_),
      start_(o.start_) {
  o.id_ = nextPlayerId++;
}

ofSoundPlayer& ofSoundPlayer::operator=(ofSoundPlayer&& o) noexcept {
  if (this == &o) return *this;
  // This player's own voices stop before it adopts o's id and voices.
  stopVoices(id_);
  samples_ = std::move(o.samples_);
  id_ = o.id_;
  volume_ = o.volume_;
  pan_ = o.pan_;
  speed_ = o.speed_;
  loop_ = o.loop_;
  multiPlay_ = o.multiPlay_;
  paused_ = o.paused_;
  start_ = o.start_;
  o.id_ = nextPlayerId++;
  return *this;
}

// The stream flag is ignored; the whole file is decoded. Unloading first means a failed load
// leaves the player empty.
bool ofSoundPlayer::loadSound(const std::string& given, bool /*stream*/) {
  const std::string path = ofToDataPath(given);
  unloadSound();
  auto s = std::make_shared<Samples>();
  std::string why;
  const Decoded d = decodeFile(path, *s, why);
  if (d == Decoded::failed) {
    ofLog(OF_LOG_ERROR, "ofSoundPlayer::loadSound: %s: %s", path.c_str(), why.c_str());
    return false;
  }
  if (d == Decoded::truncated)
    ofLog(OF_LOG_WARNING, "ofSoundPlayer::loadSound: %s: %s; playing the %.2f s that decode",
          path.c_str(), why.c_str(), double(s->frames()) / s->rate);
  // Converted once, with libsamplerate, to the rate the device runs at (or will:
  // 44.1 kHz unless a stream says otherwise), so a voice at speed 1 plays the
  // samples as they are; only other speeds interpolate.
  Mixer& m = mixer();
  // Uses the rate at load time. If the device later opens at another rate, mixVoices's step still
  // compensates.
  const int rate = m.device ? m.settings.rate : 44100;
  if (s->rate != rate) {
    auto converted = std::make_shared<Samples>();
    // If resampling fails or yields no frames, the original samples are kept and played through
    // the rate-scaled step.
    if (resample(*s, rate, *converted, why) && converted->frames() > 0) s = std::move(converted);
  }
  samples_ = std::move(s);
  return true;
}

void ofSoundPlayer::unloadSound() {
  stopVoices(id_);
  samples_.reset();
  start_ = 0;
}

void ofSoundPlayer::play() {
  if (!samples_) {
    ofLog(OF_LOG_ERROR, "ofSoundPlayer::play: no sound is loaded; call loadSound first");
    return;
  }
  Mixer& m = mixer();
  // Opens a default device if none is open yet.
  ensureDevice(m);
  Voice v;
  v.samples = samples_;
  v.owner = id_;
  // A reverse speed with no start set begins at the last frame: 1000 frames at speed -1 start at
  // 999.
  v.pos = speed_ < 0 && start_ == 0 ? double(samples_->frames()) - 1 : start_;
  v.volume = volume_;
  v.pan = pan_;
  v.speed = speed_;
  v.loop = loop_;
  // A paused player queues a silent voice that sounds after setPaused(false).
  v.paused = paused_;
  if (m.capturing) {
    // During capture the voice starts at the next unrendered capture frame. At 44100 Hz and 60
    // fps, with frame 10 already rendered, it starts at 11 × 735 = 8085.
    const int64_t n = m.frameIndex + (m.frameReady ? 1 : 0);
    v.startAt = n * m.rate / m.fps;
    m.heard = true;
  }
  std::lock_guard<std::mutex> lock(m.voiceLock);
  // Without multiPlay this replaces the player's voices. With it voices overlap, and each setter
  // changes all of them.
  if (!multiPlay_)
    m.voices.erase(std::remove_if(m.voices.begin(), m.voices.end(),
                                  [this](const Voice& x) { return x.owner == id_; }),
                   m.voices.end());
  m.voices.push_back(std::move(v));
}

void ofSoundPlayer::stop() { stopVoices(id_); }

void ofSoundPlayer::setVolume(float volume) {
  // Clamped to [0, 1], with non-finite values giving 0, and applied to playing voices at once.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  eachVoice(id_, [this](Voice& v) { v.volume = volume_; });
}
float ofSoundPlayer::getVolume() const { return volume_; }

void ofSoundPlayer::setPan(float pan) {
  pan_ = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  eachVoice(id_, [this](Voice& v) { v.pan = pan_; });
}

void ofSoundPlayer::setSpeed(float speed) {
  // Clamped to ±16, with non-finite values giving 1. Speed 0 holds a voice in place without ending
  // it.
  speed_ = std::isfinite(speed) ? std::clamp(speed, -16.0f, 16.0f) : 1.0f;
  eachVoice(id_, [this](Voice& v) { v.speed = speed_; });
}

void ofSoundPlayer::setPaused(bool paused) {
  paused_ = paused;
  eachVoice(id_, [paused](Voice& v) { v.paused = paused; });
}

void ofSoundPlayer::setLoop(bool loop) {
  loop_ = loop;
  // Turning loop off makes a playing voice finish at its end.
  eachVoice(id_, [loop](Voice& v) { v.loop = loop; });
}

// Applies only to later play() calls.
void ofSoundPlayer::setMultiPlay(bool multiPlay) { multiPlay_ = multiPlay; }

void ofSoundPlayer::setStart(double frame) {
  const double n = samples_ ? double(samples_->frames()) : 0.0;
  // Clamped to [0, n - 1], or to 0 with no samples, and every playing voice jumps there too.
  start_ = std::isfinite(frame) ? std::clamp(frame, 0.0, std::max(0.0, n - 1)) : 0.0;
  eachVoice(id_, [this](Voice& v) { v.pos = start_; });
}

void ofSoundPlayer::setPosition(float position) {
  // A fraction of the length: 0.5 of 88200 frames is frame 44100.
  if (samples_) setStart(double(position) * double(samples_->frames()));
}

float ofSoundPlayer::getPosition() const {
  if (!samples_) return 0.0f;
  double pos = start_;
  // Reports the last listed voice of this player, or the start when none plays.
  eachVoice(id_, [&pos](Voice& v) { pos = v.pos; });
  return float(pos / double(samples_->frames()));
}

void ofSoundPlayer::setPositionMS(int ms) {
  // Milliseconds to frames at the samples' rate, which after resampling is the device's.
  if (samples_) setStart(double(ms) * samples_->rate / 1000.0);
}

int ofSoundPlayer::getPositionMS() const {
  if (!samples_) return 0;
  double pos = start_;
  eachVoice(id_, [&pos](Voice& v) { pos = v.pos; });
  return int(pos * 1000.0 / samples_->rate);
}

int ofSoundPlayer::getDurationMS() const {
  return samples_ ? int(std::lround(double(samples_->frames()) * 1000.0 / samples_->rate)) : 0;
}

bool ofSoundPlayer::getIsPlaying() const {
  bool any = false;
  // Counts only unfinished voices; a done voice lingers only until the mixer's next erase.
  eachVoice(id_, [&any](Voice& v) { any = any || !v.done; });
  return any;
}

bool ofSoundPlayer::isLoaded() const { return samples_ != nullptr; }

void ofSoundStopAll() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.voiceLock);
  // Every player's voices stop, but each keeps its samples.
  m.voices.clear();
}

void ofSoundSetVolume(float volume) {
  // Clamped like a player's volume; finishMix reads it once per buffer.
  mixer().master = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// ---- the video layer's access ----------------------------------------------

namespace ofSoundDetail {
// Same rate conversion as loadSound, applied to samples given directly.
void PlayerAccess::setSamples(ofSoundPlayer& player, Samples samples) {
  player.unloadSound();
  auto s = std::make_shared<Samples>(std::move(samples));
  Mixer& m = mixer();
  const int rate = m.device ? m.settings.rate : 44100;
  std::string why;
  if (s->rate != rate) {
    auto converted = std::make_shared<Samples>();
    if (resample(*s, rate, *converted, why) && converted->frames() > 0) s = std::move(converted);
  }
  player.samples_ = std::move(s);
}

void PlayerAccess::setSeconds(ofSoundPlayer& player, double seconds) {
  if (player.samples_) player.setStart(seconds * player.samples_->rate);
}

// Seconds of this player's last unfinished voice; false when none is playing or nothing is loaded.
bool PlayerAccess::voiceSeconds(const ofSoundPlayer& player, double& seconds) {
  if (!player.samples_) return false;
  bool found = false;
  eachVoice(player.id_, [&](Voice& v) {
    if (v.done) return;
    seconds = v.pos / player.samples_->rate;
    found = true;
  });
  return found;
}
}  // namespace ofSoundDetail
