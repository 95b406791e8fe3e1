// Triangles, ellipses, arcs, curves and tessellated polygons in the real
// context, read back as pixels and as what GL assembled; and the calls out of
// order or with bad numbers, each one log line and no GL error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace {

// Any non-zero colour channel counts as lit. OR-ing the three bytes tests all of them at once.
bool lit(int x, int y) {
  const Rgba p = readPixel(x, y);
  return (p.r | p.g | p.b) != 0;
}

double rad(double degrees) { return degrees * PI / 180.0; }

// TearDown restores fill, smoothing and a circle resolution of 22, so a test that changes them
// cannot shift another test's side counts.
class Shapes : public ::testing::Test {
 protected:
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
    ofFill();
  }
  void TearDown() override {
    ofFill();
    ofDisableSmoothing();
    ofSetCircleResolution(22);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
};

// A star of @p points tips around (cx, cy), as one concave contour.
void starContour(float cx, float cy, float outer, float inner, int points) {
  // Emits 2 * points vertices alternating between the outer and inner radius. The angle step is
  // 180 / points degrees, starting at -90; with 5 points that is 36 degrees per vertex.
  for (int i = 0; i < points * 2; i++) {
    const double a = rad(-90 + 180.0 * i / points);
    const double r = i % 2 == 0 ? outer : inner;
    ofVertex(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)));
  }
}

TEST_F(Shapes, ConcaveStarFillsItsTipsAndLeavesItsNotches) {
  ofBeginShape();
  starContour(300, 300, 150, 60, 5);
  ofEndShape(true);
  EXPECT_TRUE(lit(300, 300));
  for (int i = 0; i < 5; i++) {
    // Tips sit at multiples of 72 degrees from -90, and notches halfway between them.
    const double tip = rad(-90 + 72 * i), notch = rad(-90 + 36 + 72 * i);
    // 140 is inside the outer radius of 150. 100 in a notch direction is beyond the inner radius
    // of 60, so it lies outside the star.
    EXPECT_TRUE(lit(300 + static_cast<int>(140 * std::cos(tip)),
                    300 + static_cast<int>(140 * std::sin(tip))))
        << "tip " << i;
    // A fan from the first vertex (GL_POLYGON's way) would fill these.
    EXPECT_FALSE(lit(300 + static_cast<int>(100 * std::cos(notch)),
                     300 + static_cast<int>(100 * std::sin(notch))))
        << "notch " << i;
  }
  // Ten triangles of the star: 5 * R * r * sin 36 = 26450 pixels.
  EXPECT_NEAR(countLit(140, 140, 320, 320), 26450, 300);
}

TEST_F(Shapes, SelfIntersectingPentagramLeavesItsCentreEmpty) {
  // Drawn in one stroke, the pentagram winds twice round its centre: the odd
  // rule leaves that pentagon out and fills the five tips.
  ofBeginShape();
  // Stepping 144 degrees visits every second tip of a pentagon, so five vertices make the
  // self-crossing star.
  for (int i = 0; i < 5; i++) {
    const double a = rad(-90 + 144 * i);
    ofVertex(static_cast<float>(300 + 150 * std::cos(a)),
             static_cast<float>(300 + 150 * std::sin(a)));
  }
  ofEndShape();
  EXPECT_FALSE(lit(300, 300));
  EXPECT_TRUE(lit(300, 170)) << "top tip";
  // The five tips alone must still light a fair area.
  EXPECT_GT(countLit(140, 140, 320, 320), 5000);
}

