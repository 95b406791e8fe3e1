#pragma once

/// @file
/// The 2-D point, and arithmetic with a number on the left.

#include <cmath>

#include "ofTypes.h"
#include "ofxVec2f.h"

/// A position in the plane. Works on x and y; z rides along and is zero in every value an
/// operation returns. The get forms return a new point; the plain verbs change this one and
/// return it.
class ofxPoint2f : public ofPoint {
 public:
  /// The point (@p _x, @p _y); the origin by default.
  ofxPoint2f(float _x = 0.0f, float _y = 0.0f) {
    x = _x;
    y = _y;
  }
  /// Same type: z is copied too.
  ofxPoint2f(const ofxPoint2f& pnt) : ofPoint(pnt) {}
  /// From any other point: x and y only.
  ofxPoint2f(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
  }
  ~ofxPoint2f() override {}  ///< Nothing to release.

  /// Sets x and y.
  void set(float _x, float _y) {
    x = _x;
    y = _y;
  }
  /// Sets x and y from any point.
  void set(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
  }

  /// y for 1, x for anything else.
  float& operator[](const int& i) { return i == 1 ? y : x; }
  /// y for 1, x for anything else.
  const float& operator[](const int& i) const { return i == 1 ? y : x; }

  /// Exact: no tolerance, so a NaN coordinate is unequal to everything.
  bool operator==(const ofPoint& pnt) const { return x == pnt.x && y == pnt.y; }
  /// Exact, as operator==.
  bool operator!=(const ofPoint& pnt) { return x != pnt.x || y != pnt.y; }
  /// Both coordinates closer than @p tollerance.
  bool match(const ofPoint& pnt, float tollerance) const {
    return std::fabs(x - pnt.x) < tollerance && std::fabs(y - pnt.y) < tollerance;
  }

  /// Same type: z is copied too.
  ofxPoint2f& operator=(const ofxPoint2f& pnt) {
    x = pnt.x;
    y = pnt.y;
    z = pnt.z;
    return *this;
  }
  /// From any other point: x and y only.
  ofxPoint2f& operator=(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
    return *this;
  }
  /// Both x and y become @p f.
  ofxPoint2f& operator=(float f) {
    x = f;
    y = f;
    return *this;
  }

  /// @name Arithmetic
  /// Component by component on x and y; the assigning forms work in place. A zero divisor
  /// leaves its component alone rather than producing inf/NaN.
  /// @{

  /// Sum.
  ofxPoint2f operator+(const ofPoint& pnt) const { return ofxPoint2f(x + pnt.x, y + pnt.y); }
  /// Difference.
  ofxPoint2f operator-(const ofPoint& pnt) const { return ofxPoint2f(x - pnt.x, y - pnt.y); }
  /// Product of the components.
  ofxPoint2f operator*(const ofPoint& pnt) const { return ofxPoint2f(x * pnt.x, y * pnt.y); }
  /// Quotient of the components.
  ofxPoint2f operator/(const ofPoint& pnt) const {
    return ofxPoint2f(pnt.x != 0 ? x / pnt.x : x, pnt.y != 0 ? y / pnt.y : y);
  }
  /// Adds in place.
  ofxPoint2f& operator+=(const ofPoint& pnt) {
    x += pnt.x;
    y += pnt.y;
    return *this;
  }
  /// Subtracts in place.
  ofxPoint2f& operator-=(const ofPoint& pnt) {
    x -= pnt.x;
    y -= pnt.y;
    return *this;
  }
  /// Multiplies the components in place.
  ofxPoint2f& operator*=(const ofPoint& pnt) {
    x *= pnt.x;
    y *= pnt.y;
    return *this;
  }
  /// Divides the components in place.
  ofxPoint2f& operator/=(const ofPoint& pnt) {
    if (pnt.x != 0) x /= pnt.x;
    if (pnt.y != 0) y /= pnt.y;
    return *this;
  }

  /// @p f added to both.
  ofxPoint2f operator+(float f) const { return ofxPoint2f(x + f, y + f); }
  /// @p f taken from both.
  ofxPoint2f operator-(float f) const { return ofxPoint2f(x - f, y - f); }
  /// Scaled by @p f.
  ofxPoint2f operator*(float f) const { return ofxPoint2f(x * f, y * f); }
  /// Divided by @p f.
  ofxPoint2f operator/(float f) const {
    if (f == 0) return ofxPoint2f(x, y);
    return ofxPoint2f(x / f, y / f);
  }
  /// Adds @p f to both in place.
  ofxPoint2f& operator+=(float f) {
    x += f;
    y += f;
    return *this;
  }
  /// Takes @p f from both in place.
  ofxPoint2f& operator-=(float f) {
    x -= f;
    y -= f;
    return *this;
  }
  /// Scales by @p f in place.
  ofxPoint2f& operator*=(float f) {
    x *= f;
    y *= f;
    return *this;
  }
  /// Divides by @p f in place.
  ofxPoint2f& operator/=(float f) {
    if (f == 0) return *this;
    x /= f;
    y /= f;
    return *this;
  }

