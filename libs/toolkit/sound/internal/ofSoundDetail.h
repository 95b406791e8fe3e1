#pragma once

// The sound layer's insides, shared by its files, the tests, the fuzz target
// and the recording layer; not installed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ofBaseApp;
class ofSoundPlayer;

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

// What the video layer needs of a player beyond its public calls: sound it
// decoded itself, and the voice's place to the sample.
struct PlayerAccess {
  // Gives `player` these samples as loadSound would (converted to the mixer's rate).
  static void setSamples(ofSoundPlayer& player, Samples samples);
  // Moves every voice, and the next play's start, to `seconds` from the start.
  static void setSeconds(ofSoundPlayer& player, double seconds);
  // Where the newest voice is, in seconds; false when none plays.
  static bool voiceSeconds(const ofSoundPlayer& player, double& seconds);
};

}  // namespace ofSoundDetail
