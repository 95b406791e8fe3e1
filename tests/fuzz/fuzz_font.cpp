// Arbitrary bytes through the TrueType text in a real OpenGL context: drawn
// and measured. Input layout: a control byte (face, size, transform,
// blending), x and y as raw floats (NaN, infinities and huge values
// included), then the text. Checks that the measures are finite and agree,
// that no GL error is left and that blending comes back as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ofMain.h"

namespace {

ofAppGlutWindow window;
unsigned long inputs = 0;
// Lets llvmpipe's queued work actually run without a sync on every input.
constexpr unsigned long kFinishEvery = 64;
const char* const kFaces[] = {"DejaVu Sans", "DejaVu Serif:bold", "monospace"};
constexpr int kSizes[] = {1, 9, 16, 40};
// Loaded on first use; a font keeps its atlas and string cache across inputs,
// so growth and eviction are exercised too.
std::unique_ptr<ofTrueTypeFont> fonts[3][4];

[[noreturn]] void fail(const char* what, double value) {
  std::fprintf(stderr, "fuzz_font: %s (%g)\n", what, value);
  std::abort();
}

void checkGlError(const char* where) {
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) fail(where, static_cast<double>(error));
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

ofTrueTypeFont& font(int face, int size) {
  std::unique_ptr<ofTrueTypeFont>& f = fonts[face][size];
  if (!f) {
    f = std::make_unique<ofTrueTypeFont>();
    if (!f->loadFont(kFaces[face], kSizes[size])) fail("loadFont failed", kSizes[size]);
  }
  return *f;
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
  const uint8_t control = in.ConsumeIntegral<uint8_t>();
  float x = takeFloat(in);
  float y = takeFloat(in);
  const std::string text = in.ConsumeRemainingBytesAsString();

  ofTrueTypeFont& f = font((control & 3) % 3, (control >> 2) & 3);
  if (control & 16) {
    x = fold(x, ofGetWidth());
    y = fold(y, ofGetHeight());
  }
  const bool blending = control & 32;
  blending ? ofEnableAlphaBlending() : ofDisableAlphaBlending();

  const float width = f.stringWidth(text);
  const float height = f.stringHeight(text);
  if (!std::isfinite(width) || width < 0) fail("bad stringWidth", width);
  if (!std::isfinite(height) || height < 0) fail("bad stringHeight", height);
  const ofRectangle box = f.getStringBoundingBox(text, 0, 0);
  if (box.width != width || box.height != height) fail("box and measures disagree", box.width);

  if (control & 64) {
    glPushMatrix();
    glRotatef(static_cast<float>(control), 0, 0, 1);
    glScalef(0.5f + (control & 7), 0.5f + (control & 7), 1);
  }
  f.drawString(text, x, y);
  if (control & 64) glPopMatrix();
  if ((glIsEnabled(GL_BLEND) == GL_TRUE) != blending) fail("blending not restored", blending);

  if (++inputs % kFinishEvery == 0) glFinish();
  checkGlError("GL error after drawing");
  return 0;
}