TEST_F(Shapes, FurtherContoursCutHolesWhicheverWayTheyRun) {
  for (bool reversed : {false, true}) {
    beginFrame();
    ofPushMatrix();
    ofTranslate(100, 100);  // polygons follow the transform
    ofBeginShape();
    ofVertex(0, 0);
    ofVertex(200, 0);
    ofVertex(200, 200);
    ofVertex(0, 200);
    ofNextContour();
    const float hole[4][2] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    for (int i = 0; i < 4; i++) {
      // With reversed set, the hole's corners are given in the opposite order: 3, 2, 1, 0.
      const auto& p = hole[reversed ? 3 - i : i];
      ofVertex(p[0], p[1]);
    }
    ofEndShape(true);
    ofPopMatrix();
    EXPECT_EQ(countLit(150, 150, 100, 100), 0) << "hole, reversed " << reversed;
    // The ring is 200 * 200 - 100 * 100 = 30000 pixels. After the translation, the hole covers
    // 150..249 on both axes.
    EXPECT_EQ(countLit(100, 100, 200, 200), 30000) << "ring, reversed " << reversed;
    // The whole 400 x 400 area also counts 30000, so nothing is drawn outside the ring.
    EXPECT_EQ(countLit(0, 0, 400, 400), 30000) << "nothing outside, reversed " << reversed;
  }
}

TEST_F(Shapes, OutlinedContoursAreLoopsOrStripsAsEnded) {
  ofNoFill();
  const auto square = [](float x) {
    ofVertex(x, 10);
    ofVertex(x + 40, 10);
    ofVertex(x + 40, 50);
    ofVertex(x, 50);
  };
  struct Case {
    bool firstClosed, lastClosed;
    int lines;
  } cases[] = {{true, true, 8}, {false, true, 7}, {true, false, 7}, {false, false, 6}};
  for (const Case& c : cases) {
    const Assembled a = assemble([&] {
      ofBeginShape();
      square(10);
      ofNextContour(c.firstClosed);
      square(100);
      ofEndShape(c.lastClosed);
    });
    EXPECT_EQ(a.lines, c.lines) << c.firstClosed << c.lastClosed;
    EXPECT_EQ(a.polygons, 0);
  }
}

TEST_F(Shapes, PieSliceLightsOnlyInsideItsAngleAndLooksRound) {
  struct Case {
    float start, end;
    double from, sweep;  // the expected slice, clockwise from +x
  } cases[] = {{0, 90, 0, 90}, {300, 60, 300, 120}, {-45, 45, 315, 90}, {200, 200 + 720, 0, 360}};
  const int cx = 400, cy = 380, r = 150;  // a 300-pixel pie
  for (const Case& c : cases) {
    beginFrame();
    ofArc(cx, cy, 2 * r, 2 * r, c.start, c.end);
    // A 2-pixel margin around the disc's bounding box catches anything drawn outside the radius.
    const std::vector<Rgba> px = readRect(cx - r - 2, cy - r - 2, 2 * r + 4, 2 * r + 4);
    int lit = 0, stray = 0;
    for (int y = 0; y < 2 * r + 4; y++)
      for (int x = 0; x < 2 * r + 4; x++) {
        if ((px[y * (2 * r + 4) + x].r) == 0) continue;
        lit++;
        // The centre of pixel (x, y), relative to the disc centre. The box starts r + 2 left of
        // and above the centre.
        const double dx = x + 0.5 - r - 2, dy = y + 0.5 - r - 2;
        double a = std::atan2(dy, dx) * 180.0 / PI - c.from;
        // atan2 gives -180..180, and subtracting up to 315 can reach -495. Adding 720 makes the
        // value positive before fmod, giving the angle past the slice start in the range [0, 360).
        a = std::fmod(a + 720.0, 360.0);
        const double d = std::hypot(dx, dy);
        // A pixel may straddle an edge of the slice by its half-diagonal.
        const double slack = 0.71 / std::max(d, 1.0) * 180.0 / PI;
        // Only partial slices have an outside angle, and pixels within 1 px of the centre are
        // exempt, since the slice's two edges meet there.
        if (c.sweep < 360 && a > c.sweep + slack && a < 360 - slack && d > 1.0) stray++;
        if (d > r + 0.71) stray++;
      }
    EXPECT_EQ(stray, 0) << c.start << ".." << c.end;
    // A full disc of radius 150 is about 70686 pixels; a quarter slice is about 17671. Both must
    // match to within 1%.
    EXPECT_NEAR(lit, PI * r * r * c.sweep / 360.0, PI * r * r * c.sweep / 360.0 * 0.01)
        << c.start << ".." << c.end;
    // Round: a pixel 1.5 pixels inside the rim is lit at every degree.
    for (int deg = 1; deg < c.sweep; deg++) {
      const double a = rad(c.from + deg);
      const int x = static_cast<int>(std::floor(cx + (r - 1.5) * std::cos(a)));
      const int y = static_cast<int>(std::floor(cy + (r - 1.5) * std::sin(a)));
      // Converts screen coordinates back to an index into the margin-padded readout.
      const Rgba p = px[(y - cy + r + 2) * (2 * r + 4) + (x - cx + r + 2)];
      EXPECT_NE(p.r, 0) << "rim at " << c.from + deg << " of " << c.start << ".." << c.end;
    }
  }
}

