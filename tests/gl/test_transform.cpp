// Transforms and the style stack in the real context: where transformed
// shapes land on screen, and the matrix and GL state read back after pops.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "gl_fixture.h"

namespace {

using Matrix = std::array<float, 16>;

Matrix modelview() {
  Matrix m;
  glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

bool lit(int x, int y) {
  const Rgba p = readPixel(x, y);
  return (p.r | p.g | p.b) != 0;
}

class Transforms : public ::testing::Test {
 protected:
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
    ofFill();
  }
  void TearDown() override {
    ofFill();
    ofSetRectMode(OF_RECTMODE_CORNER);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
};

TEST_F(Transforms, RotatedSquareHasItsCornersOnTheAxes) {
  // A 100-pixel square about (300, 300) turned 45 degrees: a diamond whose
  // corners lie 70.7 pixels out along the axes.
  ofTranslate(300, 300);
  ofRotate(45);
  ofRect(-50, -50, 100, 100);
  const int in = 67, out = 74;  // either side of the corner's 70.7
  for (const auto& d : {std::array<int, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    EXPECT_TRUE(lit(300 + d[0] * in, 300 + d[1] * in)) << d[0] << "," << d[1];
    EXPECT_FALSE(lit(300 + d[0] * out, 300 + d[1] * out)) << d[0] << "," << d[1];
  }
  // Where the unturned square had its corners, the diamond has none.
  EXPECT_FALSE(lit(345, 345));
  EXPECT_FALSE(lit(255, 255));
  // The diamond's area, |dx| + |dy| <= 70.7: 10000 pixels.
  EXPECT_NEAR(countLit(220, 220, 160, 160), 10000, 150);
}

TEST_F(Transforms, PositiveAnglesTurnClockwiseOnScreen) {
  // A thin bar along +x, turned 30 degrees: its far end goes down (y grows).
  ofTranslate(300, 300);
  ofRotate(30);
  ofRect(0, -2, 100, 4);
  const int ex = 300 + static_cast<int>(95 * std::cos(PI / 6)), ey = static_cast<int>(95 * 0.5);
  EXPECT_TRUE(lit(ex, 300 + ey));
  EXPECT_FALSE(lit(ex, 300 - ey));

  // The same about an explicit axis (0, 0, 1).
  beginFrame();
  ofTranslate(300, 300);
  ofRotate(30, 0, 0, 1);
  ofRect(0, -2, 100, 4);
  EXPECT_TRUE(lit(ex, 300 + ey));

  // Half a turn about y mirrors x.
  beginFrame();
  ofTranslate(300, 300);
  ofRotate(180, 0, 1, 0);
  ofRect(10, 10, 50, 50);
  EXPECT_EQ(countLit(240, 310, 50, 50), 2500);
  EXPECT_EQ(countLit(300, 300, 100, 100), 0);
}

TEST_F(Transforms, ScaleAndTranslateComposeLastCallFirst) {
  ofTranslate(100, 50);
  ofScale(2, 3);
  ofRect(10, 10, 10, 10);  // x 20..40, y 30..60, then moved by (100, 50)
  EXPECT_EQ(countLit(120, 80, 20, 30), 600);
  EXPECT_EQ(countLit(0, 0, 300, 200), 600);

  beginFrame();
  ofScale(-1, 1);  // mirrored onto negative x: off screen
  ofRect(10, 10, 10, 10);
  EXPECT_EQ(countLit(0, 0, 100, 100), 0);
}

TEST_F(Transforms, PopRestoresTheMatrixExactly) {
  const Matrix screen = modelview();
  ofPushMatrix();
  ofTranslate(12.5f, -3);
  ofRotate(33);
  ofPushMatrix();
  const Matrix inner = modelview();
  ofScale(0.7f, 4, 2);
  ofRotate(17, 1, 2, 3);
  EXPECT_NE(modelview(), inner);
  ofPopMatrix();
  EXPECT_EQ(modelview(), inner);
  ofPopMatrix();
  EXPECT_EQ(modelview(), screen);

  // Shapes drawn after the pop are where they would be without the push.
  ofPushMatrix();
  ofTranslate(500, 0);
  ofPopMatrix();
  ofRect(10, 10, 10, 10);
  EXPECT_EQ(countLit(10, 10, 10, 10), 100);
}

TEST_F(Transforms, TheStackFillsToGlsDepthAndEmptiesBack) {
  GLint maxDepth = 0, depth = 0;
  glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxDepth);
  const Matrix screen = modelview();
  for (int i = 1; i < maxDepth; i++) {
    ofPushMatrix();
    ofTranslate(1, 0);
  }
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, maxDepth);
  for (int i = 1; i < maxDepth; i++) ofPopMatrix();
  EXPECT_EQ(modelview(), screen);
}

TEST_F(Transforms, MatrixAndStyleStacksAreIndependent) {
  ofSetColor(10, 20, 30);
  const Matrix screen = modelview();
  ofPushStyle();
  ofTranslate(40, 0);
  ofSetColor(200, 100, 0);
  ofPopStyle();
  EXPECT_NE(modelview(), screen) << "ofPopStyle left the transform alone";
  EXPECT_EQ(ofGetStyle().color.r, 10.0f);

  ofPushMatrix();
  ofSetColor(1, 2, 3);
  ofPopMatrix();
  EXPECT_EQ(ofGetStyle().color.r, 1.0f) << "ofPopMatrix left the style alone";
}

class StyleStack : public Transforms {
 protected:
  void TearDown() override {
    ofSetLineWidth(1);
    ofDisableSmoothing();
    ofDisableAlphaBlending();
    ofSetCircleResolution(22);
    Transforms::TearDown();
  }
};

struct GlStyle {
  std::array<float, 4> color;
  float lineWidth;
  bool blend;
  GLint blendSrc, blendDst;
  bool operator==(const GlStyle& o) const {
    return color == o.color && lineWidth == o.lineWidth && blend == o.blend &&
           blendSrc == o.blendSrc && blendDst == o.blendDst;
  }
};

GlStyle glStyle() {
  GlStyle s{};
  glGetFloatv(GL_CURRENT_COLOR, s.color.data());
  glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
  s.blend = glIsEnabled(GL_BLEND);
  glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
  glGetIntegerv(GL_BLEND_DST, &s.blendDst);
  return s;
}

void expectSameStyle(const ofStyle& a, const ofStyle& b, const char* when) {
  EXPECT_EQ(a.color.r, b.color.r) << when;
  EXPECT_EQ(a.color.g, b.color.g) << when;
  EXPECT_EQ(a.color.b, b.color.b) << when;
  EXPECT_EQ(a.color.a, b.color.a) << when;
  EXPECT_EQ(a.bFill, b.bFill) << when;
  EXPECT_EQ(a.lineWidth, b.lineWidth) << when;
  EXPECT_EQ(a.blending, b.blending) << when;
  EXPECT_EQ(a.smoothing, b.smoothing) << when;
  EXPECT_EQ(a.rectMode, b.rectMode) << when;
  EXPECT_EQ(a.circleResolution, b.circleResolution) << when;
  EXPECT_EQ(a.polyMode, b.polyMode) << when;
}

TEST_F(StyleStack, PopRestoresEveryFieldAndTheGlStateBehindIt) {
  // Two styles that differ in every field, the outer one saved twice deep.
  const auto styleA = [] {
    ofSetColor(ofColor(10.25f, 20, 30.5f, 40));  // fractions come back too
    ofNoFill();
    ofSetLineWidth(3);
    ofEnableAlphaBlending();
    ofEnableSmoothing();
    ofSetRectMode(OF_RECTMODE_CENTER);
    ofSetCircleResolution(12);
  };
  const auto styleB = [] {
    ofSetColor(255, 128, 1, 255);
    ofFill();
    ofSetLineWidth(1);
    ofDisableAlphaBlending();
    ofDisableSmoothing();
    ofSetRectMode(OF_RECTMODE_CORNER);
    ofSetCircleResolution(40);
  };
  styleA();
  const ofStyle a = ofGetStyle();
  const GlStyle glA = glStyle();
  ofPushStyle();
  styleB();
  const ofStyle b = ofGetStyle();
  const GlStyle glB = glStyle();
  ofPushStyle();
  styleA();
  ofPopStyle();
  expectSameStyle(ofGetStyle(), b, "first pop");
  EXPECT_TRUE(glStyle() == glB) << "first pop";
  ofPopStyle();
  expectSameStyle(ofGetStyle(), a, "second pop");
  EXPECT_TRUE(glStyle() == glA) << "second pop";

  // The restored resolution is the circle table's, not only the record's.
  EXPECT_EQ(assemble([] { ofCircle(200, 200, 50); }).lines, 12);
  // And the restored rect mode and fill: a centred outline.
  ofDisableSmoothing();
  ofSetColor(255, 255, 255);
  ofRect(200, 200, 40, 40);
  EXPECT_EQ(countLit(182, 182, 36, 36), 0) << "outlined, not filled";
  EXPECT_GT(countLit(178, 178, 44, 44), 100) << "centred on (200, 200)";
}

}  // namespace
