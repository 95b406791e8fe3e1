// Prints what a sound file holds, for the shell tests:
//   frames=F channels=C rate=R
//   ch=N first=I peak=HZ rms=X     (one line a channel)
// first: the first frame louder than 1e-4; peak: the loudest FFT bin's
// frequency over the frames from FROM (the second argument, default 0).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofFft.h"
#include "ofSoundDetail.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wav_probe FILE [FROM [COUNT]]\n");
    return 2;
  }
  ofSoundDetail::Samples s;
  std::string why;
  if (ofSoundDetail::decodeFile(argv[1], s, why) != ofSoundDetail::Decoded::ok) {
    std::fprintf(stderr, "wav_probe: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  const long frames = long(s.frames());
  long from = argc > 2 ? std::atol(argv[2]) : 0;
  long count = argc > 3 ? std::atol(argv[3]) : frames - from;
  from = std::max(0L, std::min(from, frames));
  count = std::max(0L, std::min(count, frames - from));
  std::printf("frames=%ld channels=%d rate=%d\n", frames, s.channels, s.rate);
  ofFft fft(16384);
  for (int c = 0; c < s.channels; ++c) {
    long first = -1;
    double sum = 0;
    for (long i = 0; i < frames; ++i) {
      const float v = s.data[size_t(i) * s.channels + c];
      if (first < 0 && std::fabs(v) > 1e-4f) first = i;
      if (i >= from && i < from + count) sum += double(v) * v;
    }
    const auto& mag =
        fft.analyse(s.data.data() + size_t(from) * s.channels + c, int(count), s.channels);
    size_t best = 1;
    for (size_t k = 1; k < mag.size(); ++k)
      if (mag[k] > mag[best]) best = k;
    std::printf("ch=%d first=%ld peak=%.1f rms=%.4f\n", c, first,
                mag[best] > 1e-3f ? fft.getBinFrequency(int(best), s.rate) : 0.0,
                count ? std::sqrt(sum / double(count)) : 0.0);
  }
}