TEST_F(Shapes, OutlinedArcIsOpenAndEqualAnglesDrawNothing) {
  ofNoFill();
  ofArc(400, 380, 300, 300, 0, 90);
  // The centre region stays dark: no spokes run from the arc's ends to the centre.
  EXPECT_EQ(countLit(390, 370, 20, 20), 0) << "no spoke to the centre";
  // At angle 0, the arc passes x = 400 + 150 = 550, inside this 12-pixel strip.
  EXPECT_GT(countLit(540, 380, 12, 20), 0) << "the arc itself";
  const Assembled a = assemble([] { ofArc(400, 380, 300, 300, 0, 90); });
  EXPECT_GE(a.lines, 14) << "a quarter of at least 55 sides";
  EXPECT_EQ(a.polygons, 0);

  beginFrame();
  ofFill();
  // Equal start and end angles must draw nothing, not a full disc.
  ofArc(400, 380, 300, 300, 30, 30);
  EXPECT_EQ(countLit(240, 220, 320, 320), 0);
}

TEST_F(Shapes, EllipseSpansItsFullWidthAndHeight) {
  ofEllipse(300, 200, 200, 80);
  // Leftmost and rightmost lit pixels of the middle row, top and bottom of
  // the middle column.
  const auto firstLit = [](const std::vector<Rgba>& line) {
    for (size_t i = 0; i < line.size(); i++)
      if (line[i].r) return static_cast<int>(i);
    return -1;
  };
  const auto lastLit = [](const std::vector<Rgba>& line) {
    for (size_t i = line.size(); i-- > 0;)
      if (line[i].r) return static_cast<int>(i);
    return -1;
  };
  const std::vector<Rgba> row = readRect(0, 200, 600, 1), col = readRect(300, 0, 1, 400);
  // The row spans x = 200..399: 300 ± 100, with the right edge exclusive.
  EXPECT_NEAR(firstLit(row), 200, 1);
  EXPECT_NEAR(lastLit(row), 399, 1);
  // The column spans y = 160..239: 200 ± 40.
  EXPECT_NEAR(firstLit(col), 160, 1);
  EXPECT_NEAR(lastLit(col), 239, 1);
  // The area is π * 100 * 40 ≈ 12566 pixels, to within 1%.
  EXPECT_NEAR(countLit(190, 150, 220, 100), PI * 100 * 40, PI * 100 * 40 * 0.01);
}

TEST_F(Shapes, EllipseSidesGrowWithSizeAndNeverFallBelowTheResolution) {
  ofNoFill();
  const auto sides = [](float w, float h) {
    return assemble([&] { ofEllipse(400, 380, w, h); }).lines;
  };
  ofSetCircleResolution(22);
  // At radius 5 the resolution of 22 is the floor, and it is reached exactly.
  EXPECT_EQ(sides(10, 10), 22);
  EXPECT_GE(sides(300, 100), 55) << "0.25-pixel rule at radius 150";
  EXPECT_GT(sides(700, 700), sides(300, 300));
  ofSetCircleResolution(100);
  EXPECT_EQ(sides(10, 10), 100);

  // Scaled up, a small ellipse is a big one on screen and gets its sides.
  ofSetCircleResolution(22);
  const int big = sides(300, 300);
  ofPushMatrix();
  ofScale(10, 10);
  // Scaled by 10, an ellipse of 30 at (40, 38) covers the same screen area as one of 300 at (400,
  // 380), so it must get the same side count.
  EXPECT_EQ(assemble([] { ofEllipse(40, 38, 30, 30); }).lines, big);
  ofPopMatrix();
  // Back at unit scale, a radius of 15 falls to the resolution floor again.
  EXPECT_EQ(sides(30, 30), 22);
}

