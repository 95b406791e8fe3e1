// Lines, rectangles and circles in the real context: coverage read back
// with glReadPixels, vertex data through the GL vertex pointer, and the
// primitives GL assembled through feedback mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace {

// Lit pixels of a screen rectangle, addressed in screen coordinates.
class LitMask {
 public:
  // Reads the whole rectangle once when constructed, so at() answers from that snapshot; at()
  // takes screen coordinates and subtracts the origin, so x must lie in [x, x + w) and y in [y, y
  // + h).
  LitMask(int x, int y, int w, int h) : x_(x), y_(y), w_(w), px_(readRect(x, y, w, h)) {}
  bool at(int x, int y) const {
    // Row-major index from the mask's origin: for a mask at (9, 19) with width 32, pixel (10, 20)
    // is element 1 * 32 + 1 = 33.
    const Rgba& p = px_[(y - y_) * w_ + (x - x_)];
    // Alpha is not looked at; a pixel counts as lit when any colour channel is nonzero.
    return (p.r | p.g | p.b) != 0;
  }

 private:
  int x_, y_, w_;
  std::vector<Rgba> px_;
};

// Lit pixels of one column (or row) inside [from, to].
int litInColumn(int x, int from, int to) { return countLit(x, from, 1, to - from + 1); }
// Both bounds are inclusive, so 390..410 scans 21 pixels.
int litInRow(int y, int from, int to) { return countLit(from, y, to - from + 1, 1); }

class Primitives : public ::testing::Test {
 protected:
  // Every test starts from a fresh frame with white as the colour, so anything drawn reads back
  // with nonzero channels.
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
  }
  // Resets the fill mode, line width, smoothing, blending and colour that tests change, so no test
  // inherits another's style.
  void TearDown() override {
    ofFill();
    ofSetLineWidth(1);
    ofDisableSmoothing();
    ofDisableAlphaBlending();
    ofSetColor(255, 255, 255);
  }
};

TEST_F(Primitives, FilledRectCoversExactlyItsPixels) {
  ofRect(10, 20, 30, 40);
  // 30 x 40 = 1200; the same count over the larger 60 x 80 window shows that nothing outside the
  // rect is lit.
  EXPECT_EQ(countLit(10, 20, 30, 40), 1200);
  EXPECT_EQ(countLit(0, 0, 60, 80), 1200) << "pixels lit outside x 10..39, y 20..59";

  const float* v = vertexArray();
  // Corners as x, y, x + w, y, x + w, y + h, x, y + h, with 40 = 10 + 30 and 60 = 20 + 40.
  EXPECT_EQ((std::array<float, 8>{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}),
            (std::array<float, 8>{10, 20, 40, 20, 40, 60, 10, 60}));
  const Assembled a = assemble([] { ofRect(10, 20, 30, 40); });
  // A fan of n vertices gives n - 2 triangles, here 4 - 2 = 2.
  EXPECT_EQ(a.polygons, 2) << "a fan of 4 vertices";
  EXPECT_EQ(a.lines, 0);
}

TEST_F(Primitives, NegativeSizesMirrorTheRect) {
  // The corner 40 - 30 = 10, 60 - 40 = 20 gives the same pixels as ofRect(10, 20, 30, 40).
  ofRect(40, 60, -30, -40);
  EXPECT_EQ(countLit(10, 20, 30, 40), 1200);
  EXPECT_EQ(countLit(0, 0, 60, 80), 1200);
}

