// ofPath as a value: outlines and fills by every winding rule, the shape
// helpers, its own transforms, boolean operations, text outlines, and bad
// input. The tessellator and FreeType need no window.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ofMain.h"

namespace {

std::string captured(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// The area the fill covers: its triangles' areas added up.
double filledArea(const ofPath& p) {
  // Reads the tessellation as consecutive vertex triples, one triangle each. Half the absolute
  // cross product is a triangle's area; for example, (0,0), (10,0), (0,10) gives |10·10 − 0·0| / 2
  // = 50.
  const ofMesh& m = p.getTessellation();
  double sum = 0;
  for (size_t i = 0; i + 2 < m.getNumVertices(); i += 3) {
    const ofPoint a = m.getVertex(i), b = m.getVertex(i + 1), c = m.getVertex(i + 2);
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

// A square sub-path, counter-clockwise in y-up terms unless reversed.
void square(ofPath& p, float x, float y, float side, bool reversed = false) {
  // The reversed branch traces (x,y), (x,y+side), (x+side,y+side), (x+side,y), which the tests
  // treat as the opposite direction to rectangle's.
  if (!reversed) {
    p.rectangle(x, y, side, side);
    return;
  }
  p.moveTo(x, y);
  p.lineTo(x, y + side);
  p.lineTo(x + side, y + side);
  p.lineTo(x + side, y);
  p.close();
}

TEST(PathFill, EveryWindingRuleOnNestedSquares) {
  // Outer 100x100, inner 50x50: the ring winds once, the middle twice, the
  // same way or (reversed) the other way.
  struct Case {
    ofPolyWindingMode mode;
    bool reversed;
    double area;
  };
  // Wound the same way, the ring winds once and the middle twice. ODD fills only the ring (10000 −
  // 2500 = 7500), NONZERO and POSITIVE fill everything (10000), NEGATIVE fills nothing, and
  // ABS_GEQ_TWO fills only the middle (2500). Reversed, the windings are −1 and −2, so POSITIVE
  // and NEGATIVE trade results.
  const Case cases[] = {
      {OF_POLY_WINDING_ODD, false, 7500},         {OF_POLY_WINDING_NONZERO, false, 10000},
      {OF_POLY_WINDING_POSITIVE, false, 10000},   {OF_POLY_WINDING_NEGATIVE, false, 0},
      {OF_POLY_WINDING_ABS_GEQ_TWO, false, 2500}, {OF_POLY_WINDING_POSITIVE, true, 0},
      {OF_POLY_WINDING_NEGATIVE, true, 10000},    {OF_POLY_WINDING_ABS_GEQ_TWO, true, 2500},
  };
  for (const Case& c : cases) {
    ofPath p;
    square(p, 0, 0, 100, c.reversed);
    square(p, 25, 25, 50, c.reversed);
    p.setPolyWindingMode(c.mode);
    EXPECT_NEAR(filledArea(p), c.area, 0.5) << "mode " << c.mode << " reversed " << c.reversed;
  }
}

// The backward inner square cancels the outer one: the middle winds 1 + (−1) = 0, so NONZERO
// leaves a hole, and 10000 − 2500 = 7500.
TEST(PathFill, AHoleWoundBackwardsUnderNonZero) {
  ofPath p;
  square(p, 0, 0, 100);
  square(p, 25, 25, 50, true);
  p.setPolyWindingMode(OF_POLY_WINDING_NONZERO);
  EXPECT_NEAR(filledArea(p), 7500, 0.5);
}

TEST(PathFill, ChangesReachTheCachedOutlineAndFill) {
  ofPath p;
  square(p, 0, 0, 10);
  EXPECT_NEAR(filledArea(p), 100, 1e-3);
  // After the closed square, the area becomes 100 + 10·20 = 300.
  p.lineTo(50, 50);  // a new open sub-path of one point: no area
  p.rectangle(100, 100, 10, 20);
  EXPECT_NEAR(filledArea(p), 300, 1e-3);
  p.translate(5, 0);
  // translate moves the first outline point from x 0 to 5. scale(2, 1) doubles x, so the area goes
  // from 300 to 600, showing that each change rebuilds the cached outline and fill.
  EXPECT_FLOAT_EQ(p.getOutline()[0][0].x, 5);
  p.scale(2, 1);
  EXPECT_NEAR(filledArea(p), 600, 1e-3);
  p.clear();
  EXPECT_TRUE(p.isEmpty());
  EXPECT_EQ(p.getTessellation().getNumVertices(), 0u);
}

TEST(PathShapes, AreasAndClosedSubPaths) {
  struct Case {
    const char* name;
    std::function<void(ofPath&)> add;
    double area, tolerance;
  };
  // A 64-segment polygon falls slightly short of πr², hence the 2% tolerance. Each rounded corner
  // removes (4 − π)r²/4, so r = 10 removes (4 − π)·100. A radius of 99 is expected to act as 30,
  // half of the 60 height, which removes (4 − π)·900.
  const Case cases[] = {
      {"rectangle", [](ofPath& p) { p.rectangle(10, 10, 30, 20); }, 600, 1e-3},
      {"circle", [](ofPath& p) { p.circle(50, 50, 40); }, PI * 1600, 1600 * 0.02},
      {"ellipse", [](ofPath& p) { p.ellipse(50, 50, 80, 40); }, PI * 40 * 20, 800 * 0.02},
      {"roundedRectangle", [](ofPath& p) { p.roundedRectangle(0, 0, 100, 60, 10); },
       6000 - (4 - PI) * 100, 3},
      {"roundedRectangle, radius past half",
       [](ofPath& p) { p.roundedRectangle(0, 0, 100, 60, 99); }, 6000 - (4 - PI) * 900, 20},
  };
  for (const Case& c : cases) {
    ofPath p;
    p.setCurveResolution(64);
    c.add(p);
    ASSERT_EQ(p.getNumSubPaths(), 1u) << c.name;
    EXPECT_TRUE(p.getOutline()[0].isClosed()) << c.name;
    EXPECT_NEAR(filledArea(p), c.area, c.tolerance) << c.name;
  }
  // Shapes never join the path before them.
  ofPath two;
  // A shape added after an open sub-path starts its own sub-path, giving two.
  two.moveTo(0, 0);
  two.lineTo(5, 5);
  two.circle(50, 50, 5);
  EXPECT_EQ(two.getNumSubPaths(), 2u);
}

TEST(PathShapes, CommandsMakeSubPaths) {
  ofPath p;
  p.moveTo(0, 0);
  p.bezierTo(10, 0, 20, 10, 20, 20);
  p.quadBezierTo(20, 30, 10, 30);
  p.close();
  // close ends the first sub-path, so the arc starts the second. newSubPath then begins a third
  // that holds one point.
  p.arc(100, 100, 10, 10, 0, 180);  // the next sub-path: close started one
  p.newSubPath();
  p.lineTo(7, 7);
  const std::vector<ofPolyline>& out = p.getOutline();
  ASSERT_EQ(out.size(), 3u);
  // 1 + 20 + 20 is the start point plus 20 points for each curve at the default resolution of 20.
  // Point 40 is the quadratic's end point, (10, 30).
  EXPECT_EQ(out[0].size(), 1u + 20 + 20);
  EXPECT_FLOAT_EQ(out[0][40].x, 10);
  EXPECT_FLOAT_EQ(out[0][40].y, 30);
  EXPECT_TRUE(out[0].isClosed());
  // A 0° to 180° arc of radius 10 around (100, 100) starts at x 110, ends at x 90, and is left
  // open.
  EXPECT_NEAR(out[1][0].x, 110, 1e-4);
  EXPECT_NEAR(out[1][out[1].size() - 1].x, 90, 1e-4);
  EXPECT_FALSE(out[1].isClosed());
  EXPECT_EQ(out[2].size(), 1u);
}

TEST(PathTransforms, RotateTurnsPointsAndArcsClockwiseOnScreen) {
  ofPath p;
  p.moveTo(10, 0);
  p.lineTo(20, 0);
  p.ellipse(100, 0, 40, 20);  // 20 across, 10 down
  p.rotate(90);
  const std::vector<ofPolyline>& out = p.getOutline();
  // rotate(90) maps (10, 0) to (0, 10), which is clockwise when y points down on screen.
  EXPECT_NEAR(out[0][0].x, 0, 1e-4);
  EXPECT_NEAR(out[0][0].y, 10, 1e-4);
  // The ellipse turned: its centre at (0, 100), now 10 across and 20 down.
  const ofRectangle box = out[1].getBoundingBox();
  // The 40 × 20 ellipse centred at (100, 0) becomes a 20 × 40 shape centred at (0, 100), so curves
  // are turned as well as moved.
  EXPECT_NEAR(box.x + box.width / 2, 0, 1e-3);
  EXPECT_NEAR(box.y + box.height / 2, 100, 1e-3);
  EXPECT_NEAR(box.width, 20, 0.1);
  EXPECT_NEAR(box.height, 40, 0.1);
  // A circle scaled unevenly is an ellipse.
  ofPath c;
  c.setCurveResolution(200);
  c.circle(0, 0, 10);
  c.scale(3, 1);
  // A circle of radius 10 scaled by (3, 1) has semi-axes 30 and 10, so its area is π·30·10 = 300π.
  EXPECT_NEAR(filledArea(c), PI * 300, 3);
}

// Boolean results are read under the odd rule, so each result must carry OF_POLY_WINDING_ODD.
double unionArea(const ofPath& p) {
  // The odd rule reads a boolean's result right.
  EXPECT_EQ(p.getWindingMode(), OF_POLY_WINDING_ODD);
  return filledArea(p);
}

TEST(PathBooleans, TwoOverlappingSquares) {
  ofPath a, b;
  a.rectangle(0, 0, 100, 100);
  b.rectangle(50, 50, 100, 100);
  // Two 10000-area squares overlap in 50 × 50 = 2500. Union is 17500, intersection 2500,
  // difference 7500, and xor 17500 − 2500 = 15000.
  EXPECT_NEAR(unionArea(ofPathUnion(a, b)), 17500, 0.5);
  EXPECT_NEAR(unionArea(ofPathIntersection(a, b)), 2500, 0.5);
  EXPECT_NEAR(unionArea(ofPathDifference(a, b)), 7500, 0.5);
  EXPECT_NEAR(unionArea(ofPathXor(a, b)), 15000, 0.5);
}

TEST(PathBooleans, HolesAreKeptAndInputRulesRead) {
  ofPath big, small;
  big.rectangle(0, 0, 100, 100);
  small.rectangle(25, 25, 50, 50);
  // Taking the inner square out of the big one gives an outer contour and a hole, so 2 sub-paths
  // and an area of 7500.
  const ofPath ring = ofPathDifference(big, small);
  EXPECT_EQ(ring.getNumSubPaths(), 2u);
  EXPECT_NEAR(unionArea(ring), 7500, 0.5);
  // The ring's hole stays a hole through another operation, and the result
  // keeps the first shape's look.
  ofPath bar;
  bar.rectangle(0, 40, 100, 20);
  ring.getOutline();
  ofPath look = ring;
  look.setFillColor(ofColor(10, 20, 30));
  look.setStrokeWidth(3);
  const ofPath crossed = ofPathUnion(look, bar);
  // The 100 × 20 bar adds area only inside the hole, 50 × 20 = 1000, because the ring already
  // covers the rest of it. The fill colour and stroke width come from the first input.
  EXPECT_NEAR(unionArea(crossed), 7500 + 20 * 50, 0.5);
  EXPECT_EQ(crossed.getFillColor(), ofColor(10, 20, 30));
  EXPECT_FLOAT_EQ(crossed.getStrokeWidth(), 3);
  // An input filled by "two or more" counts only where it overlaps itself.
  ofPath twice;
  twice.rectangle(0, 0, 100, 100);
  twice.rectangle(50, 0, 100, 100);
  twice.setPolyWindingMode(OF_POLY_WINDING_ABS_GEQ_TWO);
  // Two 100 × 100 squares overlap on x 50..100. Under ABS_GEQ_TWO only that 50 × 100 overlap
  // counts, so a union with an empty path gives 5000.
  EXPECT_NEAR(unionArea(ofPathUnion(twice, ofPath())), 5000, 0.5);
}

TEST(PathBooleans, EmptyAndDegenerateInputs) {
  ofPath sq, empty, line, point;
  sq.rectangle(0, 0, 10, 10);
  line.moveTo(0, 0);
  line.lineTo(50, 50);
  point.moveTo(5, 5);
  // None of these may log anything. A line or a point adds and removes no area, so the square
  // keeps its 100, and an intersection with nothing is empty.
  const std::string log = captured([&] {
    EXPECT_NEAR(unionArea(ofPathUnion(sq, empty)), 100, 1e-3);
    EXPECT_TRUE(ofPathIntersection(sq, empty).isEmpty());
    EXPECT_TRUE(ofPathUnion(empty, empty).isEmpty());
    EXPECT_NEAR(unionArea(ofPathDifference(sq, line)), 100, 1e-3);
    EXPECT_TRUE(ofPathIntersection(line, point).isEmpty());
    EXPECT_NEAR(unionArea(ofPathXor(point, sq)), 100, 1e-3);
  });
  EXPECT_EQ(log, "");
}

TEST(PathBadInput, EachCallLogsOneLineAndKeepsThePath) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(ofPath&)> call;
  };
  const Case cases[] = {
      {"moveTo", [&](ofPath& p) { p.moveTo(nan, 0); }},
      {"lineTo", [&](ofPath& p) { p.lineTo(0, inf); }},
      {"curveTo", [&](ofPath& p) { p.curveTo(ofVec3f(0, 0, nan)); }},
      {"bezierTo", [&](ofPath& p) { p.bezierTo(nan, 0, 0, 0, 1, 1); }},
      {"quadBezierTo", [&](ofPath& p) { p.quadBezierTo(0, 0, inf, 1); }},
      {"arc", [&](ofPath& p) { p.arc(0, 0, nan, 5, 0, 90); }},
      {"arc", [&](ofPath& p) { p.arc(0, 0, 5, 5, 0, inf); }},
      {"setStrokeWidth", [&](ofPath& p) { p.setStrokeWidth(-1); }},
      {"setStrokeWidth", [&](ofPath& p) { p.setStrokeWidth(nan); }},
      {"setCurveResolution", [&](ofPath& p) { p.setCurveResolution(1); }},
  };
  // Each path starts as a 10 × 10 square with stroke width 2. The bad call must log one line
  // naming ofPath:: and its method, and leave the area, the sub-path count, the stroke width and
  // the default curve resolution of 20 unchanged.
  for (const Case& c : cases) {
    ofPath p;
    p.rectangle(0, 0, 10, 10);
    p.setStrokeWidth(2);
    const std::string log = captured([&] { c.call(p); });
    EXPECT_EQ(lines(log), 1) << c.name << ": " << log;
    EXPECT_NE(log.find(std::string("ofPath::") + c.name), std::string::npos) << log;
    EXPECT_NEAR(filledArea(p), 100, 1e-3) << c.name;
    EXPECT_EQ(p.getNumSubPaths(), 1u) << c.name;
    EXPECT_FLOAT_EQ(p.getStrokeWidth(), 2) << c.name;
    EXPECT_EQ(p.getCurveResolution(), 20) << c.name;
  }
  // Self-intersecting shapes under every rule, and one-point paths: no error.
  const std::string quiet = captured([] {
    // The bow's two lobes wind once each, opposite ways.
    const double expected[] = {5000, 5000, 2500, 2500, 0};
    // The bow (0,0)→(100,100)→(100,0)→(0,100) makes two 2500-area triangles that meet at (50,50).
    // The loop indexes expected by the enum's value, so the modes from ODD to ABS_GEQ_TWO must be
    // 0 to 4 in that order.
    for (int mode = OF_POLY_WINDING_ODD; mode <= OF_POLY_WINDING_ABS_GEQ_TWO; mode++) {
      ofPath bow;
      bow.moveTo(0, 0);
      bow.lineTo(100, 100);
      bow.lineTo(100, 0);
      bow.lineTo(0, 100);
      bow.close();
      bow.setPolyWindingMode(static_cast<ofPolyWindingMode>(mode));
      EXPECT_NEAR(filledArea(bow), expected[mode], 0.5) << "mode " << mode;
      ofPath one;
      one.moveTo(3, 3);
      one.setPolyWindingMode(static_cast<ofPolyWindingMode>(mode));
      // A path with one point fills nothing and logs nothing under each rule.
      EXPECT_EQ(filledArea(one), 0);
    }
  });
  EXPECT_EQ(quiet, "");
}

class TextPaths : public ::testing::Test {
 protected:
  // Loads one 64-point font from a fixed system path for the whole suite, so these tests need that
  // font file installed.
  static void SetUpTestSuite() {
    font = new ofTrueTypeFont;
    ASSERT_TRUE(font->loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 64));
  }
  static void TearDownTestSuite() { delete font; }
  static ofTrueTypeFont* font;
};
// Defines the static member shared by the suite's tests.
ofTrueTypeFont* TextPaths::font = nullptr;

TEST_F(TextPaths, OnePathPerInkedGlyphWhereDrawStringPutsThem) {
  const std::string text = "Ho g";
  const std::vector<ofPath> paths = font->getStringAsPaths(text, 100, 200);
  // Four characters give three paths, because the space produces none.
  ASSERT_EQ(paths.size(), 3u) << "the space has no ink";
  // Together the outlines fill the ink box drawString lights, to within hinting.
  const ofRectangle ink = font->getStringBoundingBox(text, 100, 200);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const ofPath& p : paths) {
    EXPECT_EQ(p.getWindingMode(), OF_POLY_WINDING_NONZERO);
    for (const ofPolyline& l : p.getOutline()) {
      EXPECT_TRUE(l.isClosed());
      const ofRectangle b = l.getBoundingBox();
      x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
      x1 = std::max(x1, b.x + b.width), y1 = std::max(y1, b.y + b.height);
    }
  }
  // The union of all outline boxes must match getStringBoundingBox within 1.5 on each edge.
  EXPECT_NEAR(x0, ink.x, 1.5);
  EXPECT_NEAR(y0, ink.y, 1.5);
  EXPECT_NEAR(x1, ink.x + ink.width, 1.5);
  EXPECT_NEAR(y1, ink.y + ink.height, 1.5);
  // 'o' has a counter: its fill is a ring, less than its outer contour's area.
  const ofPath& o = paths[1];
  ASSERT_EQ(o.getNumSubPaths(), 2u);
  const double outer =
      std::max(std::fabs(o.getOutline()[0].getArea()), std::fabs(o.getOutline()[1].getArea()));
  EXPECT_LT(filledArea(o), outer * 0.8);
  EXPECT_GT(filledArea(o), outer * 0.2);
}

