// The 3-D vector and the 4x4 matrix: their maths against hand-worked values,
// the conversions to and from ofPoint, and the refusals of bad input.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ofMain.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string captureLog(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}

int errorLines(const std::string& log) {
  int n = 0;
  for (size_t at = log.find("OF_ERROR"); at != std::string::npos; at = log.find("OF_ERROR", at + 1))
    n++;
  return n;
}

void expectNear(const ofPoint& a, const ofPoint& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Takes a point by value, as drawing calls do.
float sumOf(const ofPoint& p) { return p.x + p.y + p.z; }
ofPoint passThrough(const ofPoint& p) { return p; }

}  // namespace

TEST(Vec3, ConvertsToAndFromPointWithoutACast) {
  const ofVec3f v(1, 2, 3);
  EXPECT_EQ(sumOf(v), 6.0f);      // a vector where a point is taken
  ofVec3f back = passThrough(v);  // a point where a vector is wanted
  EXPECT_EQ(back, v);
  ofPoint p(4, 5, 6);
  back = p;
  EXPECT_EQ(back, ofVec3f(4, 5, 6));
  const ofVec3f sum = v + p;  // mixed arithmetic
  EXPECT_EQ(sum, ofVec3f(5, 7, 9));
}

TEST(Vec3, ArithmeticWithVectorsAndScalars) {
  ofVec3f a(1, 2, 3), b(4, -5, 6);
  EXPECT_EQ(a + b, ofVec3f(5, -3, 9));
  EXPECT_EQ(a - b, ofVec3f(-3, 7, -3));
  EXPECT_EQ(a * b, ofVec3f(4, -10, 18));
  EXPECT_EQ(b / a, ofVec3f(4, -2.5f, 2));
  EXPECT_EQ(a * 2.0f, ofVec3f(2, 4, 6));
  EXPECT_EQ(2.0f * a, a * 2.0f);
  EXPECT_EQ(a / 2.0f, ofVec3f(0.5f, 1, 1.5f));
  EXPECT_EQ(a + 1.0f, ofVec3f(2, 3, 4));
  EXPECT_EQ(-a, ofVec3f(-1, -2, -3));
  ofVec3f c = a;
  c += b;
  c -= a;
  EXPECT_EQ(c, b);
  c *= 2.0f;
  c /= ofVec3f(2, 2, 2);
  EXPECT_EQ(c, b);
  EXPECT_NE(a, b);
  EXPECT_NE(ofVec3f(kNaN, 0, 0), ofVec3f(kNaN, 0, 0));  // exact: NaN equals nothing
}

TEST(Vec3, LengthsProductsAndDistances) {
  const ofVec3f a(2, 3, 6);  // length 7
  EXPECT_FLOAT_EQ(a.length(), 7.0f);
  EXPECT_FLOAT_EQ(a.lengthSquared(), 49.0f);
  EXPECT_FLOAT_EQ(a.distance(ofVec3f(2, 3, 0)), 6.0f);
  EXPECT_FLOAT_EQ(a.squareDistance(ofVec3f(2, 3, 0)), 36.0f);
  EXPECT_FLOAT_EQ(a.dot(ofVec3f(1, 1, 1)), 11.0f);
  // Right-handed: x cross y is z.
  EXPECT_EQ(ofVec3f(1, 0, 0).getCrossed(ofVec3f(0, 1, 0)), ofVec3f(0, 0, 1));
  ofVec3f c(0, 1, 0);
  c.cross(ofVec3f(0, 0, 1));
  EXPECT_EQ(c, ofVec3f(1, 0, 0));
  expectNear(a.getNormalized(), ofVec3f(2 / 7.0f, 3 / 7.0f, 6 / 7.0f));
  ofVec3f zero;
  EXPECT_EQ(zero.normalize(), ofVec3f());  // the zero vector stays zero
}

TEST(Vec3, ScaleSetsTheLengthAndLimitCapsIt) {
  const ofVec3f a(0, 3, 4);
  expectNear(a.getScaled(10), ofVec3f(0, 6, 8));
  expectNear(a.getLimited(2.5f), ofVec3f(0, 1.5f, 2));
  EXPECT_EQ(a.getLimited(10), a);
  ofVec3f b = a;
  b.scale(1);
  expectNear(b, ofVec3f(0, 0.6f, 0.8f));
  b = a;
  b.limit(5);
  EXPECT_EQ(b, a);
  EXPECT_EQ(ofVec3f().getScaled(3), ofVec3f());
}

