// Arbitrary bytes through the sound file decoder, as loadSound hands it a
// file (WAV, FLAC, Ogg Vorbis, Opus, MP3 and whatever else libsndfile takes).
// Whatever decodes must be a whole sound within the limits; every failure
// must say why and keep nothing.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofSoundDetail.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_sound: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Eight million samples: a small input of silence in FLAC can claim far more.
  static const bool limited = (ofSoundDetail::setDecodeLimit(8 << 20), true);
  (void)limited;
  ofSoundDetail::Samples s;
  std::string why;
  const ofSoundDetail::Decoded d = ofSoundDetail::decodeMemory(data, size, s, why);
  if (d == ofSoundDetail::Decoded::failed) {
    if (why.empty()) fail("a failure without a reason");
    return 0;
  }
  if (d == ofSoundDetail::Decoded::truncated && why.empty()) fail("a truncation without a reason");
  if (s.channels < 1 || s.channels > 8) fail("a channel count outside 1 to 8");
  if (s.rate < 1 || s.rate > 384000) fail("a rate out of range");
  if (s.data.empty() || s.data.size() % size_t(s.channels)) fail("a partial frame");
  if (s.data.size() > size_t(8 << 20)) fail("more samples than the limit");
  // The mixer reads every sample: make sure they can be read.
  float sum = 0;
  for (float v : s.data) sum += v;
  return sum == 12345.0f ? 1 : 0;
}