  /// The point mirrored through the origin.
  ofxPoint2f operator-() const { return ofxPoint2f(-x, -y); }
  /// @}

  /// @name Geometry
  /// Angles in degrees, positive from +x towards +y (clockwise on a y-down screen); the Rad
  /// forms take radians.
  /// @{

  /// Turned by @p angle degrees around @p pivot.
  ofxPoint2f getRotated(float angle, const ofxPoint2f& pivot) const;
  /// Turned by @p angle radians around @p pivot.
  ofxPoint2f getRotatedRad(float angle, const ofxPoint2f& pivot) const;
  /// Turned by @p angle degrees around @p pivot.
  ofxPoint2f& rotate(float angle, const ofxPoint2f& pivot);
  /// Turned by @p angle radians around @p pivot.
  ofxPoint2f& rotateRad(float angle, const ofxPoint2f& pivot);

  /// origin + x * vx + y * vy: this point's coordinates read in another frame.
  ofxPoint2f getMapped(const ofxPoint2f& origin, const ofxVec2f& vx, const ofxVec2f& vy) const;
  /// origin + x * vx + y * vy, in place.
  ofxPoint2f& map(const ofxPoint2f& origin, const ofxVec2f& vx, const ofxVec2f& vy);

  /// Distance to @p pnt.
  float distance(const ofxPoint2f& pnt) const;
  /// Distance to @p pnt squared: no root.
  float squareDistance(const ofxPoint2f& pnt) const {
    float vx = x - pnt.x;
    float vy = y - pnt.y;
    return vx * vx + vy * vy;
  }

  /// The point at fraction @p p of the way to @p pnt (0 here, 1 there).
  ofxPoint2f getInterpolated(const ofxPoint2f& pnt, float p) const {
    return ofxPoint2f(x * (1 - p) + pnt.x * p, y * (1 - p) + pnt.y * p);
  }
  /// Moves to fraction @p p of the way to @p pnt.
  ofxPoint2f& interpolate(const ofxPoint2f& pnt, float p) {
    x = x * (1 - p) + pnt.x * p;
    y = y * (1 - p) + pnt.y * p;
    return *this;
  }

  /// Halfway to @p pnt.
  ofxPoint2f getMiddle(const ofxPoint2f& pnt) const {
    return ofxPoint2f((x + pnt.x) / 2.0f, (y + pnt.y) / 2.0f);
  }
  /// Moves halfway to @p pnt.
  ofxPoint2f& middle(const ofxPoint2f& pnt) {
    x = (x + pnt.x) / 2.0f;
    y = (y + pnt.y) / 2.0f;
    return *this;
  }

  /// Becomes the mean of the first @p num points; with no points it stays put.
  ofxPoint2f& average(const ofxPoint2f* points, int num);

  /// Unit vector of (pnt - this) turned by +90 degrees. When the points coincide (or a
  /// coordinate is NaN) there is no direction, and the result carries this point's own
  /// coordinates.
  ofxVec2f getPerpendicular(const ofxPoint2f& pnt) const;
  /// @}

  /// @name Older names
  /// Kept for existing callers.
  /// @{

  /// getRotated.
  ofxPoint2f rotated(float angle, const ofxPoint2f& pivot) const {
    return getRotated(angle, pivot);
  }
  /// getMapped.
  ofxPoint2f mapped(const ofxPoint2f& origin, const ofxVec2f& vx, const ofxVec2f& vy) const {
    return getMapped(origin, vx, vy);
  }
  /// squareDistance.
  float distanceSquared(const ofxPoint2f& pnt) const { return squareDistance(pnt); }
  /// getInterpolated.
  ofxPoint2f interpolated(const ofxPoint2f& pnt, float p) const { return getInterpolated(pnt, p); }
  /// getMiddle.
  ofxPoint2f middled(const ofxPoint2f& pnt) const { return getMiddle(pnt); }
  /// getPerpendicular.
  ofxVec2f perpendicular(const ofxPoint2f& pnt) const { return getPerpendicular(pnt); }
  /// @}
};

/// @p f added to both coordinates.
inline ofxPoint2f operator+(float f, const ofxPoint2f& pnt) {
  return ofxPoint2f(f + pnt.x, f + pnt.y);
}
/// @p f minus each coordinate.
inline ofxPoint2f operator-(float f, const ofxPoint2f& pnt) {
  return ofxPoint2f(f - pnt.x, f - pnt.y);
}
/// Scaled by @p f.
inline ofxPoint2f operator*(float f, const ofxPoint2f& pnt) {
  return ofxPoint2f(f * pnt.x, f * pnt.y);
}
/// @p f divided by each coordinate; no check for zero.
inline ofxPoint2f operator/(float f, const ofxPoint2f& pnt) {
  return ofxPoint2f(f / pnt.x, f / pnt.y);
}
