// The output devices: null (a real-time clock that discards), wav:PATH (the
// same clock, writing what it would have played) and the system's through
// RtAudio; and the file that TOOLKIT_AUDIO_IN feeds as input.

#include <RtAudio.h>
#include <pthread.h>
#include <sched.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>

#include "ofSoundDetail.h"
#include "ofUtils.h"

namespace ofSoundDetail {

void clampForDevice(float* s, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const float v = s[i];
    // NaN fails both comparisons and becomes silence.
    s[i] = v >= -1.0f ? (v <= 1.0f ? v : 1.0f) : (v < -1.0f ? -1.0f : 0.0f);
  }
}

namespace {

// Renders a buffer every bufferSize / rate seconds of the steady clock and
// hands it to `consume`. A buffer later than the device's whole queue
// (nBuffers) is an underrun: the clock is set to now rather than rushing.
class ClockDevice : public Device {
 public:
  ~ClockDevice() override { close(); }
  bool open(DeviceSettings& s, RenderFn render, std::string& why) override {
    if (!prepare(s, why)) return false;
    s_ = s;
    render_ = std::move(render);
    running_ = true;
    thread_ = std::thread([this] { loop(); });
    return true;
  }
  void close() override {
    if (!running_) return;
    running_ = false;
    thread_.join();
    finish();
  }
  long underruns() const override { return underruns_; }
  double cpuSeconds() const override { return cpuSeconds_; }

 protected:
  virtual bool prepare(const DeviceSettings&, std::string&) { return true; }
  virtual void consume(const float*, int) {}
  virtual void finish() {}
  DeviceSettings s_;

 private:
  void loop() {
    // Real-time priority where the system grants it, as sound servers give their
    // threads: a loaded machine then delays the buffers less. Without it, as before.
    sched_param param{};
    param.sched_priority = 10;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    using clock = std::chrono::steady_clock;
    const int frames = s_.bufferSize;
    std::vector<float> out(size_t(frames) * std::max(1, s_.outChannels));
    std::vector<float> in(size_t(frames) * std::max(1, s_.inChannels));
    FileInput input(s_.rate, s_.inChannels);
    const auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(double(frames) / s_.rate));
    auto due = clock::now();
    while (running_) {
      if (s_.inChannels > 0) input.read(in.data(), frames);
      render_(out.data(), in.data(), frames);
      clampForDevice(out.data(), out.size());
      consume(out.data(), frames);
      due += period;
      const auto now = clock::now();
      if (now > due + period * s_.nBuffers) {
        ++underruns_;
        due = now;
      }
      timespec cpu{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
      cpuSeconds_ = double(cpu.tv_sec) + cpu.tv_nsec * 1e-9;
      std::this_thread::sleep_until(due);
    }
  }
  RenderFn render_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<long> underruns_{0};
  std::atomic<double> cpuSeconds_{0};
};

class NullDevice : public ClockDevice {
 public:
  const char* name() const override { return "null"; }
};

// 32-bit float WAV, its header brought up to date after every second written,
// so a killed program leaves a file valid up to its last second.
class WavDevice : public ClockDevice {
 public:
  explicit WavDevice(std::string path) : path_(std::move(path)) {}
  ~WavDevice() override { close(); }
  const char* name() const override { return "wav"; }

