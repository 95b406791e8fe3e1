// Arbitrary targets (NaN, infinities and huge values included) through many
// follow steps of the chain. Nothing is drawn, so no GL is needed.
// Input layout: from the end, a shape byte and then one operation byte per
// record; from the front, records of two raw floats.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "tentacle.h"

namespace {

float takeFloat(FuzzedDataProvider& in) {
  float f = 0.0f;
  in.ConsumeData(&f, sizeof f);
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Mostly the demo's chain; about one input in four another count, 0 to 64.
  const uint8_t shape = in.ConsumeIntegral<uint8_t>();
  const int segments = shape < 191 ? 40 : shape - 191;
  Tentacle tentacle(400, segments);

  while (in.remaining_bytes() >= 8) {
    const float a = takeFloat(in);
    const float b = takeFloat(in);
    const uint8_t op = in.ConsumeIntegral<uint8_t>();
    switch (op % 8) {
      case 6:
        tentacle.setPositionOffset(ofxVec2f(a, b));
        break;
      case 7:
        tentacle.setRotation(a);
        break;
      default:
        tentacle.setPosition(a, b);
        break;
    }
    // One to four steps, so the chain also settles on a held target.
    for (int step = 0; step <= op >> 6; step++) tentacle.update();
  }
  return 0;
}
