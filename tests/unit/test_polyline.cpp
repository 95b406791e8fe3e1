// ofPolyline as a value: building, measures, queries along the line, the new
// lines made from it, offsets, and the bad numbers each call refuses.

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

ofPolyline square(float x, float y, float side, bool closed = true) {
  ofPolyline l;
  l.addVertex(x, y);
  l.addVertex(x + side, y);
  l.addVertex(x + side, y + side);
  l.addVertex(x, y + side);
  l.setClosed(closed);
  return l;
}

// A 2-wide zigzag around y = 0 along x, one vertex a unit.
ofPolyline zigzag(int n) {
  ofPolyline l;
  for (int i = 0; i < n; i++) l.addVertex(static_cast<float>(i), i % 2 ? 1.0f : -1.0f);
  return l;
}

// Both coordinates within tol; what follows << is printed with a failure.
#define EXPECT_POINT(p, ex, ey, tol)                                        \
  if (const ofVec3f got_ = (p);                                             \
      std::fabs(got_.x - (ex)) > (tol) || std::fabs(got_.y - (ey)) > (tol)) \
  ADD_FAILURE() << "(" << got_.x << ", " << got_.y << ") is not (" << (ex) << ", " << (ey) << ") "

TEST(PolylineMeasures, SquareOpenAndClosed) {
  ofPolyline open = square(0, 0, 10, false), closed = square(0, 0, 10);
  EXPECT_FLOAT_EQ(open.getPerimeter(), 30);
  EXPECT_FLOAT_EQ(closed.getPerimeter(), 40);
  // (0,0) (10,0) (10,10) (0,10) turns counter-clockwise with y up: clockwise on screen.
  EXPECT_FLOAT_EQ(closed.getArea(), 100);
  std::reverse(closed.getVertices().begin(), closed.getVertices().end());
  EXPECT_FLOAT_EQ(closed.getArea(), -100);
  const ofRectangle box = square(-5, 3, 4).getBoundingBox();
  EXPECT_FLOAT_EQ(box.x, -5);
  EXPECT_FLOAT_EQ(box.y, 3);
  EXPECT_FLOAT_EQ(box.width, 4);
  EXPECT_FLOAT_EQ(box.height, 4);
}

TEST(PolylineMeasures, CentroidIsTheAreaCentroidNotTheVertexMean) {
  // An L of a 20x10 bar and a 10x10 block above its left end; extra vertices
  // along one side pull the vertex mean away but not the area centroid.
  ofPolyline l;
  for (float x : {0.0f, 5.0f, 10.0f, 15.0f, 20.0f}) l.addVertex(x, 0);
  l.addVertex(20, 10);
  l.addVertex(10, 10);
  l.addVertex(10, 20);
  l.addVertex(0, 20);
  l.close();
  // Bar: area 200 at (10, 5); block: area 100 at (5, 15).
  EXPECT_POINT(l.getCentroid2D(), (200 * 10 + 100 * 5) / 300.0, (200 * 5 + 100 * 15) / 300.0, 1e-4);
  double mx = 0, my = 0;
  for (const ofVec3f& v : l.getVertices()) mx += v.x / 9.0, my += v.y / 9.0;
  EXPECT_GT(std::hypot(mx - l.getCentroid2D().x, my - l.getCentroid2D().y), 1.0);
}

TEST(PolylineMeasures, InsideUsesTheEvenOddRule) {
  // A pentagram in one stroke winds twice round its centre: outside by even-odd.
  std::vector<ofVec3f> star;
  for (int i = 0; i < 5; i++) {
    const double a = (-90 + 144 * i) * PI / 180;
    star.emplace_back(static_cast<float>(100 * std::cos(a)), static_cast<float>(100 * std::sin(a)));
  }
  ofPolyline l(star);
  EXPECT_FALSE(l.inside(0, 0));
  EXPECT_TRUE(l.inside(0, -80)) << "the top tip";
  EXPECT_FALSE(l.inside(0, -120));
  EXPECT_FALSE(ofPolyline::inside(0, 0, star));
  EXPECT_TRUE(ofPolyline::inside(ofVec3f(0, -80).x, -80, star));
  EXPECT_TRUE(square(0, 0, 10).inside(ofVec3f(5, 5)));
  EXPECT_FALSE(ofPolyline().inside(0, 0));
}

