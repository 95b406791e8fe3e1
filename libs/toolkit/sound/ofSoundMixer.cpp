// The mixer: one device, the stream's handlers and every player's voices summed
// into it, the analysis of what was mixed, and the frame-driven capture for
// recordings. The stream's calls are in ofSoundStream.cpp, the players' in
// ofSoundPlayer.cpp; the state all three share is in internal/ofSoundDetail.h.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

#include "ofEvents.h"
#include "ofFft.h"
#include "ofSoundDetail.h"
#include "ofSoundPlayer.h"
#include "ofUtils.h"

using namespace ofSoundDetail;

// Made at the first use, so a sketch without sound has none; never destroyed,
// as the audio thread may outlive the statics.
static std::atomic<Mixer*> theMixer{nullptr};
// The lambda runs once, on the first call from any thread. It also publishes the mixer in
// theMixer, so ofSoundFrameUpdated can test whether one exists without creating it.
Mixer& ofSoundDetail::mixer() {
  static Mixer* m = [] {
    Mixer* made = new Mixer();
    theMixer = made;
    return made;
  }();
  return *m;
}

namespace {

// Registered by openDevice, so a mixer already exists when this runs. Closing the device here
// stops its callback before statics and the app go away.
void closeAtExit() {
  Mixer& m = mixer();
  if (m.device) m.device->close();
  m.device.reset();
}

// Calls the app's handlers and the core events for one buffer.
void renderStream(Mixer& m, float* out, const float* in, int frames, int channels, int inChannels) {
  // Zeroed first, so audioRequested receives silence and, with no app or a stopped stream, the
  // voices are mixed onto silence.
  std::memset(out, 0, sizeof(float) * size_t(frames) * size_t(channels));
  ofBaseSoundHandler* app = m.app.load();
  if (!app || !m.streamRunning) return;
  try {
    if (inChannels > 0 && in) {
      // A copy: the handler may write into its buffer.
      m.chunkIn.assign(in, in + size_t(frames) * size_t(inChannels));
      app->audioReceived(m.chunkIn.data(), frames, inChannels);
      ofAudioEventArgs args;
      args.buffer = m.chunkIn.data();
      args.bufferSize = frames;
      args.nChannels = inChannels;
      // Listeners get the same copy after audioReceived, so they see whatever the handler wrote
      // into it.
      ofEvents.audioReceived.notify(nullptr, args);
    }
    if (channels > 0) {
      // The app's handler fills `out` first, then the audioRequested listeners see and may change
      // the same buffer.
      app->audioRequested(out, frames, channels);
      ofAudioEventArgs args;
      args.buffer = out;
      args.bufferSize = frames;
      args.nChannels = channels;
      ofEvents.audioRequested.notify(nullptr, args);
    }
  } catch (const std::exception& e) {
    // Only the first throw is logged. threwOnce stays set until shutdown clears it.
    if (!m.threwOnce)
      ofLog(OF_LOG_ERROR,
            "sound stream: a handler threw (%s); its buffer is "
            "silenced",
            e.what());
    m.threwOnce = true;
    // The whole buffer is cleared, discarding whatever the handler wrote before it threw.
    std::memset(out, 0, sizeof(float) * size_t(frames) * size_t(channels));
  } catch (...) {
    if (!m.threwOnce) ofLog(OF_LOG_ERROR, "sound stream: a handler threw; its buffer is silenced");
    m.threwOnce = true;
    std::memset(out, 0, sizeof(float) * size_t(frames) * size_t(channels));
  }
}

// Past the end, a looping sound wraps and any other reads silence; this is what the i + 1 read at
// the last frame gets. A channel beyond the source's count reads its last channel, so a mono file
// feeds both left and right from index frame * 1 + 0.
inline float sampleAt(const Samples& s, int64_t frame, int c, bool loop) {
  const int64_t n = s.frames();
  if (frame >= n) {
    if (!loop) return 0.0f;
    frame %= n;
  }
  return s.data[size_t(frame * s.channels + (c < s.channels ? c : s.channels - 1))];
}

// Adds every voice into `out` (`frames` from mixer frame `first`).
void mixVoices(Mixer& m, float* out, int frames, int channels, int rate, int64_t first) {
  // The lock is held for the whole buffer, so player setters and play() wait until this mix is
  // done.
  std::lock_guard<std::mutex> lock(m.voiceLock);
  for (Voice& v : m.voices) {
    if (v.done || v.paused) continue;
    const Samples& s = *v.samples;
    const int64_t n = s.frames();
    // Source frames advanced per output frame. Speed 1, a 44100 Hz source and a 48000 Hz device
    // give 0.91875; loadSound resamples to the device rate, so this is usually just the speed.
    const double step = double(v.speed) * s.rate / rate;
    // Equal-power pan: -1 gives angle 0 (left at full volume, right silent), 0 gives π/4 (both at
    // volume × 0.707), and 1 gives π/2 (right only).
    const float angle = float((v.pan + 1.0) * M_PI / 4.0);
    const float leftGain = v.volume * std::cos(angle), rightGain = v.volume * std::sin(angle);
    // A voice starts at mixer frame startAt, so in this buffer it begins at startAt - first,
    // clamped to [0, frames]. With startAt 1000, first 800 and 512 frames it begins at f = 200; a
    // startAt past this buffer leaves it untouched.
    int f = int(std::max<int64_t>(0, std::min<int64_t>(frames, v.startAt - first)));
    for (; f < frames; ++f) {
      // pos leaves [0, n) past the end going forward, or below 0 at a negative speed. A looping
      // voice wraps: with n = 100, pos -0.5 becomes 99.5.
      if (v.pos < 0 || v.pos >= double(n)) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        v.pos = std::fmod(v.pos, double(n));
        if (v.pos < 0) v.pos += double(n);
      }
      const int64_t i = int64_t(v.pos);
      // Linear interpolation between frames i and i + 1. A whole position (t = 0) skips the second
      // read.
      const float t = float(v.pos - double(i));
      float l = sampleAt(s, i, 0, v.loop), r = sampleAt(s, i, 1, v.loop);
      if (t > 0) {
        l += (sampleAt(s, i + 1, 0, v.loop) - l) * t;
        r += (sampleAt(s, i + 1, 1, v.loop) - r) * t;
      }
      float* o = out + size_t(f) * size_t(channels);
      // A mono output gets the average of the two panned channels.
      if (channels == 1) {
        o[0] += 0.5f * (l * leftGain + r * rightGain);
      } else {
        // Only the first two output channels get voices; any further channels keep what the
        // stream's handler wrote.
        o[0] += l * leftGain;
        o[1] += r * rightGain;
      }
      v.pos += step;
    }
  }
  // Finished voices are dropped while the lock is still held, so players never see them removed
  // midway.
  m.voices.erase(
      std::remove_if(m.voices.begin(), m.voices.end(), [](const Voice& v) { return v.done; }),
      m.voices.end());
}