TEST_F(Shapes, TriangleFillsItsAreaOrOutlinesItsEdges) {
  ofTriangle(100, 100, 300, 100, 100, 300);
  // The right triangle's area is 200 * 200 / 2 = 20000.
  EXPECT_NEAR(countLit(90, 90, 220, 220), 20000, 200);
  EXPECT_TRUE(lit(110, 110));
  // The point (290, 290) lies beyond the hypotenuse x + y = 400.
  EXPECT_FALSE(lit(290, 290));
  ofNoFill();
  const Assembled a = assemble([] { ofTriangle(100, 100, 300, 100, 100, 300); });
  EXPECT_EQ(a.lines, 3);
  EXPECT_EQ(a.polygons, 0);
}

TEST_F(Shapes, CurvesRunBetweenTheirInnerPointsAsLines) {
  // Catmull-Rom over equally spaced points on a line is that line, from the
  // second point to the third only.
  ofCurve(0, 100.5f, 100, 100.5f, 200, 100.5f, 300, 100.5f);
  EXPECT_GE(countLit(100, 100, 100, 1), 99);
  // Nothing lies left of x = 98 or right of x = 201 in rows 95..104: the end points only steer the
  // curve.
  EXPECT_EQ(countLit(0, 95, 98, 10) + countLit(202, 95, 100, 10), 0);

  // The cubic's middle is at 1/8, 3/8, 3/8, 1/8 of its points: (200, 150).
  beginFrame();
  ofBezier(100, 300, 100, 100, 300, 100, 300, 300);
  EXPECT_GT(countLit(198, 148, 5, 5), 0);
  // The region between the curve and its chord stays dark, which a filled shape would light.
  EXPECT_EQ(countLit(150, 200, 100, 100), 0) << "a line, never filled";
  EXPECT_EQ(assemble([] { ofBezier(100, 300, 100, 100, 300, 100, 300, 300); }).polygons, 0);
}

TEST_F(Shapes, CurveAndBezierVerticesBendTheContour) {
  // Six curve points round a circle: the spline runs through the middle four
  // and leaves the first and last as handles.
  ofNoFill();
  ofBeginShape();
  for (int i = 0; i < 6; i++) {
    const double a = rad(60 * i);
    ofCurveVertex(static_cast<float>(300 + 100 * std::cos(a)),
                  static_cast<float>(300 + 100 * std::sin(a)));
  }
  ofEndShape();
  // The first point is at (400, 300). The spline starts only at the second point, so the first one
  // stays dark.
  EXPECT_EQ(countLit(395, 295, 10, 10), 0) << "the first point only steers";
  for (int i = 1; i <= 4; i++) {
    // The four middle points must each be touched within a 3 x 3 box.
    const int x = static_cast<int>(300 + 100 * std::cos(rad(60 * i)));
    const int y = static_cast<int>(300 + 100 * std::sin(rad(60 * i)));
    EXPECT_GT(countLit(x - 1, y - 1, 3, 3), 0) << "through point " << i;
  }

  // A bezier vertex continues from the contour's last point; filled, a
  // half-disc-like bulge below the chord.
  beginFrame();
  ofFill();
  ofBeginShape();
  ofVertex(100, 300);
  // The control points at y = 433 put the curve's lowest point at (300 + 3 * 433 * 2 + 300) / 8 ≈
  // 400, so (200, 360) lies inside the bulge.
  ofBezierVertex(100, 433, 300, 433, 300, 300);
  ofEndShape(true);
  EXPECT_TRUE(lit(200, 360));
  EXPECT_FALSE(lit(200, 290));
  EXPECT_GT(countLit(90, 290, 220, 120), 12000);
}

