// Arbitrary bytes as one received OSC packet, through the receiver's decoding. A refused
// packet yields nothing; every message of an accepted one encodes and decodes back to the
// same address, tags and values.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ofConnectionsDetail.h"
#include "ofOsc.h"
#include "ofUtils.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_osc: %s\n", what);
  std::abort();
}

// @p b is @p a sent on: an empty blob goes as nil.
bool same(const ofOscMessage& a, const ofOscMessage& b) {
  if (a.getAddress() != b.getAddress() || a.getNumArgs() != b.getNumArgs()) return false;
  for (std::size_t i = 0; i < a.getNumArgs(); ++i) {
    const auto &x = a.getArgs()[i], &y = b.getArgs()[i];
    if (x.type == 'b' && x.blob.empty()) {
      if (y.type != 'N') return false;
      continue;
    }
    // Bits, not values: NaN must come back as the same NaN.
    if (x.type != y.type || x.i != y.i || std::memcmp(&x.f, &y.f, sizeof x.f) != 0 || x.s != y.s ||
        x.blob != y.blob)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ofSetLogLevel(OF_LOG_SILENT);
  std::vector<ofOscMessage> got;
  if (ofOscDecodePacket(data, size, got)) {
    if (!got.empty()) fail("a refused packet gave messages");
    return 0;
  }
  for (const ofOscMessage& m : got) {
    const std::vector<unsigned char> again = ofOscEncodeMessage(m);
    std::vector<ofOscMessage> back;
    if (ofOscDecodePacket(again.data(), again.size(), back)) fail("an encoded message is refused");
    if (back.size() != 1 || !same(m, back[0])) fail("decode, encode, decode differs");
  }
  return 0;
}