TEST_F(TextPaths, KerningAndLinesAsDrawStringLaysThemOut) {
  // The second line starts one line height lower; "AV" kerns tighter than A and V apart.
  const std::vector<ofPath> two = font->getStringAsPaths("A\nA", 0, 0);
  ASSERT_EQ(two.size(), 2u);
  // The second 'A' must sit one line height below the first, within 1.
  EXPECT_NEAR(two[1].getOutline()[0].getBoundingBox().y - two[0].getOutline()[0].getBoundingBox().y,
              font->getLineHeight(), 1.0);
  const float av = font->getStringAsPaths("AV", 0, 0)[1].getOutline()[0].getBoundingBox().x;
  const float ax = font->getStringAsPaths("Ax", 0, 0)[1].getOutline()[0].getBoundingBox().x;
  // Index 1 is the second glyph. Kerning should pull V left, so its left edge must not be more
  // than 1 right of the left edge of the x in "Ax".
  EXPECT_LT(av, ax + 1);
}

TEST(TextPathsBadInput, NoFontLogsOneLine) {
  ofTrueTypeFont none;
  // Starts non-empty, so the test can see the call replace the vector with an empty result.
  std::vector<ofPath> paths{ofPath()};
  const std::string log = captured([&] { paths = none.getStringAsPaths("Hi", 0, 0); });
  EXPECT_TRUE(paths.empty());
  EXPECT_EQ(lines(log), 1);
  EXPECT_NE(log.find("getStringAsPaths"), std::string::npos);
  ofTrueTypeFont font;
  ASSERT_TRUE(font.loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20));
  // Empty text and spaces have no ink, so they give no paths. The two raw bytes are drawn with the
  // replacement glyph, so the result is not empty.
  EXPECT_TRUE(font.getStringAsPaths("", 0, 0).empty());
  EXPECT_TRUE(font.getStringAsPaths("   ", 0, 0).empty());
  EXPECT_FALSE(font.getStringAsPaths("\xff\xfe", 0, 0).empty()) << "the replacement glyph";
}

}  // namespace
