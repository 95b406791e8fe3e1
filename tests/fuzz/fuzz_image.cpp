// Arbitrary bytes through the PNG and JPEG readers, as loadImage hands them a
// file. Each reader refuses what is not its own; whatever one accepts must be
// a whole picture within the limits, and every failure must say why.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofImageLoaders.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_image: %s\n", what);
  std::abort();
}

void check(bool ok, const ofDecodedPixels& out, const std::string& reason) {
  if (!ok) {
    if (reason.empty()) fail("a failure without a reason");
    if (out.bytes) fail("a failure that left pixels behind");
    return;
  }
  if (out.width <= 0 || out.height <= 0 || out.width > OF_IMAGE_MAX_SIDE ||
      out.height > OF_IMAGE_MAX_SIDE)
    fail("a size outside the limits");
  if (out.channels != 1 && out.channels != 3 && out.channels != 4) fail("a channel count");
  if (!out.bytes) fail("success without pixels");
  // Touch the last byte: the buffer must hold the whole picture (ASan checks).
  const size_t n = static_cast<size_t>(out.width) * out.height * out.channels;
  volatile unsigned char last = out.bytes[n - 1];
  (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ofDecodedPixels png, jpeg;
  std::string pngReason, jpegReason;
  check(ofDecodePng(data, size, png, pngReason), png, pngReason);
  check(ofDecodeJpeg(data, size, jpeg, jpegReason), jpeg, jpegReason);
  return 0;
}