TEST_F(Primitives, OutlinedRectLightsOnlyItsBorder) {
  ofNoFill();
  ofRect(10, 20, 30, 40);
  // Each edge runs along a pixel boundary, so the line rule may put it on
  // either neighbouring row or column; corners are left to that rule too.
  EXPECT_EQ(countLit(11, 21, 28, 38), 0) << "interior";
  // The band 9..40 by 19..60 reaches one pixel either side of each edge; equal counts mean nothing
  // is lit beyond it.
  EXPECT_EQ(countLit(0, 0, 60, 80), countLit(9, 19, 32, 42)) << "lit beyond the border band";
  const LitMask m(9, 19, 32, 42);
  // The loops stop short of the corners (x 12..37, y 22..57), since corner pixels are left to the
  // line rule.
  for (int x = 12; x <= 37; x++) {
    EXPECT_TRUE(m.at(x, 19) || m.at(x, 20)) << "top edge at x " << x;
    EXPECT_TRUE(m.at(x, 59) || m.at(x, 60)) << "bottom edge at x " << x;
  }
  for (int y = 22; y <= 57; y++) {
    EXPECT_TRUE(m.at(9, y) || m.at(10, y)) << "left edge at y " << y;
    EXPECT_TRUE(m.at(39, y) || m.at(40, y)) << "right edge at y " << y;
  }

  const Assembled a = assemble([] { ofRect(10, 20, 30, 40); });
  // A closed loop of 4 vertices gives 4 segments; zero polygons shows the outline is not also
  // filled.
  EXPECT_EQ(a.lines, 4) << "a closed loop of 4 vertices";
  EXPECT_EQ(a.polygons, 0);
}

TEST_F(Primitives, LineWidthAppliesToLinesAndOutlinesOnly) {
  ofSetLineWidth(4);
  ofLine(100, 200, 300, 200);
  // Column 200 crosses the horizontal line once, so its lit count equals the line width.
  EXPECT_EQ(litInColumn(200, 190, 210), 4);
  EXPECT_EQ(countLit(200, 198, 1, 4), 4) << "centred on y 200";

  ofNoFill();
  ofRect(400, 100, 200, 100);
  // Column 500 crosses the top edge at y 100, and row 150 crosses the left edge at x 400.
  EXPECT_EQ(litInColumn(500, 90, 110), 4) << "top edge";
  EXPECT_EQ(litInRow(150, 390, 410), 4) << "left edge";

  ofCircle(700, 400, 50);  // near its rightmost point the outline is almost vertical
  // The rightmost point is at x 750; row 403 lies 3 pixels below the centre, where a horizontal
  // scan crosses the near-vertical outline across its full width of 4.
  EXPECT_EQ(litInRow(403, 730, 770), 4);

  ofFill();
  ofRect(10, 20, 30, 40);
  EXPECT_EQ(countLit(0, 0, 60, 80), 1200) << "a filled rect ignores the line width";

  // A fresh frame, so the earlier width-4 line is not counted again.
  beginFrame();
  ofSetLineWidth(1);
  ofLine(100, 200, 300, 200);
  EXPECT_EQ(litInColumn(200, 190, 210), 1);
}

TEST_F(Primitives, LineDrawsFromItsOwnArray) {
  // Half-pixel coordinates put the line on pixel centres, so x 100.5 to 200.5 lights 100 pixels,
  // all in row 300.
  ofLine(100.5f, 300.5f, 200.5f, 300.5f);
  const float* v = vertexArray();
  EXPECT_EQ((std::array<float, 4>{v[0], v[1], v[2], v[3]}),
            (std::array<float, 4>{100.5f, 300.5f, 200.5f, 300.5f}));
  EXPECT_EQ(litInRow(300, 90, 210), 100);
  // The window spans x 90..219 and y 290..309, so an equal count of 100 means nothing is lit off
  // that row.
  EXPECT_EQ(countLit(90, 290, 130, 20), 100);

  ofNoFill();  // a line ignores the fill mode
  const Assembled a = assemble([] { ofLine(1, 2, 3, 4); });
  EXPECT_EQ(a.lines, 1);
  EXPECT_EQ(a.polygons, 0);
}

