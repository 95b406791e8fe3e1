// Drawing state and the pixel projection in a real context: values read
// back with glGet, positions with glReadPixels.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "gl_fixture.h"

namespace {

// Reads the fixed-function current colour back from GL as four floats in the range 0 to 1, in RGBA
// order.
std::array<float, 4> currentColor() {
  std::array<float, 4> c;
  glGetFloatv(GL_CURRENT_COLOR, c.data());
  return c;
}

// The background grey 0.78431374 is 200 / 255. The remaining values are compared exactly as they
// were recorded when the window opened.
TEST(Canvas, OpeningTheWindowSetsTheGraphicDefaults) {
  const StartupState& s = startupState();
  EXPECT_EQ((std::array<float, 4>{s.color[0], s.color[1], s.color[2], s.color[3]}),
            (std::array<float, 4>{1, 1, 1, 1}));
  EXPECT_FALSE(s.blend);
  EXPECT_TRUE(s.vertexArray);
  EXPECT_FALSE(s.normalArray);
  EXPECT_FALSE(s.colorArray);
  EXPECT_FALSE(s.texCoordArray);
  EXPECT_EQ((std::array<float, 4>{s.bg[0], s.bg[1], s.bg[2], s.bg[3]}),
            (std::array<float, 4>{0.78431374f, 0.78431374f, 0.78431374f, 1.0f}));
  EXPECT_TRUE(s.clearAuto);
  EXPECT_EQ(s.style.color.r, 255);
  EXPECT_EQ(s.style.color.a, 255);
  EXPECT_TRUE(s.style.bFill);
  EXPECT_FALSE(s.style.blending);
  EXPECT_FALSE(s.style.smoothing);
  EXPECT_EQ(s.style.circleResolution, 20);
  EXPECT_EQ(s.style.lineWidth, 1.0f);
  EXPECT_EQ(s.style.polyMode, 100130);
  EXPECT_EQ(s.style.rectMode, OF_RECTMODE_CORNER);
}

// Each case sets a colour one way and checks both the GL current colour and the style's ofColor.
// For example, (300, -20, 128) clamps to (255, 0, 128), and 128 / 255 gives 0.50196081. The
// 0x7AFF0080 case shows that the top byte of a hex value is dropped, so alpha stays 255.
TEST(Canvas, ColoursAreClampedAndMirrored) {
  struct Case {
    std::function<void()> set;
    std::array<float, 4> gl;
    std::array<float, 4> style;
  } cases[] = {
      {[] { ofSetColor(300, -20, 128); }, {1, 0, 0.50196081f, 1}, {255, 0, 128, 255}},
      {[] { ofSetColor(0xFF0080); }, {1, 0, 0.50196081f, 1}, {255, 0, 128, 255}},
      {[] { ofSetColor(0x7AFF0080); }, {1, 0, 0.50196081f, 1}, {255, 0, 128, 255}},
      {[] { ofSetColor(20, 20, 20, 200); },
       {0.078431375f, 0.078431375f, 0.078431375f, 0.78431374f},
       {20, 20, 20, 200}},
      {[] { ofSetColor(255, 255, 255); }, {1, 1, 1, 1}, {255, 255, 255, 255}},
      {[] { ofSetColor(10, 20, 30, 999); },
       {10 / 255.f, 20 / 255.f, 30 / 255.f, 1},
       {10, 20, 30, 255}},
      {[] { ofSetColor(0, 0, 0, -1); }, {0, 0, 0, 0}, {0, 0, 0, 0}},
      // One number is hex, so 255 is blue; a grey is a colour value.
      {[] { ofSetColor(255); }, {0, 0, 1, 1}, {0, 0, 255, 255}},
      {[] { ofSetColor(ofColor(255)); }, {1, 1, 1, 1}, {255, 255, 255, 255}},
      {[] { ofSetColor(ofColor(51, 102, 153, 204)); },
       {0.2f, 0.4f, 0.6f, 0.8f},
       {51, 102, 153, 204}},
      {[] {
         ofColor c(0, 0, 0);
         c.r = 300;  // public fields can be set out of range; drawing clamps them
         ofSetColor(c);
       },
       {1, 0, 0, 1},
       {255, 0, 0, 255}},
  };
  for (size_t i = 0; i < std::size(cases); i++) {
    ofSetColor(1, 2, 3, 4);  // something else first, so every field must change
    cases[i].set();
    // Float arrays are compared exactly, so each expected value must be the same division by 255
    // that the drawing code performs.
    EXPECT_EQ(currentColor(), cases[i].gl) << "case " << i;
    const ofColor& c = ofGetStyle().color;
    // The byte fields are widened to float only so that one expected array serves both checks.
    EXPECT_EQ((std::array<float, 4>{c.r, c.g, c.b, c.a}), cases[i].style) << "case " << i;
  }
}

TEST(Canvas, FillLineWidthAndBlendingSetters) {
  ofNoFill();
  EXPECT_FALSE(ofGetStyle().bFill);
  ofFill();
  EXPECT_TRUE(ofGetStyle().bFill);

  ofSetLineWidth(4);
  GLfloat w = 0;
  glGetFloatv(GL_LINE_WIDTH, &w);
  EXPECT_EQ(w, 4.0f);
  EXPECT_EQ(ofGetStyle().lineWidth, 4.0f);
  // Puts the width back so the next test does not inherit 4.
  ofSetLineWidth(1);

  // Blending must show up in the GL blend state and in the style flag alike.
  ofEnableAlphaBlending();
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_TRUE(ofGetStyle().blending);
  ofDisableAlphaBlending();
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(ofGetStyle().blending);

  ofEnableSmoothing();  // only a flag: no GL state changes until a primitive
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_TRUE(ofGetStyle().smoothing);
  // Leaves the smoothing flag as it was at startup.
  ofDisableSmoothing();
}

// With automatic clearing on, ofBackground only records the colour, so the pixel still holds what
// the frame started with. The stored blue of 1.0 is 255 / 255.
TEST(Canvas, BackgroundWaitsForTheFrameUnlessAutomaticClearingIsOff) {
  beginFrame();
  ofBackground(0, 0, 255);  // automatic clearing on: only stored
  EXPECT_EQ(readPixel(10, 10), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(ofBgColorPtr()[2], 1.0f);
  EXPECT_EQ(ofBgColorPtr()[3], 1.0f);

  ofSetBackgroundAuto(false);
  EXPECT_FALSE(ofbClearBg());
  ofBackground(0, 0, 255);  // clears at once
  EXPECT_EQ(readPixel(10, 10), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(readPixel(1000, 700), (Rgba{0, 0, 255, 255}));

  ofBackground(510, 0, 0);  // stored unclamped; GL clamps when clearing
  // 510 / 255 is 2.0, so the stored value is not clamped.
  EXPECT_EQ(ofBgColorPtr()[0], 2.0f);
  EXPECT_EQ(readPixel(10, 10), (Rgba{255, 0, 0, 255}));

  // Restores automatic clearing and a black background for the tests that follow.
  ofSetBackgroundAuto(true);
  ofBackground(0, 0, 0);
}

// ofClear must clear colour and depth in one call. Afterwards it must leave GL_COLOR_CLEAR_VALUE
// as it was, so the background set just before it survives.
TEST(Canvas, ClearTakesColourAndDepthAtOnceAndKeepsTheBackground) {
  beginFrame();
  ofBackground(ofColor(10, 20, 30, 0));  // alpha is not a background's
  EXPECT_EQ(ofBgColorPtr()[0], 10 / 255.0f);
  EXPECT_EQ(ofBgColorPtr()[3], 1.0f);
  GLfloat clearBefore[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearBefore);

  // The depth buffer is first filled with 0.25 and the clear depth is then set to 0.75. Reading
  // 0.75 back therefore proves that ofClear cleared depth too.
  glEnable(GL_DEPTH_TEST);
  glClearDepth(0.25);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(0.75);
  ofClear(ofColor(0, 255, 0));
  EXPECT_EQ(readPixel(500, 400), (Rgba{0, 255, 0, 255}));
  GLfloat depth = 0;
  glReadPixels(500, 400, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_NEAR(depth, 0.75f, 1e-6);  // the depth was cleared too
  // 300 clamps to 255 and -1 clamps to 0.
  ofClear(300, -1, 128, 255);
  EXPECT_EQ(readPixel(3, 3), (Rgba{255, 0, 128, 255}));

  GLfloat clearAfter[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearAfter);
  // A bytewise comparison catches even a rounding change in the stored clear colour.
  EXPECT_EQ(std::memcmp(clearBefore, clearAfter, sizeof clearAfter), 0);
  glClearDepth(1.0);
  glDisable(GL_DEPTH_TEST);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  ofBackground(0, 0, 0);
}

TEST(Canvas, PixelProjectionPutsScreenCoordinatesOnPixels) {
  beginFrame();
  ofSetColor(255, 255, 255);
  ofFill();
  // A 1 x 1 rectangle at (x, y) covers exactly the pixel (x, y).
  const int points[][2] = {{0, 0}, {1023, 767}, {512, 384}, {1023, 0}, {0, 767}};
  for (auto& p : points) ofRect(static_cast<float>(p[0]), static_cast<float>(p[1]), 1, 1);
  for (auto& p : points) {
    EXPECT_EQ(readPixel(p[0], p[1]), (Rgba{255, 255, 255, 255})) << p[0] << "," << p[1];
    // A 3 x 3 block centred on the point must hold exactly one lit pixel. A half-pixel offset that
    // also lit a neighbour would raise the count.
    EXPECT_EQ(countLit(p[0] - 1, p[1] - 1, 3, 3), 1) << "only that pixel: " << p[0] << "," << p[1];
  }

  // Setting up the projection must leave later matrix calls acting on the modelview matrix.
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST(Canvas, PixelProjectionDiscardsTheLastFramesTransform) {
  beginFrame();
  // Without a reset, this translation would move the rectangle to (105, 105).
  glTranslatef(100, 100, 0);  // left over from a previous draw
  ofSetupScreen();
  ofSetColor(255, 255, 255);
  ofRect(5, 5, 1, 1);
  EXPECT_EQ(readPixel(5, 5), (Rgba{255, 255, 255, 255}));
}

// A window the size of a minimised one.
class EmptyWindow : public ofAppBaseWindow {
 public:
  // The height is 0, so the aspect ratio is undefined.
  ofPoint getWindowSize() override { return ofPoint(1024, 0); }
};

// With a zero height, the projection must stay exactly as it was and hold only finite values,
// rather than the infinities or NaNs a division by zero would give.
TEST(Canvas, AZeroSizedWindowKeepsTheLastProjection) {
  beginFrame();
  GLfloat before[16], after[16];
  glGetFloatv(GL_PROJECTION_MATRIX, before);
  EmptyWindow empty;
  ofSetupOpenGL(&empty, 1024, 0, OF_SCREEN_WINDOW);
  ofSetupScreen();
  attachGlutWindow();
  glGetFloatv(GL_PROJECTION_MATRIX, after);
  EXPECT_EQ(0, std::memcmp(before, after, sizeof before));
  for (float v : after) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
