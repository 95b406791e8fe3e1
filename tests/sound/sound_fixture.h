#pragma once

// Sound files made on the spot, and what the tests read out of sound.

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "ofFft.h"
#include "ofSoundDetail.h"

namespace soundtest {

// A sine of `freq` Hz at `amp` in every channel, written with libsndfile.
inline bool writeSine(const std::string& path, int format, int rate, int channels, double freq,
                      double seconds, double amp = 0.5) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const int frames = int(seconds * rate);
  std::vector<float> data(size_t(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      data[size_t(i) * channels + c] = float(amp * std::sin(2 * M_PI * freq * i / rate));
  sf_writef_float(f, data.data(), frames);
  sf_close(f);
  return true;
}

// The frequency of the loudest bin of one channel, from `first` on.
inline double peakHz(const ofSoundDetail::Samples& s, int channel, size_t first = 0,
                     int size = 8192) {
  ofFft fft(size);
  const auto& mag = fft.analyse(s.data.data() + first * s.channels + channel,
                                int(s.frames() - int64_t(first)), s.channels);
  size_t best = 1;
  for (size_t k = 1; k < mag.size(); ++k)
    if (mag[k] > mag[best]) best = k;
  return fft.getBinFrequency(int(best), s.rate);
}

inline double rms(const ofSoundDetail::Samples& s, int channel, size_t first = 0) {
  double sum = 0;
  int64_t n = 0;
  for (int64_t i = int64_t(first); i < s.frames(); ++i, ++n) {
    const float v = s.data[size_t(i) * s.channels + channel];
    sum += double(v) * v;
  }
  return n ? std::sqrt(sum / double(n)) : 0.0;
}

}  // namespace soundtest