// Master volume, NaN out, and a copy for the level and spectrum.
void finishMix(Mixer& m, float* out, int frames, int channels, bool frameLevel) {
  const float master = m.master;
  const size_t count = size_t(frames) * size_t(channels);
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    float v = out[i] * master;
    // NaN becomes 0 and ±infinity becomes ±1. Finite values outside [-1, 1] are left as they are.
    if (!std::isfinite(v)) v = std::isnan(v) ? 0.0f : (v > 0 ? 1.0f : -1.0f);
    out[i] = v;
    // Sum of squares over every sample of every channel, after master volume, for the RMS level.
    sum += double(v) * v;
  }
  // analysisLock guards the ring, level, levelSum and levelCount, which ofSoundGetSpectrum,
  // ofSoundGetLevel and ofSoundFrameUpdated read from other threads.
  std::lock_guard<std::mutex> lock(m.analysisLock);
  for (int f = 0; f < frames; ++f) {
    float mono = 0;
    for (int c = 0; c < channels; ++c) mono += out[size_t(f) * channels + c];
    // The ring keeps one mono average per frame. ringPos wraps at kRing, overwriting the oldest
    // frame.
    m.ring[m.ringPos] = mono / float(std::max(1, channels));
    m.ringPos = (m.ringPos + 1) % kRing;
  }
  // A capture frame sets the level straight from its own RMS. Device buffers instead accumulate
  // until ofSoundFrameUpdated averages them once per drawn frame.
  if (frameLevel) {
    m.level = count ? float(std::sqrt(sum / double(count))) : 0.0f;
  } else {
    m.levelSum += sum;
    m.levelCount += int64_t(count);
  }
}

