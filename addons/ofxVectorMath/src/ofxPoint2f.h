#pragma once

#include <cmath>

#include "ofTypes.h"
#include "ofxVec2f.h"

// A position in the plane. Works on x and y; z rides along and is zero in
// every value an operation returns.
class ofxPoint2f : public ofPoint {
 public:
  ofxPoint2f(float _x = 0.0f, float _y = 0.0f) {
    x = _x;
    y = _y;
  }
  // Same type: z is copied too. From any other point: x and y only.
  ofxPoint2f(const ofxPoint2f& pnt) : ofPoint(pnt) {}
  ofxPoint2f(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
  }
  ~ofxPoint2f() override {}

  void set(float _x, float _y) {
    x = _x;
    y = _y;
  }
  void set(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
  }

  float& operator[](const int& i) { return i == 1 ? y : x; }
  const float& operator[](const int& i) const { return i == 1 ? y : x; }

  // Exact: no tolerance, so a NaN coordinate is unequal to everything.
  bool operator==(const ofPoint& pnt) const { return x == pnt.x && y == pnt.y; }
  bool operator!=(const ofPoint& pnt) { return x != pnt.x || y != pnt.y; }
  bool match(const ofPoint& pnt, float tollerance) const {
    return std::fabs(x - pnt.x) < tollerance && std::fabs(y - pnt.y) < tollerance;
  }

  ofxPoint2f& operator=(const ofxPoint2f& pnt) {
    x = pnt.x;
    y = pnt.y;
    z = pnt.z;
    return *this;
  }
  ofxPoint2f& operator=(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
    return *this;
  }
  ofxPoint2f& operator=(float f) {
    x = f;
    y = f;
    return *this;
  }

  ofxPoint2f operator+(const ofPoint& pnt) const { return ofxPoint2f(x + pnt.x, y + pnt.y); }
  ofxPoint2f operator-(const ofPoint& pnt) const { return ofxPoint2f(x - pnt.x, y - pnt.y); }
  ofxPoint2f operator*(const ofPoint& pnt) const { return ofxPoint2f(x * pnt.x, y * pnt.y); }
  // A zero divisor leaves its component alone rather than producing inf/NaN.
  ofxPoint2f operator/(const ofPoint& pnt) const {
    return ofxPoint2f(pnt.x != 0 ? x / pnt.x : x, pnt.y != 0 ? y / pnt.y : y);
  }
  ofxPoint2f& operator+=(const ofPoint& pnt) {
    x += pnt.x;
    y += pnt.y;
    return *this;
  }
  ofxPoint2f& operator-=(const ofPoint& pnt) {
    x -= pnt.x;
    y -= pnt.y;
    return *this;
  }
  ofxPoint2f& operator*=(const ofPoint& pnt) {
    x *= pnt.x;
    y *= pnt.y;
    return *this;
  }
  ofxPoint2f& operator/=(const ofPoint& pnt) {
    if (pnt.x != 0) x /= pnt.x;
    if (pnt.y != 0) y /= pnt.y;
    return *this;
  }

  ofxPoint2f operator+(float f) const { return ofxPoint2f(x + f, y + f); }
  ofxPoint2f operator-(float f) const { return ofxPoint2f(x - f, y - f); }
  ofxPoint2f operator*(float f) const { return ofxPoint2f(x * f, y * f); }
  ofxPoint2f operator/(float f) const {
    if (f == 0) return ofxPoint2f(x, y);
    return ofxPoint2f(x / f, y / f);
  }
  ofxPoint2f& operator+=(float f) {
    x += f;
    y += f;
    return *this;
  }
  ofxPoint2f& operator-=(float f) {
    x -= f;
    y -= f;
    return *this;
  }
  ofxPoint2f& operator*=(float f) {
    x *= f;
    y *= f;
    return *this;
  }
  ofxPoint2f& operator/=(float f) {
    if (f == 0) return *this;
    x /= f;
    y /= f;
    return *this;
  }

  ofxPoint2f operator-() const { return ofxPoint2f(-x, -y); }

  // Angles in degrees, positive from +x towards +y (clockwise on a y-down
  // screen); the Rad forms take radians.
  ofxPoint2f getRotated(float angle, const ofxPoint2f& pivot) const;
  ofxPoint2f getRotatedRad(float angle, const ofxPoint2f& pivot) const;
  ofxPoint2f& rotate(float angle, const ofxPoint2f& pivot);
  ofxPoint2f& rotateRad(float angle, const ofxPoint2f& pivot);

  // origin + x * vx + y * vy: this point's coordinates read in another frame.
  ofxPoint2f getMapped(const ofxPoint2f& origin, const ofxVec2f& vx, const ofxVec2f& vy) const;
  ofxPoint2f& map(const ofxPoint2f& origin, const ofxVec2f& vx, const ofxVec2f& vy);

  float distance(const ofxPoint2f& pnt) const;
  float squareDistance(const ofxPoint2f& pnt) const {
    float vx = x - pnt.x;
    float vy = y - pnt.y;
    return vx * vx + vy * vy;
  }

  ofxPoint2f getInterpolated(const ofxPoint2f& pnt, float p) const {
    return ofxPoint2f(x * (1 - p) + pnt.x * p, y * (1 - p) + pnt.y * p);
  }
  ofxPoint2f& interpolate(const ofxPoint2f& pnt, float p) {
    x = x * (1 - p) + pnt.x * p;
    y = y * (1 - p) + pnt.y * p;
    return *this;
  }

  ofxPoint2f getMiddle(const ofxPoint2f& pnt) const {
    return ofxPoint2f((x + pnt.x) / 2.0f, (y + pnt.y) / 2.0f);
  }
  ofxPoint2f& middle(const ofxPoint2f& pnt) {
    x = (x + pnt.x) / 2.0f;
    y = (y + pnt.y) / 2.0f;
    return *this;
  }

  // Becomes the mean of the first num points; with no points it stays put.
  ofxPoint2f& average(const ofxPoint2f* points, int num);

  // Unit vector of (pnt - this) turned by +90 degrees. When the points
  // coincide (or a coordinate is NaN) there is no direction, and the result
  // carries this point's own coordinates.
  ofxVec2f getPerpendicular(const ofxPoint2f& pnt) const;

  // Older names, kept for existing callers.
  ofxPoint2f rotated(float angle, const ofxPoint2f& pivot) const { return getRotated(angle, pivot); }
  ofxPoint2f mapped(const ofxPoint2f& origin, const ofxVec2f& vx, const ofxVec2f& vy) const {
    return getMapped(origin, vx, vy);
  }
  float distanceSquared(const ofxPoint2f& pnt) const { return squareDistance(pnt); }
  ofxPoint2f interpolated(const ofxPoint2f& pnt, float p) const { return getInterpolated(pnt, p); }
  ofxPoint2f middled(const ofxPoint2f& pnt) const { return getMiddle(pnt); }
  ofxVec2f perpendicular(const ofxPoint2f& pnt) const { return getPerpendicular(pnt); }
};

inline ofxPoint2f operator+(float f, const ofxPoint2f& pnt) { return ofxPoint2f(f + pnt.x, f + pnt.y); }
inline ofxPoint2f operator-(float f, const ofxPoint2f& pnt) { return ofxPoint2f(f - pnt.x, f - pnt.y); }
inline ofxPoint2f operator*(float f, const ofxPoint2f& pnt) { return ofxPoint2f(f * pnt.x, f * pnt.y); }
inline ofxPoint2f operator/(float f, const ofxPoint2f& pnt) { return ofxPoint2f(f / pnt.x, f / pnt.y); }