TEST(PolylineAlong, PointsAtPercentAndLength) {
  ofPolyline open = square(0, 0, 10, false), closed = square(0, 0, 10);
  EXPECT_POINT(open.getPointAtPercent(0), 0, 0, 0);
  EXPECT_POINT(open.getPointAtPercent(1), 0, 10, 0) << "the last vertex";
  EXPECT_POINT(closed.getPointAtPercent(1), 0, 0, 0) << "the first again";
  EXPECT_POINT(open.getPointAtPercent(0.5f), 10, 5, 1e-5);
  EXPECT_POINT(closed.getPointAtPercent(0.875f), 0, 5, 1e-5) << "on the closing side";
  EXPECT_POINT(open.getPointAtLength(25), 5, 10, 1e-5);
  EXPECT_POINT(open.getPointAtLength(-3), 0, 0, 0);
  EXPECT_POINT(open.getPointAtLength(99), 0, 10, 0);
  EXPECT_FLOAT_EQ(open.getLengthAtIndex(2), 20);
  EXPECT_FLOAT_EQ(open.getLengthAtIndex(9), 30) << "clamped to the last vertex";
  EXPECT_POINT(ofPolyline().getPointAtPercent(0.5f), 0, 0, 0);
}

TEST(PolylineAlong, TangentsAndNormalsInWindowPixels) {
  ofPolyline l;
  l.addVertex(0, 0);
  l.addVertex(10, 0);
  l.addVertex(10, 10);
  // Running right, the normal points down the window; at the corner both sides average.
  EXPECT_POINT(l.getTangentAtIndex(0), 1, 0, 1e-6);
  EXPECT_POINT(l.getNormalAtIndex(0), 0, 1, 1e-6);
  EXPECT_POINT(l.getTangentAtIndex(1), std::sqrt(0.5), std::sqrt(0.5), 1e-6);
  EXPECT_POINT(l.getNormalAtIndex(1), -std::sqrt(0.5), std::sqrt(0.5), 1e-6);
  EXPECT_POINT(l.getTangentAtIndex(2), 0, 1, 1e-6);
  EXPECT_POINT(l.getTangentAtIndex(7), 0, 0, 0) << "no such vertex";
}

TEST(PolylineAlong, ClosestPointAndTheIndexOfItsSide) {
  ofPolyline closed = square(0, 0, 10);
  unsigned index = 99;
  EXPECT_POINT(closed.getClosestPoint(ofVec3f(14, 3), &index), 10, 3, 1e-5);
  EXPECT_EQ(index, 1u);
  EXPECT_POINT(closed.getClosestPoint(ofVec3f(-4, 6), &index), 0, 6, 1e-5);
  EXPECT_EQ(index, 3u) << "the closing side starts at the last vertex";
  ofPolyline open = square(0, 0, 10, false);
  EXPECT_POINT(open.getClosestPoint(ofVec3f(-4, 6), &index), 0, 10, 1e-5);
  EXPECT_EQ(index, 2u);
  index = 42;
  EXPECT_POINT(ofPolyline().getClosestPoint(ofVec3f(3, 4), &index), 3, 4, 0);
  EXPECT_EQ(index, 42u);
}