TEST(Vec3, RotationsAnglesAndInterpolation) {
  // Right-handed turns: x about z goes to y, y about x goes to z, z about y goes to x.
  struct Case {
    ofVec3f v, axis, expected;
  } cases[] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
               {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
               {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
               {{0, 0, 1}, {0, 5, 0}, {1, 0, 0}}};  // the axis need not be a unit
  for (const Case& c : cases) expectNear(c.v.getRotated(90, c.axis), c.expected);
  ofVec3f r(1, 0, 0);
  r.rotate(180, ofVec3f(0, 0, 1));
  expectNear(r, ofVec3f(-1, 0, 0));

  EXPECT_NEAR(ofVec3f(1, 0, 0).angle(ofVec3f(0, 2, 0)), 90.0f, 1e-4f);
  EXPECT_NEAR(ofVec3f(1, 0, 0).angle(ofVec3f(-3, 0, 0)), 180.0f, 1e-4f);
  EXPECT_NEAR(ofVec3f(1, 1, 0).angle(ofVec3f(1, 0, 0)), 45.0f, 1e-4f);
  EXPECT_EQ(ofVec3f(1, 1, 1).angle(ofVec3f(1, 1, 1)), 0.0f);  // no NaN from rounding past 1
  EXPECT_EQ(ofVec3f().angle(ofVec3f(1, 0, 0)), 0.0f);

  expectNear(ofVec3f(0, 0, 0).getInterpolated(ofVec3f(10, 20, -30), 0.25f),
             ofVec3f(2.5f, 5, -7.5f));
}

TEST(Vec3, RotationAboutNoAxisIsRefusedWithOneLine) {
  const ofVec3f v(1, 2, 3);
  for (const ofVec3f& axis : {ofVec3f(), ofVec3f(kNaN, 0, 1)}) {
    ofVec3f got;
    const std::string log = captureLog([&] { got = v.getRotated(30, axis); });
    EXPECT_EQ(errorLines(log), 1) << log;
    EXPECT_NE(log.find("ofVec3f::rotate"), std::string::npos);
    EXPECT_EQ(got, v);
  }
}

TEST(Matrix, IdentityTranslationRotationScale) {
  const ofMatrix4x4 id;
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) EXPECT_EQ(id(r, c), r == c ? 1.0f : 0.0f);

  ofMatrix4x4 t, r, s;
  t.makeTranslationMatrix(10, 20, 30);
  r.makeRotationMatrix(90, 0, 0, 1);
  s.makeScaleMatrix(2, 3, 4);
  // Column-major, as glLoadMatrixf takes it: the move is in elements 12-14.
  EXPECT_EQ(t.getPtr()[12], 10.0f);
  EXPECT_EQ(t.getPtr()[14], 30.0f);
  expectNear(t * ofVec3f(1, 1, 1), ofVec3f(11, 21, 31));
  expectNear(r * ofVec3f(1, 0, 0), ofVec3f(0, 1, 0));
  expectNear(s * ofVec3f(1, 1, 1), ofVec3f(2, 3, 4));
  // Column vectors: t * r turns first, then moves.
  expectNear((t * r) * ofVec3f(1, 0, 0), ofVec3f(10, 21, 30));
  expectNear((r * t) * ofVec3f(1, 0, 0), ofVec3f(-20, 11, 30));
}

