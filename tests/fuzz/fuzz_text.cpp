// Arbitrary bytes through the bitmap text in a real OpenGL context.
// Input layout: x and y as raw floats (NaN, infinities and huge values
// included), then the text; from the end, a control byte and a character
// code for a direct glyph call.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofMain.h"

namespace {

ofAppGlutWindow window;
unsigned long inputs = 0;
// Lets llvmpipe's queued work actually run without a sync on every input.
constexpr unsigned long kFinishEvery = 64;
// The caller's alignment, so that a restore to a fixed value is caught.
constexpr GLint kAlignments[] = {1, 2, 4, 8};

[[noreturn]] void fail(const char* what, long value) {
  std::fprintf(stderr, "fuzz_text: %s (%ld)\n", what, value);
  std::abort();
}

void checkGlError(const char* where) {
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) fail(where, static_cast<long>(error));
}

float takeFloat(FuzzedDataProvider& in) {
  float f = 0.0f;
  in.ConsumeData(&f, sizeof f);
  return f;
}

// Raw floats almost never land in a 256 x 64 window; folded, the glyphs are
// really rasterised. Non-finite values are kept as they are.
float fold(float v, int extent) {
  if (!std::isfinite(v) || extent <= 0) return v;
  return std::fmod(std::fabs(v), static_cast<float>(extent));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ofSetupOpenGL(&window, 256, 64, OF_SCREEN_WINDOW);
  ofSetupScreen();
  checkGlError("GL error after setup");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  float x = takeFloat(in);
  float y = takeFloat(in);
  const uint8_t control = in.ConsumeIntegral<uint8_t>();
  const int character = in.ConsumeIntegral<int>();
  const std::string text = in.ConsumeRemainingBytesAsString();

  if (control & 4) {
    x = fold(x, ofGetWidth());
    y = fold(y, ofGetHeight());
  }
  const GLint alignment = kAlignments[control & 3];
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

  ofDrawBitmapString(text, x, y);
  GLint after = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &after);
  if (after != alignment) fail("GL_UNPACK_ALIGNMENT not restored", after);

  // A direct glyph call relies on the unpack state the string call sets up;
  // without it GL would read past the 15-byte glyph record.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  ofDrawBitmapCharacter(character);
  glPopClientAttrib();

  if (++inputs % kFinishEvery == 0) glFinish();
  checkGlError("GL error after drawing");
  return 0;
}