TEST(PolylineBuilding, CurvesAndArcsEndWhereTheySay) {
  // Catmull-Rom as ofCurveVertex: three points give the middle one, four the piece
  // from the second to the third, ending on it.
  ofPolyline c;
  c.curveTo(0, 0);
  c.curveTo(10, 0);
  EXPECT_EQ(c.size(), 0u);
  c.curveTo(20, 10);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_POINT(c[0], 10, 0, 0);
  c.curveTo(30, 10, 0, 8);
  EXPECT_EQ(c.size(), 9u);
  EXPECT_POINT(c[8], 20, 10, 1e-5);
  // A line in between ends the run.
  c.lineTo(40, 10);
  c.curveTo(50, 0);
  c.curveTo(60, 0);
  EXPECT_EQ(c.size(), 10u);

  ofPolyline b;
  b.addVertex(0, 0);
  b.quadBezierTo(10, 20, 20, 0, 2);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_POINT(b[1], 10, 10, 1e-5) << "(start + 2 control + end) / 4";
  b.bezierTo(20, 10, 40, 10, 40, 0, 10);
  EXPECT_EQ(b.size(), 13u);
  EXPECT_POINT(b[12], 40, 0, 1e-5);
  ofPolyline empty;
  empty.bezierTo(1, 1, 2, 2, 3, 3);
  EXPECT_EQ(empty.size(), 1u) << "nothing to curve from";

  // Degrees clockwise on screen from +x: 0 to 90 runs from right to straight down.
  ofPolyline a;
  a.arc(100, 100, 50, 20, 0, 90, 40);
  ASSERT_EQ(a.size(), 11u);
  EXPECT_POINT(a[0], 150, 100, 1e-4);
  EXPECT_POINT(a[10], 100, 120, 1e-4);
  ofPolyline wrap;
  wrap.arc(0, 0, 10, 10, 270, 90, 4);  // an end below the begin goes on through 360
  EXPECT_POINT(wrap[0], 0, -10, 1e-4);
  EXPECT_POINT(wrap[wrap.size() - 1], 0, 10, 1e-4);
  EXPECT_NEAR(wrap[1].x, 10, 1e-4) << "through the right, not the left";
}

TEST(PolylineNewLines, ResampledBySpacingKeepsTheEndsAndTheSpacing) {
  ofPolyline l = square(0, 0, 10, false);  // 30 long
  const ofPolyline r = l.getResampledBySpacing(4);
  ASSERT_EQ(r.size(), 9u);  // 0, 4, ..., 28, then the end
  EXPECT_POINT(r[0], 0, 0, 0);
  EXPECT_POINT(r[8], 0, 10, 0);
  for (size_t i = 1; i < 8; i++) {
    const ofVec3f expected = l.getPointAtLength(4.0f * i);
    EXPECT_POINT(r[i], expected.x, expected.y, 1e-4) << i;
  }
  // A spacing that divides the length does not repeat the last vertex.
  EXPECT_EQ(l.getResampledBySpacing(5).size(), 7u);
  const ofPolyline c = square(0, 0, 10).getResampledBySpacing(5);
  EXPECT_TRUE(c.isClosed());
  EXPECT_EQ(c.size(), 8u) << "closed: the first vertex is not repeated at the end";
}

TEST(PolylineNewLines, ResampledByCount) {
  const ofPolyline r = square(0, 0, 10, false).getResampledByCount(4);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_POINT(r[1], 10, 0, 1e-4);
  EXPECT_POINT(r[2], 10, 10, 1e-4);
  EXPECT_POINT(r[3], 0, 10, 0);
  const ofPolyline c = square(0, 0, 10).getResampledByCount(8);
  ASSERT_EQ(c.size(), 8u);
  EXPECT_POINT(c[7], 0, 5, 1e-4);
  // A long wiggly line, where float spacing could drift by a vertex.
  ofPolyline w = zigzag(1000);
  for (int n : {2, 3, 997, 1001, 4096}) EXPECT_EQ(w.getResampledByCount(n).size(), size_t(n));
}

