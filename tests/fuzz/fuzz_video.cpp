// Arbitrary bytes as a movie file through the load-and-decode path a player
// takes: the index, the sound decoded whole, the decoding thread, seeks.
// FFmpeg is fuzzed on its own; this exercises our handling of what it says.
// Whatever opens must be a whole movie within the limits; every failure must
// say why.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofVideoDetail.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_video: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_video_" + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ofVideoDetail::Decoder decoder;
  ofVideoDetail::MovieInfo info;
  ofVideoDetail::Input in;
  in.url = path;
  std::string why;
  if (!decoder.open(in, info, why)) {
    if (why.empty()) fail("a load failed without saying why");
    return 0;
  }
  if (!info.hasPicture) {
    if (info.duration <= 0 && info.sound.empty()) fail("sound alone, with no sound");
    return 0;
  }
  if (info.width < 1 || info.height < 1 || info.width > 16384 || info.height > 16384)
    fail("a picture size outside the limits");
  for (size_t i = 1; i < info.times.size(); ++i)
    if (!(info.times[i] > info.times[i - 1])) fail("frame times not increasing");
  if (info.times.empty() || !(info.duration > info.times.back()))
    fail("a duration before the last frame");
  const int64_t n = int64_t(info.times.size());
  for (int64_t want : {int64_t(0), n / 2, n - 1, int64_t(0)}) {
    decoder.seek(want);
    auto frame = decoder.take(want, true);
    if (frame) {
      if (frame->index > want) fail("a frame later than asked for");
      if (frame->rgb.size() != size_t(info.width) * size_t(info.height) * 3)
        fail("a frame of the wrong size");
    }
    decoder.recycle(std::move(frame));
  }
  return 0;
}