TEST(Matrix, ViewAndProjections) {
  ofMatrix4x4 view;
  view.makeLookAtViewMatrix({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  expectNear(view * ofVec3f(0, 0, 0), ofVec3f(0, 0, -10));  // the eye looks down its -z
  view.makeLookAtViewMatrix({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
  expectNear(view * ofVec3f(0, 0, -1), ofVec3f(1, 0, -10));  // world -z is to the right

  ofMatrix4x4 p;
  p.makePerspectiveMatrix(90, 2, 1, 100);
  expectNear(p * ofVec3f(0, 0, -1), ofVec3f(0, 0, -1));   // the near plane: depth -1
  expectNear(p * ofVec3f(0, 0, -100), ofVec3f(0, 0, 1));  // the far plane: depth 1
  // 5 deep: depth (f + n) / (f - n) - 2 f n / ((f - n) 5) = 0.61616.
  expectNear(p * ofVec3f(0, 5, -5), ofVec3f(0, 1, 0.61616f));   // 45 degrees up: the top edge
  expectNear(p * ofVec3f(10, 0, -5), ofVec3f(1, 0, 0.61616f));  // aspect 2: twice as wide

  ofMatrix4x4 o;
  o.makeOrthoMatrix(0, 200, 100, 0, -1, 1);
  expectNear(o * ofVec3f(0, 0, 0), ofVec3f(-1, 1, 0));
  expectNear(o * ofVec3f(200, 100, 0), ofVec3f(1, -1, 0));
}

TEST(Matrix, InverseUndoesAndASingularOneIsRefused) {
  ofMatrix4x4 t, r, s;
  t.makeTranslationMatrix(5, -3, 2);
  r.makeRotationMatrix(33, 1, 2, 3);
  s.makeScaleMatrix(0.001f, 0.002f, 0.003f);  // small but invertible
  const ofMatrix4x4 m = t * r * s;
  const ofMatrix4x4 back = m.getInverse() * m;
  for (int i = 0; i < 16; i++) EXPECT_NEAR(back.getPtr()[i], ofMatrix4x4().getPtr()[i], 1e-3f);

  ofMatrix4x4 flat;
  flat.makeScaleMatrix(1, 0, 1);
  ofMatrix4x4 inv;
  std::string log = captureLog([&] { inv = flat.getInverse(); });
  EXPECT_EQ(errorLines(log), 1) << log;
  EXPECT_NE(log.find("getInverse"), std::string::npos);
  EXPECT_EQ(inv, ofMatrix4x4());

  float nan16[16] = {kNaN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  log = captureLog([&] { inv = ofMatrix4x4(nan16).getInverse(); });
  EXPECT_EQ(errorLines(log), 1) << log;
  EXPECT_EQ(inv, ofMatrix4x4());
}

TEST(Matrix, BadArgumentsLeaveTheMatrixAsItWas) {
  ofMatrix4x4 base;
  base.makeTranslationMatrix(1, 2, 3);
  const struct Case {
    const char* call;
    std::function<void(ofMatrix4x4&)> make;
  } cases[] = {
      {"makeTranslationMatrix", [](ofMatrix4x4& m) { m.makeTranslationMatrix(kNaN, 0, 0); }},
      {"makeRotationMatrix", [](ofMatrix4x4& m) { m.makeRotationMatrix(30, 0, 0, 0); }},
      {"makeRotationMatrix", [](ofMatrix4x4& m) { m.makeRotationMatrix(kNaN, 0, 0, 1); }},
      {"makeScaleMatrix", [](ofMatrix4x4& m) { m.makeScaleMatrix(1, kNaN, 1); }},
      {"makeLookAtViewMatrix",
       [](ofMatrix4x4& m) {
         m.makeLookAtViewMatrix({1, 1, 1}, {1, 1, 1}, {0, 1, 0});
       }},
      {"makeLookAtViewMatrix",
       [](ofMatrix4x4& m) {
         m.makeLookAtViewMatrix({0, 5, 0}, {0, 0, 0}, {0, 1, 0});
       }},
      {"makePerspectiveMatrix", [](ofMatrix4x4& m) { m.makePerspectiveMatrix(60, 1, 10, 10); }},
      {"makePerspectiveMatrix", [](ofMatrix4x4& m) { m.makePerspectiveMatrix(60, 1, 0, 10); }},
      {"makePerspectiveMatrix", [](ofMatrix4x4& m) { m.makePerspectiveMatrix(180, 1, 1, 10); }},
      {"makePerspectiveMatrix", [](ofMatrix4x4& m) { m.makePerspectiveMatrix(60, -1, 1, 10); }},
      {"makeOrthoMatrix", [](ofMatrix4x4& m) { m.makeOrthoMatrix(0, 0, 0, 10, -1, 1); }},
  };
  for (const Case& c : cases) {
    ofMatrix4x4 m = base;
    const std::string log = captureLog([&] { c.make(m); });
    EXPECT_EQ(errorLines(log), 1) << c.call << ": " << log;
    EXPECT_NE(log.find(c.call), std::string::npos) << log;
    EXPECT_EQ(m, base) << c.call;
  }
}