TEST(PolylineNewLines, SmoothedKeepsTheEndsAndFlattensNoise) {
  const ofPolyline z = zigzag(41);
  for (float shape : {0.0f, 0.5f, 1.0f}) {
    const ofPolyline s = z.getSmoothed(4, shape);
    ASSERT_EQ(s.size(), z.size());
    EXPECT_POINT(s[0], z[0].x, z[0].y, 0);
    EXPECT_POINT(s[40], z[40].x, z[40].y, 0);
    for (size_t i = 5; i < 36; i++) {
      EXPECT_LT(std::fabs(s[i].y), 0.35f) << "shape " << shape << " vertex " << i;
      EXPECT_NEAR(s[i].x, z[i].x, 1e-4) << "evenly spaced x stays";
    }
  }
  // A closed line wraps round: a square's corners are all cut alike.
  const ofPolyline c = square(0, 0, 10).getResampledBySpacing(1).getSmoothed(3);
  EXPECT_TRUE(c.isClosed());
  const ofVec3f mid = c.getCentroid2D();
  EXPECT_POINT(mid, 5, 5, 1e-3);
  EXPECT_EQ(z.getSmoothed(0).getVertices(), z.getVertices());
}

TEST(PolylineNewLines, SimplifyDropsWhatTheToleranceAllows) {
  ofPolyline noisy;
  for (int i = 0; i <= 100; i++) noisy.addVertex(static_cast<float>(i), i % 2 ? 0.1f : -0.1f);
  noisy.simplify(0.3f);
  ASSERT_EQ(noisy.size(), 2u);
  EXPECT_POINT(noisy[1], 100, -0.1f, 0);
  // A corner stays, and so does a closed square's every corner.
  ofPolyline corner = square(0, 0, 10, false).getResampledBySpacing(0.5f);
  corner.simplify(0.1f);
  EXPECT_EQ(corner.size(), 4u);
  ofPolyline closed = square(0, 0, 10).getResampledBySpacing(0.5f);
  closed.simplify(0.1f);
  EXPECT_EQ(closed.size(), 4u);
  EXPECT_FLOAT_EQ(closed.getArea(), 100);
}

TEST(PolylineOffset, ClosedLinesGrowOutwardsWhicheverWayTheyRun) {
  for (bool reversed : {false, true}) {
    ofPolyline sq = square(0, 0, 10);
    if (reversed) std::reverse(sq.getVertices().begin(), sq.getVertices().end());
    auto area = [](const std::vector<ofPolyline>& ls) {
      return ls.size() == 1 ? std::fabs(ls[0].getArea()) : -1.0f;
    };
    EXPECT_NEAR(area(sq.getOffset(2)), 14 * 14, 0.1) << reversed;
    EXPECT_NEAR(area(sq.getOffset(-2)), 6 * 6, 0.1) << reversed;
    // Arcs within a tenth of a pixel of the circle: about its length times that in area.
    EXPECT_NEAR(area(sq.getOffset(2, OF_LINE_JOIN_ROUND)), 100 + 80 + PI * 4, 1.5) << reversed;
    // Cut square across the corner's diagonal, the distance from the corner.
    const double cut = (2 * std::sqrt(2.0) - 2) * (2 * std::sqrt(2.0) - 2);
    EXPECT_NEAR(area(sq.getOffset(2, OF_LINE_JOIN_BEVEL)), 196 - 4 * cut, 0.1) << reversed;
    EXPECT_TRUE(sq.getOffset(-6).empty()) << "shrunk to nothing";
  }
}

TEST(PolylineOffset, AnOffsetCanSplitALine) {
  // Two 20x20 squares joined by a 2-high neck: shrinking by 2 cuts the neck.
  ofPolyline d;
  for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0},
                                                          {20, 0},
                                                          {20, 9},
                                                          {40, 9},
                                                          {40, 0},
                                                          {60, 0},
                                                          {60, 20},
                                                          {40, 20},
                                                          {40, 11},
                                                          {20, 11},
                                                          {20, 20},
                                                          {0, 20}})
    d.addVertex(x, y);
  d.close();
  const std::vector<ofPolyline> parts = d.getOffset(-2);
  ASSERT_EQ(parts.size(), 2u);
  for (const ofPolyline& p : parts) EXPECT_NEAR(std::fabs(p.getArea()), 16 * 16, 0.5);
}