// The device's callback.
void renderDevice(float* out, const float* in, int frames) {
  Mixer& m = mixer();
  // The mix uses at least one channel, but the handlers get the raw outChannels, so with no output
  // channels audioRequested is not called.
  const int channels = std::max(1, m.settings.outChannels);
  if (m.capturing) {  // the recording drives the mix; the device hears silence
    std::memset(out, 0, sizeof(float) * size_t(frames) * size_t(channels));
    return;
  }
  renderStream(m, out, in, frames, m.settings.outChannels, m.settings.inChannels);
  // rendered counts frames since openDevice reset it; `first` is this buffer's first frame,
  // compared with each voice's startAt.
  const int64_t first = m.rendered.load();
  mixVoices(m, out, frames, channels, m.settings.rate, first);
  finishMix(m, out, frames, channels, false);
  m.rendered += frames;
}

}  // namespace

// Any open device is closed before a new one is made. chosenDevice overrides the caller's
// deviceId. m.settings is written before open, so a callback arriving during open reads it, and
// again afterwards from `granted` as open left it.
bool ofSoundDetail::openDevice(Mixer& m, DeviceSettings s) {
  if (m.device) m.device->close();
  m.device.reset();
  if (!m.atexitSet) {
    // Registered after ofRunApp's exit sequence, so it runs first: the audio
    // thread stops before the app it calls is deleted.
    std::atexit(closeAtExit);
    m.atexitSet = true;
  }
  s.deviceId = m.chosenDevice;
  std::string why;
  auto dev = makeDevice(s);
  DeviceSettings granted = s;
  m.settings = granted;
  m.rendered = 0;
  if (!dev->open(granted, renderDevice, why)) {
    // A failing system device is only a warning, any other device an error. Both fall back to the
    // null device with the requested settings. Returns false only if that fails too, leaving
    // m.device empty.
    const bool system = std::strcmp(dev->name(), "system") == 0;
    if (system)
      ofLog(OF_LOG_WARNING, "sound: no system sound device (%s); playing to the null device",
            why.c_str());
    else
      ofLog(OF_LOG_ERROR, "sound: the %s device cannot open (%s); playing to the null device",
            dev->name(), why.c_str());
    dev = makeNullDevice();
    granted = s;
    if (!dev->open(granted, renderDevice, why)) return false;
  }
  m.settings = granted;
  m.device = std::move(dev);
  return true;
}

void ofSoundDetail::ensureDevice(Mixer& m) {
  // Opens with default settings only when no device exists; a failure is not reported to the
  // caller.
  if (!m.device) openDevice(m, DeviceSettings());
}