TEST_F(Shapes, SmoothingBracketsOutlinesAndCurvesOnly) {
  struct Case {
    const char* name;
    bool fill;
    std::function<void()> draw;
    bool bracketed;
  } cases[] = {
      {"outlined triangle", false, [] { ofTriangle(100, 100, 300, 100, 100, 200); }, true},
      {"outlined ellipse", false, [] { ofEllipse(200, 150, 100, 60); }, true},
      {"outlined arc", false, [] { ofArc(200, 150, 100, 60, 0, 200); }, true},
      {"curve, filled", true, [] { ofCurve(0, 0, 100, 100, 300, 120, 400, 0); }, true},
      {"bezier, filled", true, [] { ofBezier(100, 100, 150, 0, 250, 200, 300, 100); }, true},
      {"outlined polygon", false,
       [] {
         ofBeginShape();
         starContour(200, 150, 80, 30, 5);
         ofEndShape(true);
       },
       true},
      {"filled triangle", true, [] { ofTriangle(100, 100, 300, 100, 100, 200); }, false},
      {"filled ellipse", true, [] { ofEllipse(200, 150, 100, 60); }, false},
      {"filled polygon", true,
       [] {
         ofBeginShape();
         starContour(200, 150, 80, 30, 5);
         ofEndShape(true);
       },
       false},
  };
  for (const Case& c : cases) {
    beginFrame();
    // The hint is set to FASTEST first, so a call that brackets its drawing shows it by leaving
    // NICEST behind.
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
    ofEnableSmoothing();
    c.fill ? ofFill() : ofNoFill();
    c.draw();
    GLint hint = 0;
    glGetIntegerv(GL_LINE_SMOOTH_HINT, &hint);
    // Outlines and curves leave the NICEST hint behind, while filled shapes keep FASTEST. In every
    // case, line smoothing and blending are off again afterwards.
    EXPECT_EQ(hint, c.bracketed ? GL_NICEST : GL_FASTEST) << c.name;
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH)) << c.name;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.name;
    EXPECT_GT(countLit(50, 50, 350, 200), 0) << c.name;
  }
}

// ---- bad calls --------------------------------------------------------------

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Draws a 40 x 40 square from (x, 10) to (x + 40, 50), which is exactly 1600 pixels when filled.
void square40(float x) {
  ofVertex(x, 10);
  ofVertex(x + 40, 10);
  ofVertex(x + 40, 50);
  ofVertex(x, 50);
}

// The GL limit on the modelview stack depth, including the entry that is always present.
GLint maxModelviewDepth() {
  GLint d = 0;
  glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &d);
  return d;
}

