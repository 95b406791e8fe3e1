// The project's own sound files, for the sound examples and benchmarks:
//   gen_sounds DIR          tone_a.ogg, chord.ogg, sweep.flac, drum.wav in DIR
//   gen_sounds --long DIR   long.flac and long.ogg: 3 minutes of stereo music-like sound
// Everything is synthesised here: sines, a sweep, a drum hit.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

bool write(const std::string& path, int format, int channels, const std::vector<float>& data) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) {
    std::fprintf(stderr, "gen_sounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  if (format & SF_FORMAT_VORBIS) {
    double quality = 0.4;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
  sf_command(f, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  // In blocks: libvorbis's analysis takes a whole write on the stack.
  const size_t frames = data.size() / size_t(channels);
  for (size_t at = 0; at < frames; at += 4096)
    sf_writef_float(f, data.data() + at * size_t(channels),
                    sf_count_t(std::min<size_t>(4096, frames - at)));
  sf_close(f);
  std::printf("%s\n", path.c_str());
  return true;
}

// A = 440 Hz with three decaying harmonics; 2 s hold exactly 880 cycles, so it loops cleanly.
std::vector<float> toneA() {
  std::vector<float> d(2 * kRate);
  for (size_t i = 0; i < d.size(); ++i) {
    const double t = double(i) / kRate;
    d[i] = float(0.5 * std::sin(2 * M_PI * 440 * t) + 0.15 * std::sin(2 * M_PI * 880 * t) +
                 0.05 * std::sin(2 * M_PI * 1320 * t));
  }
  return d;
}

// A major chord, stereo: A3 and E4 left of centre, A4 and C#5 right; 2 s.
std::vector<float> chord() {
  const double f[] = {220.0, 329.63, 440.0, 554.37};
  std::vector<float> d(2 * 2 * kRate);
  for (int i = 0; i < 2 * kRate; ++i) {
    const double t = double(i) / kRate;
    double l = 0, r = 0;
    for (int k = 0; k < 4; ++k) {
      const double v = 0.2 * std::sin(2 * M_PI * f[k] * t);
      l += k < 2 ? v : 0.4 * v;
      r += k < 2 ? 0.4 * v : v;
    }
    d[2 * i] = float(l);
    d[2 * i + 1] = float(r);
  }
  return d;
}

// A logarithmic sine sweep from 100 Hz to 8 kHz over 3 s, faded in and out.
std::vector<float> sweep() {
  const double f0 = 100, f1 = 8000, T = 3;
  std::vector<float> d(size_t(T * kRate));
  const double k = std::log(f1 / f0);
  for (size_t i = 0; i < d.size(); ++i) {
    const double t = double(i) / kRate;
    const double phase = 2 * M_PI * f0 * T / k * (std::exp(t / T * k) - 1);
    const double fade = std::min({1.0, t / 0.05, (T - t) / 0.05});
    d[i] = float(0.6 * fade * std::sin(phase));
  }
  return d;
}

// A kick drum: a sine falling from 150 to 50 Hz under an exponential decay,
// with a short click of noise on top; 0.5 s.
std::vector<float> drum() {
  std::vector<float> d(kRate / 2);
  double phase = 0;
  unsigned noise = 12345;
  for (size_t i = 0; i < d.size(); ++i) {
    const double t = double(i) / kRate;
    const double f = 50 + 100 * std::exp(-t * 30);
    phase += 2 * M_PI * f / kRate;
    noise = noise * 1664525u + 1013904223u;
    const double click = (double(noise >> 8) / double(1u << 24) - 0.5) * std::exp(-t * 400);
    d[i] = float(0.9 * std::exp(-t * 8) * std::sin(phase) + 0.5 * click);
  }
  return d;
}

// Three minutes of stereo "music": a chord progression with a beat, for load benchmarks.
std::vector<float> longMusic() {
  const int frames = 180 * kRate;
  std::vector<float> d(size_t(frames) * 2);
  const std::vector<float> kick = drum();
  const double roots[] = {220.0, 174.61, 261.63, 196.0};
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / kRate;
    const double root = roots[int(t / 2) % 4];
    const double v = 0.15 * (std::sin(2 * M_PI * root * t) + std::sin(2 * M_PI * root * 1.25 * t) +
                             std::sin(2 * M_PI * root * 1.5 * t));
    const int beat = i % (kRate / 2);
    const double k = beat < int(kick.size()) ? 0.5 * kick[size_t(beat)] : 0.0;
    d[2 * size_t(i)] = float(v + k);
    d[2 * size_t(i) + 1] = float(0.8 * v + k);
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  const bool longFiles = argc == 3 && std::strcmp(argv[1], "--long") == 0;
  if (argc != 2 && !longFiles) {
    std::fprintf(stderr, "usage: gen_sounds DIR | gen_sounds --long DIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[argc - 1]) + "/";
  bool ok = true;
  if (longFiles) {
    const std::vector<float> music = longMusic();
    ok = write(dir + "long.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, music) &&
         write(dir + "long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, music);
  } else {
    ok = write(dir + "tone_a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, toneA()) &&
         write(dir + "chord.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, chord()) &&
         write(dir + "sweep.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, sweep()) &&
         write(dir + "drum.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, drum());
  }
  return ok ? 0 : 1;
}