namespace {

// Renders frame `frameIndex` of a capture into m.frame.
void renderCaptureFrame(Mixer& m) {
  const int64_t r = m.rate, f = m.fps, n = m.frameIndex;
  // Capture frame n covers mixer frames [n·r/f, (n+1)·r/f) in integer division, so lengths vary
  // but never drift. At 44100 Hz and 144 fps frames 0 to 3 get 306, 306, 306 and 307 frames.
  const int64_t first = n * r / f;
  const int need = int((n + 1) * r / f - first);
  const int ch = m.channels;
  // A bufferSize of 0 or less falls back to 256 frames per stream buffer.
  const int buf = m.settings.bufferSize > 0 ? m.settings.bufferSize : 256;
  const int inCh = m.streamSetUp ? m.settings.inChannels : 0;
  // The stream runs in whole buffers, as on a device; what is over waits for the next frame.
  while (m.carry.size() < size_t(need) * ch) {
    m.chunk.resize(size_t(buf) * ch);
    // At least one channel, so data() points at storage even with no input.
    std::vector<float> in(size_t(buf) * std::max(1, inCh));
    if (inCh > 0 && m.captureInput) m.captureInput->read(in.data(), buf);
    // Needing 735 frames with 256-frame buffers renders three buffers (768 frames) and leaves 33
    // in carry for the next frame.
    renderStream(m, m.chunk.data(), in.data(), buf, m.streamSetUp ? ch : 0, inCh);
    // Without a stream, renderStream gets zero channels and clears nothing, so the chunk would
    // keep the previous buffer's samples.
    if (!m.streamSetUp) std::fill(m.chunk.begin(), m.chunk.end(), 0.0f);
    m.carry.insert(m.carry.end(), m.chunk.begin(), m.chunk.end());
  }
  m.frame.assign(m.carry.begin(), m.carry.begin() + size_t(need) * ch);
  m.carry.erase(m.carry.begin(), m.carry.begin() + size_t(need) * ch);
  {
    std::lock_guard<std::mutex> lock(m.voiceLock);
    // heard records that some voice existed during the capture.
    if (!m.voices.empty()) m.heard = true;
  }
  // Voices are mixed at the capture rate, with `first` in capture frames, which is how play() sets
  // startAt while capturing.
  mixVoices(m, m.frame.data(), need, ch, m.rate, first);
  finishMix(m, m.frame.data(), need, ch, true);
  // frameReady lets ofSoundFrameUpdated and ofSoundCapturedFrame share one render of each frame.
  m.frameReady = true;
}

}  // namespace

// ---- hooks -----------------------------------------------------------------

void ofSoundFrameUpdated() {
  if (!theMixer.load()) return;  // no sound yet: nothing to move on
  Mixer& m = mixer();
  if (m.device) {
    // A device that went away mid-run: the sound goes on, to nowhere, with the same settings.
    const std::string lost = m.device->lost();
    if (!lost.empty()) {
      ofLog(OF_LOG_ERROR, "sound: the %s device stopped (%s); playing to the null device",
            m.device->name(), lost.c_str());
      DeviceSettings s = m.settings;
      std::string why;
      m.device->close();
      m.device = makeNullDevice();
      // The null device's open result is ignored; the mixer keeps the old settings either way.
      m.device->open(s, renderDevice, why);
      m.settings = s;
    }
  }
  if (m.capturing) {
    // While capturing, this renders the next frame ahead of the recorder's request; finishMix sets
    // the level itself.
    if (!m.frameReady) renderCaptureFrame(m);
    return;
  }
  std::lock_guard<std::mutex> lock(m.analysisLock);
  // Level is the RMS of everything rendered since the last call. With nothing rendered it keeps
  // its old value.
  if (m.levelCount > 0) m.level = float(std::sqrt(m.levelSum / double(m.levelCount)));
  m.levelSum = 0;
  m.levelCount = 0;
}

// Non-positive fps is refused. Rate comes from the device or defaults to 44100; channels come from
// the stream's output or default to stereo.
bool ofSoundCaptureBegin(int fps) {
  Mixer& m = mixer();
  if (fps <= 0) return false;
  m.capturing = true;
  m.fps = fps;
  m.rate = m.device ? m.settings.rate : 44100;
  m.channels = m.streamSetUp ? std::max(1, m.settings.outChannels) : 2;
  m.frameIndex = 0;
  m.frameReady = false;
  m.carry.clear();
  // With a stream that has output, the recording counts as heard from the start.
  m.heard = m.streamSetUp && m.settings.outChannels > 0;
  m.captureInput = m.streamSetUp && m.settings.inChannels > 0
                       ? std::make_unique<FileInput>(m.rate, m.settings.inChannels)
                       : nullptr;
  std::lock_guard<std::mutex> lock(m.voiceLock);
  // Existing voices start at capture frame 0.
  for (Voice& v : m.voices) v.startAt = 0;
  return true;
}