TEST_F(Shapes, BadCallsLogOneLineAndLeaveNoGlErrorNorWrongPixels) {
  struct Case {
    const char* name;              // also what the line must name
    std::function<void()> before;  // not captured
    std::function<void()> call;    // captured: exactly one OF_ERROR line
    std::function<void()> after;   // not captured
    int expectLit;                 // pixels lit in 0..399 x 0..399 afterwards
  };
  const auto none = [] {};
  const Case cases[] = {
      {"ofPopMatrix", none, [] { ofPopMatrix(); }, none, 0},
      {"ofPushMatrix",
       [] {
         // The stack starts with one entry, so depth - 1 pushes fill it and the captured push is
         // the one that must be refused.
         for (int i = 1; i < maxModelviewDepth(); i++) ofPushMatrix();
       },
       [] { ofPushMatrix(); },
       [] {
         for (int i = 1; i < maxModelviewDepth(); i++) ofPopMatrix();
       },
       0},
      {"ofTranslate", none,
       [] {
         // The rectangle must still draw untransformed, giving 10 * 10 = 100 lit pixels: the bad
         // transform is skipped, not applied.
         ofTranslate(kNaN, 0);
         ofRect(10, 10, 10, 10);
       },
       none, 100},
      {"ofRotate", none,
       [] {
         ofRotate(kInf);
         ofRect(10, 10, 10, 10);
       },
       none, 100},
      {"ofRotate", none,
       [] {
         ofRotate(30, 0, 0, 0);
         ofRect(10, 10, 10, 10);
       },
       none, 100},
      {"ofScale", none,
       [] {
         ofScale(1, kNaN);
         ofRect(10, 10, 10, 10);
       },
       none, 100},
      {"ofPopStyle", none, [] { ofPopStyle(); }, none, 0},
      {"ofPushStyle",
       [] {
         // The test takes 32 pushes as filling the style stack, so the captured push is the one
         // that must be refused.
         for (int i = 0; i < 32; i++) ofPushStyle();
       },
       [] { ofPushStyle(); },
       [] {
         for (int i = 0; i < 32; i++) ofPopStyle();
       },
       0},
      {"ofTriangle", none, [] { ofTriangle(10, 10, kNaN, 10, 10, 100); }, none, 0},
      {"ofEllipse", none, [] { ofEllipse(100, 100, kInf, 10); }, none, 0},
      {"ofArc", none, [] { ofArc(100, 100, 50, 50, 0, kNaN); }, none, 0},
      {"ofCurve", none, [] { ofCurve(0, 0, 10, 10, kInf, 20, 30, 30); }, none, 0},
      {"ofBezier", none, [] { ofBezier(0, 0, 10, 10, 20, -kInf, 30, 30); }, none, 0},
      {"ofVertex", none, [] { ofVertex(10, 10); }, none, 0},
      {"ofCurveVertex", none, [] { ofCurveVertex(10, 10); }, none, 0},
      {"ofBezierVertex", none, [] { ofBezierVertex(1, 2, 3, 4, 5, 6); }, none, 0},
      {"ofNextContour", none, [] { ofNextContour(); }, none, 0},
      {"ofEndShape", none, [] { ofEndShape(); }, none, 0},
      {"ofEndShape", [] { ofBeginShape(); },
       [] {
         // An empty contour inside an empty shape: ending it must give one error and draw nothing.
         ofNextContour();
         ofEndShape(true);
       },
       none, 0},
      // The unfinished shape is dropped; the second one alone is drawn.
      {"ofBeginShape",
       [] {
         ofBeginShape();
         square40(10);
       },
       [] {
         ofBeginShape();
         square40(100);
         ofEndShape();
       },
       none, 1600},
      // A bad vertex is left out; the square's other corners still draw it.
      {"ofVertex",
       [] {
         ofBeginShape();
         square40(10);
       },
       [] {
         ofVertex(kNaN, 300);
         ofEndShape();
       },
       none, 1600},
      {"ofCurveVertex",
       [] {
         ofBeginShape();
         square40(10);
       },
       [] {
         ofCurveVertex(1, kInf);
         ofEndShape();
       },
       none, 1600},
      {"ofBezierVertex", [] { ofBeginShape(); },
       [] {
         ofBezierVertex(300, 300, 300, 0, 10, 10);  // no start: only (10, 10) is kept
         ofVertex(50, 10);
         ofVertex(50, 50);
         ofVertex(10, 50);
         ofEndShape();
       },
       none, 1600},
      {"ofEndShape",
       [] {
         ofBeginShape();
         // 2^20 = 1,048,576 vertices before capture, then 1000 more. ofEndShape must refuse the
         // shape with one line and draw nothing.
         for (int i = 0; i < (1 << 20); i++) ofVertex(static_cast<float>(i % 300), 10);
       },
       [] {
         for (int i = 0; i < 1000; i++) ofVertex(100, static_cast<float>(i % 300));
         ofEndShape();
       },
       none, 0},
  };
  for (const Case& c : cases) {
    beginFrame();
    c.before();
    // Only the call itself is captured, so pushes, pops and shape openings in before and after are
    // not counted.
    testing::internal::CaptureStdout();
    c.call();
    const std::string out = testing::internal::GetCapturedStdout();
    c.after();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.name << ": " << out;
    // rfind with a start position of 0 returns 0 only when the output begins with "OF_ERROR: ".
    EXPECT_EQ(out.rfind("OF_ERROR: ", 0), 0u) << c.name << ": " << out;
    EXPECT_NE(out.find(c.name), std::string::npos) << c.name << ": " << out;
    // Counts lit pixels after the call, so each bad call is checked for what it drew as well as
    // what it logged.
    EXPECT_EQ(countLit(0, 0, 400, 400), c.expectLit) << c.name;
  }
  // The stacks are balanced again: a push and a pop each still work.
  testing::internal::CaptureStdout();
  ofPushMatrix();
  ofPopMatrix();
  ofPushStyle();
  ofPopStyle();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