 protected:
  bool prepare(const DeviceSettings& s, std::string& why) override {
    SF_INFO info{};
    info.samplerate = s.rate;
    info.channels = std::max(1, s.outChannels);
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    file_ = sf_open(path_.c_str(), SFM_WRITE, &info);
    if (!file_) {
      why = "cannot write " + path_ + ": " + sf_strerror(nullptr);
      return false;
    }
    // The PEAK chunk carries the time of writing; nothing needs it.
    sf_command(file_, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    sinceUpdate_ = 0;
    return true;
  }
  void consume(const float* out, int frames) override {
    sf_writef_float(file_, out, frames);
    sinceUpdate_ += frames;
    if (sinceUpdate_ >= s_.rate) {
      sinceUpdate_ = 0;
      sf_command(file_, SFC_UPDATE_HEADER_NOW, nullptr, 0);
      sf_write_sync(file_);
    }
  }
  void finish() override {
    if (file_) sf_close(file_);
    file_ = nullptr;
  }

 private:
  std::string path_;
  SNDFILE* file_ = nullptr;
  int sinceUpdate_ = 0;
};

// Which of RtAudio's back ends has something to talk to: a PulseAudio (or
// PipeWire) server's socket, else an ALSA sound card. Asked before RtAudio is
// made, as its probing of an absent server or card prints to stderr.
bool systemApi(RtAudio::Api& api) {
  std::string socket;
  if (const char* server = std::getenv("PULSE_SERVER")) {
    socket = server;
    if (socket.rfind("unix:", 0) == 0) socket = socket.substr(5);
  } else if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
    socket = std::string(run) + "/pulse/native";
  }
  struct stat st {};
  if (!socket.empty() && stat(socket.c_str(), &st) == 0) {
    api = RtAudio::LINUX_PULSE;
    return true;
  }
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos &&
      !first.empty()) {
    api = RtAudio::LINUX_ALSA;
    return true;
  }
  return false;
}

// The system's device (PulseAudio or ALSA) through RtAudio.
class SystemDevice : public Device {
 public:
  SystemDevice() = default;
  ~SystemDevice() override {
    close();
    SystemDevice* me = this;
    current_.compare_exchange_strong(me, nullptr);
  }
  const char* name() const override { return "system"; }
  bool open(DeviceSettings& s, RenderFn render, std::string& why) override {
    render_ = std::move(render);
    s_ = s;
    RtAudio::Api api;
    if (!systemApi(api)) {
      why = "no PulseAudio server and no ALSA sound card";
      return false;
    }
    try {
      audio_ = std::make_unique<RtAudio>(api);
      audio_->showWarnings(false);
      if (audio_->getDeviceCount() == 0) {
        why = "no sound device";
        return false;
      }
      RtAudio::StreamParameters out, in;
      out.deviceId = s.deviceId >= 0 ? unsigned(s.deviceId) : audio_->getDefaultOutputDevice();
      out.nChannels = unsigned(s.outChannels);
      in.deviceId = s.deviceId >= 0 ? unsigned(s.deviceId) : audio_->getDefaultInputDevice();
      in.nChannels = unsigned(s.inChannels);
      RtAudio::StreamOptions options;
      options.numberOfBuffers = unsigned(s.nBuffers);
      options.flags = RTAUDIO_SCHEDULE_REALTIME;
      unsigned frames = unsigned(s.bufferSize);
      audio_->openStream(s.outChannels ? &out : nullptr, s.inChannels ? &in : nullptr,
                         RTAUDIO_FLOAT32, unsigned(s.rate), &frames, &SystemDevice::callback, this,
                         &options, &SystemDevice::error);
      s.bufferSize = int(frames);
      s.rate = int(audio_->getStreamSampleRate());
      s_ = s;
      input_ = std::make_unique<FileInput>(s.rate, s.inChannels);
      current_ = this;
      audio_->startStream();
    } catch (const RtAudioError& e) {
      why = e.getMessage();
      if (audio_ && audio_->isStreamOpen()) audio_->closeStream();
      return false;
    }
    return true;
  }
  std::string lost() const override {
    std::lock_guard<std::mutex> lock(lostLock_);
    return lost_;
  }
  void close() override {
    if (!audio_) return;
    try {
      if (audio_->isStreamRunning()) audio_->stopStream();
      if (audio_->isStreamOpen()) audio_->closeStream();
    } catch (const RtAudioError&) {
    }
  }