TEST_F(Primitives, EveryPrimitiveLeavesTheVertexArrayEnabled) {
  const std::pair<const char*, std::function<void()>> draws[] = {
      {"line", [] { ofLine(1, 2, 3, 4); }},
      {"filled rect",
       [] {
         ofFill();
         ofRect(1, 2, 3, 4);
       }},
      {"outlined rect",
       [] {
         ofNoFill();
         ofRect(1, 2, 3, 4);
       }},
      {"filled circle",
       [] {
         ofFill();
         ofCircle(50, 50, 5);
       }},
      {"outlined circle",
       [] {
         ofNoFill();
         ofCircle(50, 50, 5);
       }},
  };
  for (const auto& d : draws) {
    // Disabling before each draw makes every primitive show that it enables the array itself
    // rather than inheriting it from the previous draw.
    glDisableClientState(GL_VERTEX_ARRAY);
    d.second();
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY)) << d.first;
  }
}

TEST_F(Primitives, CircleTableAccumulatesItsAngleInSinglePrecision) {
  ofSetCircleResolution(22);
  // A unit radius at the origin makes each vertex equal its table entry: v[2], v[3] are cos and
  // sin of 2π/22.
  ofCircle(0, 0, 1);  // the scaled points are the table itself
  const float* v = vertexArray();
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_FLOAT_EQ(v[2], 0.95949298f);
  EXPECT_FLOAT_EQ(v[3], 0.28173256f);
  // i * step would give sin 1.5e-7 here; summing the float step gives 3.9e-7.
  EXPECT_EQ(v[22], -1.0f);
  // v[22], v[23] are point 11, at angle π.
  EXPECT_FLOAT_EQ(v[23], 3.89414367e-07f);

  ofCircle(100, 100, 3);
  v = vertexArray();
  // Scaled and offset: 100 + 3 * 0.95949298 = 102.87848 and 100 + 3 * 0.28173256 = 100.8452.
  EXPECT_EQ(v[0], 103.0f);
  EXPECT_EQ(v[1], 100.0f);
  EXPECT_FLOAT_EQ(v[2], 102.87848f);
  EXPECT_FLOAT_EQ(v[3], 100.8452f);
}

TEST_F(Primitives, CircleResolutionIsClampedAndSmallValuesIgnored) {
  const auto outlineSegments = [] {
    ofNoFill();
    return assemble([] { ofCircle(300, 300, 200); }).lines;
  };
  // Above 1024 the value is clamped to 1024, and 1, 0 and -7 are ignored, leaving that 1024 in
  // place, while 1023 is taken as given.
  ofSetCircleResolution(5000);
  EXPECT_EQ(outlineSegments(), 1024);
  EXPECT_EQ(ofGetStyle().circleResolution, 1024);
  for (int res : {1, 0, -7}) {
    ofSetCircleResolution(res);
    EXPECT_EQ(outlineSegments(), 1024) << "res " << res;
    EXPECT_EQ(ofGetStyle().circleResolution, 1024) << "res " << res;
  }
  ofSetCircleResolution(1023);
  EXPECT_EQ(outlineSegments(), 1023);

  ofSetCircleResolution(22);
  EXPECT_EQ(outlineSegments(), 22);
  ofFill();
  // An outline of 22 segments is a closed loop of 22 vertices; filled, the same 22 vertices as a
  // fan give 22 - 2 = 20 triangles.
  EXPECT_EQ(assemble([] { ofCircle(300, 300, 200); }).polygons, 20) << "a fan of 22 vertices";
}

TEST_F(Primitives, FilledCircleCoversItsDisc) {
  ofSetCircleResolution(22);
  ofCircle(300, 300, 50);
  EXPECT_EQ(readPixel(300, 300), (Rgba{255, 255, 255, 255}));
  // x 347 is 3 pixels inside the rightmost point, x 350.
  EXPECT_EQ(readPixel(347, 300), (Rgba{255, 255, 255, 255}));
  // Rows 0..248 lie above the disc's top at y 250, and rows 351..450 lie below its bottom.
  EXPECT_EQ(countLit(0, 0, 600, 249), 0);
  EXPECT_EQ(countLit(0, 351, 600, 100), 0);
  // A 22-gon of radius 50 covers a little less than the disc (7854).
  const int area = countLit(240, 240, 120, 120);
  EXPECT_GT(area, 7650);
  EXPECT_LT(area, 7854);
}