TEST(PolylineOffset, OpenLinesThickenByTheStylesCap) {
  ofPolyline l;
  l.addVertex(0, 0);
  l.addVertex(100, 0);
  ofPushStyle();
  const std::vector<ofPolyline> butt = l.getOffset(5);
  ofSetLineCap(OF_LINE_CAP_SQUARE);
  const std::vector<ofPolyline> sq = l.getOffset(5);
  ofPopStyle();
  ASSERT_EQ(butt.size(), 1u);
  EXPECT_NEAR(std::fabs(butt[0].getArea()), 1000, 0.5);
  ASSERT_EQ(sq.size(), 1u);
  EXPECT_NEAR(std::fabs(sq[0].getArea()), 1100, 0.5);
  EXPECT_TRUE(sq[0].isClosed());
}

TEST(PolylineBadInput, EachCallLogsOneLineAndLosesNothing) {
  const ofPolyline l = square(0, 0, 10, false);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<size_t()> call;  // the vertices of what it returned
  };
  const std::vector<Case> cases = {
      {"getResampledBySpacing", [&] { return l.getResampledBySpacing(0).size(); }},
      {"getResampledBySpacing", [&] { return l.getResampledBySpacing(-1).size(); }},
      {"getResampledBySpacing", [&] { return l.getResampledBySpacing(nan).size(); }},
      {"getResampledBySpacing", [&] { return l.getResampledBySpacing(1e-12f).size(); }},
      {"getResampledByCount", [&] { return l.getResampledByCount(1).size(); }},
      {"getResampledByCount", [&] { return l.getResampledByCount(-5).size(); }},
      {"getOffset", [&] { return l.getOffset(nan).size(); }},
      {"getOffset",
       [&] {
         ofPolyline bad = l;
         bad[1].x = inf;
         return bad.getOffset(2).size();
       }},
      {"getOffset",
       [&] {
         ofPolyline huge = l;
         huge[1].x = 1e30f;
         return huge.getOffset(2).size();
       }},
      {"arc",
       [&] {
         ofPolyline a;
         a.arc(0, 0, 5, 5, nan, 90);
         return a.size();
       }},
  };
  for (const Case& c : cases) {
    size_t got = 99;
    const std::string log = captured([&] { got = c.call(); });
    EXPECT_EQ(got, 0u) << c.name;
    EXPECT_EQ(lines(log), 1) << c.name << ": " << log;
    EXPECT_NE(log.find(std::string("ofPolyline::") + c.name), std::string::npos) << log;
    EXPECT_NE(log.find("OF_ERROR"), std::string::npos) << log;
  }
  ofPolyline s = l;
  EXPECT_EQ(lines(captured([&] { s.simplify(-1); })), 1);
  EXPECT_EQ(s.getVertices(), l.getVertices());
  // Empty and one-point lines answer everything quietly.
  for (const ofPolyline& tiny : {ofPolyline(), ofPolyline({ofVec3f(3, 4)})}) {
    const std::string log = captured([&] {
      EXPECT_EQ(tiny.getPerimeter(), 0);
      EXPECT_EQ(tiny.getArea(), 0);
      tiny.getCentroid2D();
      tiny.getSmoothed(3);
      tiny.getResampledBySpacing(1);
      tiny.getResampledByCount(5);
      tiny.getTangentAtIndex(0);
      ofPolyline t = tiny;
      t.simplify(1);
      tiny.getOffset(3);
    });
    EXPECT_EQ(log, "");
  }
}

}  // namespace
