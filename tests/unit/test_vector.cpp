/*
 * Tests the 2-D point and vector types built on ofPoint. A typed suite runs the shared rules for
 * construction, assignment, comparison, indexing and arithmetic over both types. Separate tests
 * then cover point-only operations (rotation about a pivot, perpendiculars, distance,
 * interpolation, mapping, averaging) and vector-only ones (length, scaling, normalising, limiting,
 * angles, older names). Most checks go through sameXY, which compares bit patterns, so signed
 * zeros and last-bit rounding count. A rule checked throughout is z: returned values have z 0, a
 * same-type copy carries it, and in-place operations keep it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "ofxVectorMath.h"

namespace {

// Quiet NaN fed into comparisons, match and perpendicular, to check that a NaN coordinate on
// either side makes equality fail.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// Expected x of the float-divided-by-vector case, where the zero divisor is not guarded.
const float kInf = std::numeric_limits<float>::infinity();
// Pi in double, cast to float only where a radian angle is passed in.
constexpr double kPi = 3.14159265358979323846;

// Copies the float's bytes into an integer with memcpy, so two floats count as equal only when
// every bit agrees: 0.0f and -0.0f differ here though == calls them equal.
uint32_t bitsOf(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Bit-for-bit, so that -0 and 0 or two nearby floats are told apart.
::testing::AssertionResult sameXY(const ofPoint& p, float x, float y) {
  // Only x and y are compared; z never takes part.
  if (bitsOf(p.x) == bitsOf(x) && bitsOf(p.y) == bitsOf(y)) return ::testing::AssertionSuccess();
  // The failure message prints the bit patterns as well, so a sign-of-zero or last-bit difference
  // shows even when the decimal values print alike.
  return ::testing::AssertionFailure()
         << "got (" << p.x << ", " << p.y << ") bits (" << std::hex << bitsOf(p.x) << ", "
         << bitsOf(p.y) << "), want (" << x << ", " << y << ") bits (" << bitsOf(x) << ", "
         << bitsOf(y) << ")";
}

::testing::AssertionResult sameXY(const ofPoint& p, const ofPoint& want) {
  return sameXY(p, want.x, want.y);
}

}  // namespace

// ---- behaviour shared by both 2-D types ------------------------------------

template <typename T>
using Other = std::conditional_t<std::is_same_v<T, ofxPoint2f>, ofxVec2f, ofxPoint2f>;

// Empty fixture: TYPED_TEST_SUITE runs each TYPED_TEST once for ofxPoint2f and once for ofxVec2f,
// so every rule below must hold for both.
template <typename T>
class TwoDTypes : public ::testing::Test {};
using BothTypes = ::testing::Types<ofxPoint2f, ofxVec2f>;
TYPED_TEST_SUITE(TwoDTypes, BothTypes);

// Construction from any ofPoint, the other 2-D type included, takes only x and y and sets z to 0.
// Only a copy from the same type brings z across.
TYPED_TEST(TwoDTypes, ConstructorsZeroZExceptSameTypeCopy) {
  TypeParam def;
  EXPECT_TRUE(sameXY(def, 0.0f, 0.0f));
  EXPECT_EQ(def.z, 0.0f);

  TypeParam fromPlain(ofPoint(1, 2, 5));
  EXPECT_TRUE(sameXY(fromPlain, 1.0f, 2.0f));
  EXPECT_EQ(fromPlain.z, 0.0f);

  TypeParam withZ(1, 2);
  withZ.z = 7;
  TypeParam copy(withZ);
  EXPECT_EQ(copy.z, 7.0f);

  // The other 2-D type is only an ofPoint to this one.
  Other<TypeParam> other(3, 4);
  other.z = 9;
  TypeParam fromOther(other);
  EXPECT_TRUE(sameXY(fromOther, 3.0f, 4.0f));
  EXPECT_EQ(fromOther.z, 0.0f);

  fromOther.z = 2;
  // Assignment from the other 2-D type takes the plain-point path, so the target keeps its z of 2
  // instead of taking 9.
  fromOther = other;
  EXPECT_EQ(fromOther.z, 2.0f);
}

TYPED_TEST(TwoDTypes, AssignmentAndSetZRules) {
  TypeParam src(1, 2);
  src.z = 5;
  TypeParam dst(8, 9);
  dst.z = 7;

  dst = src;
  EXPECT_TRUE(sameXY(dst, 1.0f, 2.0f));
  EXPECT_EQ(dst.z, 5.0f) << "same-type assignment copies z";

  dst.z = 7;
  dst = ofPoint(3, 4, 11);
  EXPECT_TRUE(sameXY(dst, 3.0f, 4.0f));
  EXPECT_EQ(dst.z, 7.0f) << "assignment from a plain point leaves z";

  // set, with two floats or with an ofPoint, writes only x and y.
  dst.set(5, 6);
  EXPECT_TRUE(sameXY(dst, 5.0f, 6.0f));
  EXPECT_EQ(dst.z, 7.0f);

  dst.set(ofPoint(-1, -2, 13));
  EXPECT_TRUE(sameXY(dst, -1.0f, -2.0f));
  EXPECT_EQ(dst.z, 7.0f);

  // A float on the right of = goes to both x and y.
  dst = 2.5f;
  EXPECT_TRUE(sameXY(dst, 2.5f, 2.5f));
  EXPECT_EQ(dst.z, 7.0f);

  // Chained assignment returns the object itself.
  TypeParam a, b;
  (a = src) = ofPoint(0, 1, 0);
  // a took src and then (0, 1) through the reference that the first assignment returned, which
  // shows operator= returns the left operand itself and not a copy.
  EXPECT_TRUE(sameXY(a, 0.0f, 1.0f));
  EXPECT_EQ(&(b = src), &b);
}

// == and != compare x and y with exact float equality. So 0 equals -0, any NaN makes == false and
// != true, and a difference of 0.0001 already counts.
TYPED_TEST(TwoDTypes, ExactComparisonIgnoresZAndFailsOnNaN) {
  struct Case {
    const char* name;
    TypeParam lhs;
    ofPoint rhs;
    bool unequal;
  };
  const std::vector<Case> cases = {
      {"z ignored", TypeParam(1, 2), ofPoint(1, 2, 5), false},
      {"no tolerance", TypeParam(1, 2), ofPoint(1, 2.0001f, 0), true},
      {"x differs", TypeParam(1, 2), ofPoint(1.5f, 2, 0), true},
      {"signed zeros equal", TypeParam(0.0f, -0.0f), ofPoint(-0.0f, 0.0f, 0), false},
      {"NaN x vs NaN x", TypeParam(kNaN, 2), ofPoint(kNaN, 2, 0), true},
      {"NaN y vs finite", TypeParam(1, kNaN), ofPoint(1, 2, 0), true},
      {"finite vs NaN", TypeParam(1, 2), ofPoint(1, kNaN, 0), true},
  };
  for (const Case& c : cases) {
    TypeParam lhs = c.lhs;
    // Both operators are checked in every row, so != is seen to be the exact negation of ==, NaN
    // rows included.
    EXPECT_EQ(lhs != c.rhs, c.unequal) << c.name;
    EXPECT_EQ(lhs == c.rhs, !c.unequal) << c.name;
  }

  // Even a point against itself is unequal when its coordinates are NaN.
  TypeParam nan(kNaN, kNaN);
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan == nan);
}

// match passes only when both differences are strictly below the tolerance. With 0.5, differences
// of 0.25 pass, a difference of exactly 0.5 fails, and NaN fails; the z of 100 plays no part.
TYPED_TEST(TwoDTypes, MatchIsStrictlyWithinTolerance) {
  const TypeParam p(1, 2);
  EXPECT_TRUE(p.match(ofPoint(1.25f, 1.75f, 100), 0.5f));
  EXPECT_FALSE(p.match(ofPoint(1.5f, 2, 0), 0.5f)) << "difference equal to the tolerance";
  EXPECT_FALSE(p.match(ofPoint(1, 2.75f, 0), 0.5f)) << "y outside";
  EXPECT_FALSE(p.match(ofPoint(kNaN, 2, 0), 0.5f));
}

// operator[] returns y for index 1 and x for 0, 2 and -1 alike, so no index reaches z.
TYPED_TEST(TwoDTypes, IndexReachesYOnlyForOne) {
  TypeParam p(3, 4);
  EXPECT_EQ(&p[0], &p.x);
  EXPECT_EQ(&p[1], &p.y);
  EXPECT_EQ(&p[2], &p.x);
  EXPECT_EQ(&p[-1], &p.x);
  // The non-const form returns a writable reference into the object.
  p[1] = 9;
  EXPECT_TRUE(sameXY(p, 3.0f, 9.0f));
  const TypeParam& cp = p;
  EXPECT_EQ(cp[1], 9.0f);
}

// Each operator is applied to a = (6, -8) with z 7, and b = (2, 4). Division by a point skips each
// axis whose divisor is 0 and keeps the numerator, so (6, -8) / (0, 4) gives (6, -2). Division by
// float 0 returns a copy. Float divided by vector has no guard: 1 / (0, 2) gives (+inf, 0.5).
TYPED_TEST(TwoDTypes, ArithmeticValuesAndZeroDivisors) {
  using T = TypeParam;
  T a(6, -8);
  a.z = 7;
  const ofPoint b(2, 4, 99);
  struct Case {
    const char* name;
    std::function<T(T)> op;
    float x, y;
  };
  const std::vector<Case> cases = {
      {"+ point", [&](T v) { return v + b; }, 8, -4},
      {"- point", [&](T v) { return v - b; }, 4, -12},
      {"* point", [&](T v) { return v * b; }, 12, -32},
      {"/ point", [&](T v) { return v / b; }, 3, -2},
      {"/ point, x divisor 0", [](T v) { return v / ofPoint(0, 4, 0); }, 6, -2},
      {"/ point, y divisor 0", [](T v) { return v / ofPoint(2, 0, 0); }, 3, -8},
      {"/ point, both divisors 0", [](T v) { return v / ofPoint(); }, 6, -8},
      {"+ float", [](T v) { return v + 2.0f; }, 8, -6},
      {"- float", [](T v) { return v - 2.0f; }, 4, -10},
      {"* float", [](T v) { return v * 2.0f; }, 12, -16},
      {"/ float", [](T v) { return v / 2.0f; }, 3, -4},
      {"/ float 0 is a copy", [](T v) { return v / 0.0f; }, 6, -8},
      {"unary -", [](T v) { return -v; }, -6, 8},
      {"float +", [](T v) { return 2.0f + v; }, 8, -6},
      {"float -", [](T v) { return 2.0f - v; }, -4, 10},
      {"float *", [](T v) { return 2.0f * v; }, 12, -16},
      {"float /", [](T v) { return 24.0f / v; }, 4, -3},
      {"float / zero is not guarded", [](T) { return 1.0f / T(0, 2); }, kInf, 0.5f},
  };
  for (const Case& c : cases) {
    // op takes its argument by value, so each row starts from the same a, as the last check
    // confirms.
    T r = c.op(a);
    EXPECT_TRUE(sameXY(r, c.x, c.y)) << c.name;
    // Every returned value has z 0, whatever z the operands carried.
    EXPECT_EQ(r.z, 0.0f) << c.name << ": a returned value has z 0";
  }
  EXPECT_TRUE(sameXY(a, 6.0f, -8.0f)) << "value operators leave the operand";
}

// The compound forms change the object in place, return it, and keep its z. They skip zero
// divisors as the value forms do, and /= 0.0f leaves the value as it was.
TYPED_TEST(TwoDTypes, CompoundAssignmentInPlaceKeepsZ) {
  using T = TypeParam;
  const ofPoint b(2, 4, 99);
  struct Case {
    const char* name;
    std::function<T&(T&)> op;
    float x, y;
  };
  const std::vector<Case> cases = {
      {"+= point", [&](T& v) -> T& { return v += b; }, 8, -4},
      {"-= point", [&](T& v) -> T& { return v -= b; }, 4, -12},
      {"*= point", [&](T& v) -> T& { return v *= b; }, 12, -32},
      {"/= point", [&](T& v) -> T& { return v /= b; }, 3, -2},
      {"/= point, x divisor 0", [](T& v) -> T& { return v /= ofPoint(0, 4, 0); }, 6, -2},
      {"/= point, y divisor 0", [](T& v) -> T& { return v /= ofPoint(2, 0, 0); }, 3, -8},
      {"+= float", [](T& v) -> T& { return v += 2.0f; }, 8, -6},
      {"-= float", [](T& v) -> T& { return v -= 2.0f; }, 4, -10},
      {"*= float", [](T& v) -> T& { return v *= 2.0f; }, 12, -16},
      {"/= float", [](T& v) -> T& { return v /= 2.0f; }, 3, -4},
      {"/= float 0 does nothing", [](T& v) -> T& { return v /= 0.0f; }, 6, -8},
  };
  for (const Case& c : cases) {
    // A fresh a for each row, because every row changes it.
    T a(6, -8);
    a.z = 7;
    T& r = c.op(a);
    EXPECT_EQ(&r, &a) << c.name;
    EXPECT_TRUE(sameXY(a, c.x, c.y)) << c.name;
    EXPECT_EQ(a.z, 7.0f) << c.name;
  }
}

// ---- ofxPoint2f ------------------------------------------------------------

TEST(Point2f, DefaultPlainPointIsOrigin) {
  ofPoint p;
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_EQ(p.z, 0.0f);
}

// Point plus vector gives a point whose z is 0, not the sum of the operands' z.
TEST(Point2f, PlusVectorGivesPointWithZeroZ) {
  ofxPoint2f p(1, 2);
  p.z = 5;
  ofxVec2f v(3, 4);
  v.z = 6;
  ofxPoint2f r = p + v;
  EXPECT_TRUE(sameXY(r, 4.0f, 6.0f));
  EXPECT_EQ(r.z, 0.0f);
}

TEST(Point2f, RotateMatchesSinglePrecisionAngleDoubleTrig) {
  // Expected coordinates worked out apart from the code: the radian angle
  // rounded to float, the offsets as float differences, sine, cosine and
  // sums in double, one rounding per stored coordinate.
  struct Case {
    // The expected values are hexadecimal float literals, so each is one exact float, as the
    // bitwise sameXY needs. In the last row the point is the pivot, so both offsets are 0 and it
    // comes back unchanged.
    float x, y, degrees, cx, cy;
    float wantX, wantY;
  };
  const std::vector<Case> cases = {
      {1, 0, 90, 0, 0, -0x1.777a5cp-25f, 1.0f},  // about (-4.37e-8, 1)
      {3, 5, 90, 1, 1, -3.0f, 0x1.7ffffep+1f},
      {123.456f, -78.9f, 33.3f, 10.5f, 20.25f, 0x1.3eb0aep+7f, -0x1.35b2bcp-1f},
      {512.3f, 384.7f, -17.5f, 500.1f, 390.9f, 0x1.fddef8p+8f, 0x1.7d518p+8f},
      {0.1f, 0.2f, 359.99f, -0.3f, 0.7f, 0x1.993deep-4f, 0x1.9974fp-3f},
      {1e6f, -3e5f, 1e-3f, 2.5f, -7.25f, 0x1.e848a8p+19f, -0x1.24f3a2p+18f},
      {4, 4, 45, 4, 4, 4.0f, 4.0f},
  };
  for (const Case& c : cases) {
    ofxPoint2f p(c.x, c.y);
    p.z = 3;
    // rotate returns the point itself and leaves z 3.
    ofxPoint2f& r = p.rotate(c.degrees, ofxPoint2f(c.cx, c.cy));
    EXPECT_EQ(&r, &p);
    EXPECT_TRUE(sameXY(p, c.wantX, c.wantY)) << "(" << c.x << ", " << c.y << ") by " << c.degrees
                                             << " about (" << c.cx << ", " << c.cy << ")";
    EXPECT_EQ(p.z, 3.0f);
  }
}

TEST(Point2f, QuarterTurnLeavesFloatAngleResidue) {
  ofxPoint2f p(1, 0);
  p.rotate(90, ofxPoint2f(0, 0));
  // cos of the float-rounded quarter turn is about -4.37e-8, not 0.
  float a = static_cast<float>(90 * 0.017453292519943295);
  EXPECT_TRUE(sameXY(p, static_cast<float>(std::cos(static_cast<double>(a))), 1.0f));
  EXPECT_NEAR(p.x, -4.37e-8f, 1e-10f);
  EXPECT_LT(p.x, 0.0f);
}

// A positive angle turns from x towards y: +30 degrees from (10, 0) gives a positive y, and -30 a
// negative one.
TEST(Point2f, PositiveAngleTurnsFromXTowardsY) {
  ofxPoint2f p(10, 0);
  p.rotate(30, ofxPoint2f());
  EXPECT_GT(p.y, 0.0f);
  p.set(10, 0);
  p.rotate(-30, ofxPoint2f());
  EXPECT_LT(p.y, 0.0f);
}

// With the point as its own pivot, both offsets are 0, so it stays exactly where it was whatever
// the angle.
TEST(Point2f, RotateAboutItselfStaysPut) {
  ofxPoint2f p(7.5f, -2.25f);
  p.rotate(123, p);
  EXPECT_TRUE(sameXY(p, 7.5f, -2.25f));
}

// getRotated, rotated, getRotatedRad and rotateRad must match rotate bit for bit. The get forms
// return z 0 and leave p unchanged.
TEST(Point2f, RotatedFormsAgreeWithRotate) {
  const ofxPoint2f pivot(1.5f, -2.5f);
  ofxPoint2f p(12.25f, 7.75f);
  p.z = 4;
  ofxPoint2f inPlace = p;
  inPlace.rotate(71, pivot);

  ofxPoint2f got = p.getRotated(71, pivot);
  EXPECT_TRUE(sameXY(got, inPlace));
  EXPECT_EQ(got.z, 0.0f);
  EXPECT_TRUE(sameXY(p.rotated(71, pivot), inPlace));
  EXPECT_TRUE(sameXY(p, 12.25f, 7.75f)) << "get form leaves the point";

  // The radian forms agree exactly only when given the float-rounded angle that the degree forms
  // compute.
  float rad = static_cast<float>(71 * 0.017453292519943295);
  EXPECT_TRUE(sameXY(p.getRotatedRad(rad, pivot), inPlace));
  ofxPoint2f r = p;
  r.rotateRad(rad, pivot);
  EXPECT_TRUE(sameXY(r, inPlace));
}

// getPerpendicular gives the unit direction from this point to the other, turned a quarter towards
// y: for (3, 4), of length 5, it is (-4/5, 3/5). Coincident points have no direction and give back
// the from point's own x and y.
TEST(Point2f, PerpendicularTable) {
  struct Case {
    const char* name;
    ofxPoint2f from, to;
    float x, y;
  };
  // Length of (1, 2), the offset from (1, 1) to (2, 3).
  const float len5 = static_cast<float>(std::sqrt(5.0));
  const std::vector<Case> cases = {
      {"towards +x", {0, 0}, {10, 0}, 0.0f, 1.0f},
      // vy is the exact negation of a +0 difference, hence -0.
      {"towards +y", {0, 0}, {0, 10}, -1.0f, -0.0f},
      {"3-4-5", {0, 0}, {3, 4}, -4.0f / 5.0f, 3.0f / 5.0f},
      {"off the origin", {1, 1}, {2, 3}, -2.0f / len5, 1.0f / len5},
      {"coincident gives own coordinates", {3, 4}, {3, 4}, 3.0f, 4.0f},
      {"coincident at origin", {0, 0}, {0, 0}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    ofxPoint2f from = c.from;
    // The z of 9 on the from point must not reach the returned vector.
    from.z = 9;
    ofxVec2f r = from.getPerpendicular(c.to);
    EXPECT_TRUE(sameXY(r, c.x, c.y)) << c.name;
    EXPECT_EQ(r.z, 0.0f) << c.name;
    EXPECT_TRUE(sameXY(from.perpendicular(c.to), c.x, c.y)) << c.name << " (older name)";
  }
}

// A NaN coordinate behaves like the coincident case: the result is the from point's own x and y.
// So a NaN x stays NaN with y 2, and a NaN in the target gives exactly (1, 2).
TEST(Point2f, PerpendicularWithNaNGivesOwnCoordinates) {
  ofxVec2f r = ofxPoint2f(kNaN, 2).getPerpendicular(ofxPoint2f(5, 6));
  EXPECT_TRUE(std::isnan(r.x));
  EXPECT_EQ(r.y, 2.0f);

  r = ofxPoint2f(1, 2).getPerpendicular(ofxPoint2f(kNaN, 6));
  EXPECT_TRUE(sameXY(r, 1.0f, 2.0f));
}

// From a to b the offset is (3, 4), so the distance is exactly 5 and its square 25 under both
// names. At t = 0.25 the interpolation gives a + 0.25 * (3, 4) = (1.75, 3).
TEST(Point2f, DistanceInterpolationMiddleMapping) {
  const ofxPoint2f a(1, 2), b(4, 6);
  EXPECT_EQ(a.distance(b), 5.0f);
  EXPECT_EQ(a.squareDistance(b), 25.0f);
  EXPECT_EQ(a.distanceSquared(b), 25.0f);

  EXPECT_TRUE(sameXY(a.getInterpolated(b, 0), 1.0f, 2.0f));
  EXPECT_TRUE(sameXY(a.getInterpolated(b, 1), 4.0f, 6.0f));
  EXPECT_TRUE(sameXY(a.getInterpolated(b, 0.25f), 1.75f, 3.0f));
  EXPECT_TRUE(sameXY(a.interpolated(b, 0.25f), 1.75f, 3.0f));
  EXPECT_TRUE(sameXY(a.getMiddle(b), 2.5f, 4.0f));
  EXPECT_TRUE(sameXY(a.middled(b), 2.5f, 4.0f));

  // (2, 3) in the frame at (10, 20) with axes (1, 0) and (0, -1).
  const ofxPoint2f origin(10, 20);
  const ofxVec2f vx(1, 0), vy(0, -1);
  const ofxPoint2f p(2, 3);
  // origin + x * vx + y * vy = (10, 20) + 2 * (1, 0) + 3 * (0, -1) = (12, 17).
  EXPECT_TRUE(sameXY(p.getMapped(origin, vx, vy), 12.0f, 17.0f));
  EXPECT_TRUE(sameXY(p.mapped(origin, vx, vy), 12.0f, 17.0f));

  ofxPoint2f m = p;
  m.z = 5;
  // map changes the point in place, returns it and keeps z 5.
  EXPECT_EQ(&m.map(origin, vx, vy), &m);
  EXPECT_TRUE(sameXY(m, 12.0f, 17.0f));
  EXPECT_EQ(m.z, 5.0f);

  ofxPoint2f i = a;
  i.interpolate(b, 0.5f);
  EXPECT_TRUE(sameXY(i, 2.5f, 4.0f));
  ofxPoint2f mid = a;
  mid.middle(b);
  EXPECT_TRUE(sameXY(mid, 2.5f, 4.0f));
}

// average sets x and y to the mean of the first num points. For (0, 0), (3, 6) and (6, 3) that is
// (3, 3), and (100, 100) lies past num. With num 0 the point is left unchanged, and z is kept in
// every case.
TEST(Point2f, AverageOfFirstNumPoints) {
  const ofxPoint2f pts[] = {{0, 0}, {3, 6}, {6, 3}, {100, 100}};
  ofxPoint2f avg(50, 50);
  avg.z = 2;
  EXPECT_EQ(&avg.average(pts, 3), &avg);
  EXPECT_TRUE(sameXY(avg, 3.0f, 3.0f));
  EXPECT_EQ(avg.z, 2.0f);

  ofxPoint2f none(7, 8);
  none.average(pts, 0);
  EXPECT_TRUE(sameXY(none, 7.0f, 8.0f));

  // The point may be one of its own inputs.
  ofxPoint2f own[] = {{2, 4}, {4, 8}};
  // own[0] is both the output and an input, yet the result is the mean of the original (2, 4) and
  // (4, 8).
  own[0].average(own, 2);
  EXPECT_TRUE(sameXY(own[0], 3.0f, 6.0f));
}

// ---- ofxVec2f --------------------------------------------------------------

TEST(Vec2f, TimesFloatAndSetKeepZ) {
  ofxVec2f v(1, 2);
  v.z = 4;
  // The product is a new vector with z 0; set on the next lines keeps z.
  ofxVec2f r = v * 3;
  EXPECT_TRUE(sameXY(r, 3.0f, 6.0f));
  EXPECT_EQ(r.z, 0.0f);

  v.z = 7;
  v.set(5, 6);
  EXPECT_TRUE(sameXY(v, 5.0f, 6.0f));
  EXPECT_EQ(v.z, 7.0f);
}

// For v = (3, 4) of length 5, getScaled(10) gives (6, 8) and getNormalized (0.6, 0.8).
// getLimited(2.5) shortens v to (1.5, 2), and a limit of 5 or more leaves v as it is. A vector's
// perpendicular is its unit direction turned towards y, and the dot product with (-2, 1) is -6 + 4
// = -2.
TEST(Vec2f, LengthDrivenOperations) {
  const ofxVec2f v(3, 4);
  EXPECT_EQ(v.length(), 5.0f);
  EXPECT_EQ(v.squareLength(), 25.0f);
  EXPECT_EQ(v.dot(ofxVec2f(-2, 1)), -2.0f);

  EXPECT_TRUE(sameXY(v.getScaled(10), 6.0f, 8.0f));
  EXPECT_TRUE(sameXY(v.getNormalized(), 3.0f / 5.0f, 4.0f / 5.0f));
  EXPECT_TRUE(sameXY(v.getLimited(2.5f), 1.5f, 2.0f));
  EXPECT_TRUE(sameXY(v.getLimited(5), 3.0f, 4.0f)) << "not longer than max";
  EXPECT_TRUE(sameXY(v.getLimited(10), 3.0f, 4.0f));
  EXPECT_TRUE(sameXY(v.getPerpendicular(), -4.0f / 5.0f, 3.0f / 5.0f));
}

// Every length-based operation on a zero vector gives (0, 0).
TEST(Vec2f, ZeroVectorHasNoDirection) {
  const ofxVec2f zero;
  EXPECT_TRUE(sameXY(zero.getScaled(5), 0.0f, 0.0f));
  EXPECT_TRUE(sameXY(zero.getNormalized(), 0.0f, 0.0f));
  EXPECT_TRUE(sameXY(zero.getPerpendicular(), 0.0f, 0.0f));
  EXPECT_TRUE(sameXY(zero.getLimited(1), 0.0f, 0.0f));

  // In place, a zero vector is left as it is, signs of zero included.
  const ofxVec2f negZero(-0.0f, -0.0f);
  struct Case {
    const char* name;
    std::function<ofxVec2f&(ofxVec2f&)> op;
  };
  const std::vector<Case> cases = {
      {"scale", [](ofxVec2f& v) -> ofxVec2f& { return v.scale(5); }},
      {"normalize", [](ofxVec2f& v) -> ofxVec2f& { return v.normalize(); }},
      {"perpendicular", [](ofxVec2f& v) -> ofxVec2f& { return v.perpendicular(); }},
      {"limit", [](ofxVec2f& v) -> ofxVec2f& { return v.limit(1); }},
  };
  for (const Case& c : cases) {
    ofxVec2f v = negZero;
    EXPECT_EQ(&c.op(v), &v) << c.name;
    // sameXY checks sign bits, so the in-place forms must keep both -0 values as they are.
    EXPECT_TRUE(sameXY(v, -0.0f, -0.0f)) << c.name;
  }
}

// Each wanted value is computed from the untouched v when the table is built. The in-place form,
// run on a copy, must then match it bit for bit, return the same object and keep z 6.
TEST(Vec2f, InPlaceFormsMatchGetForms) {
  const ofxVec2f v(-7.25f, 3.5f);
  struct Case {
    const char* name;
    ofxVec2f want;
    std::function<ofxVec2f&(ofxVec2f&)> op;
  };
  const std::vector<Case> cases = {
      {"scale", v.getScaled(2.75f), [](ofxVec2f& w) -> ofxVec2f& { return w.scale(2.75f); }},
      {"rotate", v.getRotated(-41), [](ofxVec2f& w) -> ofxVec2f& { return w.rotate(-41); }},
      {"rotateRad", v.getRotatedRad(1.3f),
       [](ofxVec2f& w) -> ofxVec2f& { return w.rotateRad(1.3f); }},
      {"normalize", v.getNormalized(), [](ofxVec2f& w) -> ofxVec2f& { return w.normalize(); }},
      {"limit", v.getLimited(2), [](ofxVec2f& w) -> ofxVec2f& { return w.limit(2); }},
      {"perpendicular", v.getPerpendicular(),
       [](ofxVec2f& w) -> ofxVec2f& { return w.perpendicular(); }},
  };
  for (const Case& c : cases) {
    ofxVec2f w = v;
    w.z = 6;
    EXPECT_EQ(&c.op(w), &w) << c.name;
    EXPECT_TRUE(sameXY(w, c.want)) << c.name;
    EXPECT_EQ(w.z, 6.0f) << c.name;
  }
}

// Near checks, because the float-rounded angle leaves a small residue, as the point tests show for
// a quarter turn.
TEST(Vec2f, RotationAboutOrigin) {
  ofxVec2f r = ofxVec2f(1, 0).getRotated(90);
  EXPECT_NEAR(r.x, 0.0f, 1e-6f);
  EXPECT_NEAR(r.y, 1.0f, 1e-6f);
  r = ofxVec2f(2, 1).getRotatedRad(static_cast<float>(kPi));
  EXPECT_NEAR(r.x, -2.0f, 1e-6f);
  EXPECT_NEAR(r.y, -1.0f, 1e-6f);
  // Degrees and radians agree once the radian angle is the float one.
  const ofxVec2f v(5.5f, -1.25f);
  const float rad = static_cast<float>(33 * 0.017453292519943295);
  // Exact agreement needs the radian angle rounded to float the same way: 33 times the double
  // factor, then cast.
  EXPECT_TRUE(sameXY(v.getRotated(33), v.getRotatedRad(rad)));
}

TEST(Vec2f, AngleIsSignedFromThisToOther) {
  const ofxVec2f ex(1, 0), ey(0, 1);
  EXPECT_FLOAT_EQ(ex.angle(ey), 90.0f);
  EXPECT_FLOAT_EQ(ey.angle(ex), -90.0f);
  EXPECT_FLOAT_EQ(ex.angleRad(ey), static_cast<float>(kPi / 2));
  EXPECT_FLOAT_EQ(ex.angle(ofxVec2f(-1, 0)), 180.0f);
  EXPECT_FLOAT_EQ(ex.angle(ofxVec2f(3, 3)), 45.0f);

  EXPECT_TRUE(ex.align(ofxVec2f(5, 0.01f), 1.0f));
  EXPECT_FALSE(ex.align(ofxVec2f(0, 1), 90.0f)) << "strictly below";
  EXPECT_FALSE(ey.align(ex, 1.0f)) << "-90 is far from aligned";
  EXPECT_TRUE(ex.alignRad(ofxVec2f(5, 0.01f), 0.01f));
  EXPECT_FALSE(ex.alignRad(ofxVec2f(5, 1), 0.01f));
}

TEST(Vec2f, OlderNamesGiveTheKnownValues) {
  // (3, 4) has length 5; each older name against what its newer one gives.
  auto at = [](const ofxVec2f& v, float x, float y) {
    // Within 1e-6 rather than bitwise: the older names need only give the known values.
    return std::fabs(v.x - x) <= 1e-6f && std::fabs(v.y - y) <= 1e-6f;
  };
  const ofxVec2f v(3, 4), zero(0, 0);
  EXPECT_TRUE(at(v.rescaled(10), 6, 8));
  // A quarter turn takes (3, 4) to (-4, 3).
  EXPECT_TRUE(at(v.rotated(90), -4, 3));
  EXPECT_TRUE(at(v.normalized(), 0.6f, 0.8f));
  EXPECT_TRUE(at(v.limited(2.5f), 1.5f, 2));
  EXPECT_TRUE(at(v.limited(10), 3, 4));
  EXPECT_TRUE(at(v.perpendiculared(), -0.8f, 0.6f));
  EXPECT_EQ(v.lengthSquared(), 25.0f);
  ofxVec2f r = v;
  // rescale works in place and returns the vector itself.
  EXPECT_EQ(&r.rescale(2.5f), &r);
  EXPECT_TRUE(at(r, 1.5f, 2));
  // A zero-length vector stays (0, 0) where the newer names say so.
  EXPECT_TRUE(at(zero.rescaled(3), 0, 0));
  EXPECT_TRUE(at(zero.normalized(), 0, 0));
  EXPECT_TRUE(at(zero.perpendiculared(), 0, 0));
}