// The smoothing bracket is seen through what it leaves behind: the line
// smoothing hint, which no attribute group restores, and the blending of a
// half-transparent colour even with alpha blending off.
TEST_F(Primitives, SmoothingBracketsLinesAndOutlinesOnly) {
  // Saved so the test can put the caller's hint back once all cases have run.
  GLint initialHint = 0;
  glGetIntegerv(GL_LINE_SMOOTH_HINT, &initialHint);
  struct Case {
    const char* name;
    bool smoothing;
    int fill;
    std::function<void()> draw;
    bool bracketed;
  } cases[] = {
      {"line, filled", true, OF_FILLED, [] { ofLine(100, 100.5f, 300, 100.5f); }, true},
      {"line, outlined", true, OF_OUTLINE, [] { ofLine(100, 100.5f, 300, 100.5f); }, true},
      {"outlined rect", true, OF_OUTLINE, [] { ofRect(100.5f, 100.5f, 200, 100); }, true},
      {"outlined circle", true, OF_OUTLINE, [] { ofCircle(200, 150, 40); }, true},
      {"filled rect", true, OF_FILLED, [] { ofRect(100, 100, 200, 100); }, false},
      {"filled circle", true, OF_FILLED, [] { ofCircle(200, 150, 40); }, false},
      {"line, flag clear", false, OF_FILLED, [] { ofLine(100, 100.5f, 300, 100.5f); }, false},
      {"outlined rect, flag clear", false, OF_OUTLINE, [] { ofRect(100.5f, 100.5f, 200, 100); },
       false},
  };
  for (const Case& c : cases) {
    beginFrame();
    // Reset to GL_FASTEST each time, so a GL_NICEST reading can only come from this case's draw.
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
    c.smoothing ? ofEnableSmoothing() : ofDisableSmoothing();
    c.fill == OF_FILLED ? ofFill() : ofNoFill();
    // Alpha 128 blended over black gives about 128 in red, while opaque gives 255; the bound of
    // 129 leaves room for rounding.
    ofSetColor(255, 255, 255, 128);
    c.draw();

    GLint hint = 0;
    glGetIntegerv(GL_LINE_SMOOTH_HINT, &hint);
    EXPECT_EQ(hint, c.bracketed ? GL_NICEST : GL_FASTEST) << c.name;
    // Blending and line smoothing must be off again after the draw, whatever the case.
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.name;
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH)) << c.name;

    int brightest = 0, lit = 0;
    for (const Rgba& p : readRect(50, 50, 300, 200)) {
      brightest = std::max<int>(brightest, p.r);
      // Pixels with nonzero red are counted so the test can check that the draw actually landed
      // inside the 300 x 200 window.
      lit += p.r != 0;
    }
    EXPECT_GT(lit, 0) << c.name;
    if (c.bracketed)
      EXPECT_LE(brightest, 129) << c.name << ": blended by its alpha";
    else
      EXPECT_EQ(brightest, 255) << c.name << ": drawn opaque";
  }
  glHint(GL_LINE_SMOOTH_HINT, initialHint);
}

TEST_F(Primitives, SmoothingBracketRestoresTheCallersBlending) {
  ofEnableSmoothing();
  ofNoFill();

  ofDisableAlphaBlending();
  ofLine(10, 10, 100, 50);
  ofRect(10, 10, 100, 50);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  ofEnableAlphaBlending();
  // A function the caller chose must survive the smoothing bracket unchanged.
  glBlendFunc(GL_ONE, GL_ONE);  // the caller's own function
  ofLine(10, 10, 100, 50);
  ofCircle(50, 50, 20);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_ONE);
  EXPECT_EQ(dst, GL_ONE);
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

}  // namespace