const float* ofSoundCapturedFrame(int& frames, int& channels, int& rate) {
  Mixer& m = mixer();
  if (!m.capturing) return nullptr;
  // Renders if not ready, then moves to the next frame. The pointer into m.frame stays valid until
  // the next render.
  if (!m.frameReady) renderCaptureFrame(m);
  m.frameReady = false;
  ++m.frameIndex;
  frames = int(m.frame.size() / size_t(m.channels));
  channels = m.channels;
  rate = m.rate;
  return m.frame.data();
}

bool ofSoundCaptureHeard() { return mixer().heard; }

void ofSoundCaptureEnd() {
  Mixer& m = mixer();
  m.capturing = false;
  m.captureInput.reset();
  std::lock_guard<std::mutex> lock(m.voiceLock);
  // startAt values set during capture count capture frames, not device frames, so they are reset
  // and those voices play at once.
  for (Voice& v : m.voices) v.startAt = 0;
}

// ---- detail ----------------------------------------------------------------

namespace ofSoundDetail {
int64_t renderedFrames() { return mixer().rendered; }
long deviceUnderruns() { return mixer().device ? mixer().device->underruns() : 0; }
double deviceCpuSeconds() { return mixer().device ? mixer().device->cpuSeconds() : 0; }
const char* deviceName() { return mixer().device ? mixer().device->name() : ""; }
// Clears the device, stream state, handler errors and voices, but keeps the mixer and its atexit
// registration.
void shutdown() {
  Mixer& m = mixer();
  if (m.device) m.device->close();
  m.device.reset();
  m.streamSetUp = false;
  m.app = nullptr;
  m.streamRunning = false;
  m.threwOnce = false;
  m.capturing = false;
  std::lock_guard<std::mutex> lock(m.voiceLock);
  m.voices.clear();
}
}  // namespace ofSoundDetail

// ---- analysis of the mix ---------------------------------------------------

float* ofSoundGetSpectrum(int nBands) {
  Mixer& m = mixer();
  static float none[1] = {0.0f};
  // Out-of-range requests get a static one-element zero array.
  if (nBands < 1 || nBands > 4096) {
    ofLog(OF_LOG_ERROR, "ofSoundGetSpectrum: %d bands; ask for 1 to 4096", nBands);
    return none;
  }
  int size = 1024;
  while (size / 2 < nBands) size *= 2;
  // The FFT is rebuilt only when the size changes.
  if (!m.fft || m.fft->size() != size) m.fft = std::make_unique<ofFft>(size);
  m.fftInput.resize(size_t(size));
  {
    std::lock_guard<std::mutex> lock(m.analysisLock);
    // Copies the newest `size` mono samples, oldest first; adding kRing keeps the index
    // non-negative.
    for (int i = 0; i < size; ++i) m.fftInput[i] = m.ring[(m.ringPos + kRing - size + i) % kRing];
  }
  const std::vector<float>& mag = m.fft->analyse(m.fftInput.data(), size);
  m.spectrum.assign(size_t(nBands), 0.0f);
  const int bins = size / 2;
  for (int k = 0; k <= bins; ++k) {
    // Bins 0 to size/2 map to bands by k·nBands/bins, each band keeping its loudest bin. With size
    // 1024 and 8 bands, bins 0–63 go to band 0 and 448–512 to band 7, the last bin clamped in.
    const int band = std::min(nBands - 1, int(int64_t(k) * nBands / bins));
    m.spectrum[band] = std::max(m.spectrum[band], mag[k]);
  }
  // The returned array is m.spectrum, overwritten by the next call.
  return m.spectrum.data();
}

float ofSoundGetLevel() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.analysisLock);
  return m.level;
}