 private:
  static int callback(void* out, void* in, unsigned frames, double, RtAudioStreamStatus,
                      void* user) {
    auto* self = static_cast<SystemDevice*>(user);
    auto* o = static_cast<float*>(out);
    auto* i = static_cast<float*>(in);
    if (i && self->input_->active()) self->input_->read(i, int(frames));
    if (!o) {
      self->scratch_.resize(frames);
      o = self->scratch_.data();
    }
    self->render_(o, i, int(frames));
    clampForDevice(o, size_t(frames) * std::max(1, self->s_.outChannels));
    return 0;
  }
  // RtAudio reports a device gone (and other failures) here, on whichever thread
  // noticed; warnings are not failures. The callback has no user pointer: the
  // one system device open at a time is remembered.
  static void error(RtAudioError::Type type, const std::string& text) {
    if (type == RtAudioError::WARNING || type == RtAudioError::DEBUG_WARNING) return;
    SystemDevice* self = current_;
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->lostLock_);
    if (self->lost_.empty()) self->lost_ = text.empty() ? "the device failed" : text;
  }
  static inline std::atomic<SystemDevice*> current_{nullptr};
  mutable std::mutex lostLock_;
  std::string lost_;
  std::unique_ptr<RtAudio> audio_;
  RenderFn render_;
  DeviceSettings s_;
  std::unique_ptr<FileInput> input_;
  std::vector<float> scratch_;
};

}  // namespace

std::unique_ptr<Device> makeNullDevice() { return std::make_unique<NullDevice>(); }
std::unique_ptr<Device> makeWavDevice(const std::string& path) {
  return std::make_unique<WavDevice>(path);
}
std::unique_ptr<Device> makeSystemDevice() { return std::make_unique<SystemDevice>(); }

void listSystemDevices() {
  RtAudio::Api api;
  if (!systemApi(api)) {
    ofLog(OF_LOG_NOTICE,
          "ofSoundStreamListDevices: no system sound device (no PulseAudio server "
          "and no ALSA sound card)");
    return;
  }
  try {
    RtAudio audio(api);
    audio.showWarnings(false);
    const unsigned n = audio.getDeviceCount();
    if (n == 0) ofLog(OF_LOG_NOTICE, "ofSoundStreamListDevices: no system sound device");
    for (unsigned i = 0; i < n; ++i) {
      const RtAudio::DeviceInfo d = audio.getDeviceInfo(i);
      if (!d.probed) continue;
      ofLog(OF_LOG_NOTICE, "ofSoundStreamListDevices: %u: %s (%u out, %u in)%s", i, d.name.c_str(),
            d.outputChannels, d.inputChannels, d.isDefaultOutput ? ", the default" : "");
    }
  } catch (const RtAudioError& e) {
    ofLog(OF_LOG_ERROR, "ofSoundStreamListDevices: %s", e.getMessage().c_str());
  }
}

namespace {
std::unique_ptr<Device> (*deviceMaker)() = nullptr;
}

void setDeviceMaker(std::unique_ptr<Device> (*make)()) { deviceMaker = make; }

std::unique_ptr<Device> makeDevice(const DeviceSettings&) {
  if (deviceMaker) return deviceMaker();
  const char* env = std::getenv("TOOLKIT_AUDIO");
  const std::string want = env ? env : "";
  if (want == "null") return makeNullDevice();
  if (want.rfind("wav:", 0) == 0 && want.size() > 4) return makeWavDevice(want.substr(4));
  if (!want.empty() && want != "system") {
    ofLog(OF_LOG_ERROR,
          "TOOLKIT_AUDIO=%s: not a device; use null, wav:PATH or system (playing to null)",
          want.c_str());
    return makeNullDevice();
  }
  return makeSystemDevice();
}

FileInput::FileInput(int rate, int channels) : channels_(channels) {
  const char* path = std::getenv("TOOLKIT_AUDIO_IN");
  if (!path || !*path || channels <= 0) return;
  Samples file;
  std::string why;
  if (decodeFile(path, file, why) == Decoded::failed || !resample(file, rate, samples_, why)) {
    ofLog(OF_LOG_ERROR, "TOOLKIT_AUDIO_IN=%s: %s; the input stays silent", path, why.c_str());
    samples_ = Samples();
  }
}

void FileInput::read(float* in, int frames) {
  if (!active()) {
    std::memset(in, 0, sizeof(float) * size_t(frames) * size_t(channels_));
    return;
  }
  const int64_t total = samples_.frames();
  const int fc = samples_.channels;
  for (int f = 0; f < frames; ++f) {
    const float* src = &samples_.data[size_t(pos_ * fc)];
    for (int c = 0; c < channels_; ++c) in[f * channels_ + c] = src[c % fc];
    if (++pos_ == total) pos_ = 0;
  }
}

}  // namespace ofSoundDetail
