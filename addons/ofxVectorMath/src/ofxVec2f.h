#pragma once

#include <cmath>

#include "ofTypes.h"

// A displacement or direction in the plane. Works on x and y; z rides along
// and is zero in every value an operation returns.
class ofxVec2f : public ofPoint {
 public:
  ofxVec2f(float _x = 0.0f, float _y = 0.0f) {
    x = _x;
    y = _y;
  }
  // Same type: z is copied too. From any other point: x and y only.
  ofxVec2f(const ofxVec2f& vec) : ofPoint(vec) {}
  ofxVec2f(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
  }
  ~ofxVec2f() override {}

  void set(float _x, float _y) {
    x = _x;
    y = _y;
  }
  void set(const ofPoint& vec) {
    x = vec.x;
    y = vec.y;
  }

  float& operator[](const int& i) { return i == 1 ? y : x; }
  const float& operator[](const int& i) const { return i == 1 ? y : x; }

  // Exact: no tolerance, so a NaN coordinate is unequal to everything.
  bool operator==(const ofPoint& vec) const { return x == vec.x && y == vec.y; }
  bool operator!=(const ofPoint& vec) const { return x != vec.x || y != vec.y; }
  bool match(const ofPoint& vec, float tollerance) const {
    return std::fabs(x - vec.x) < tollerance && std::fabs(y - vec.y) < tollerance;
  }
  bool align(const ofxVec2f& vec, float tollerance) const {
    return std::fabs(angle(vec)) < tollerance;
  }
  bool alignRad(const ofxVec2f& vec, float tollerance) const {
    return std::fabs(angleRad(vec)) < tollerance;
  }

  ofxVec2f& operator=(const ofxVec2f& vec) {
    x = vec.x;
    y = vec.y;
    z = vec.z;
    return *this;
  }
  ofxVec2f& operator=(const ofPoint& vec) {
    x = vec.x;
    y = vec.y;
    return *this;
  }
  ofxVec2f& operator=(float f) {
    x = f;
    y = f;
    return *this;
  }

  ofxVec2f operator+(const ofPoint& vec) const { return ofxVec2f(x + vec.x, y + vec.y); }
  ofxVec2f operator-(const ofPoint& vec) const { return ofxVec2f(x - vec.x, y - vec.y); }
  ofxVec2f operator*(const ofPoint& vec) const { return ofxVec2f(x * vec.x, y * vec.y); }
  // A zero divisor leaves its component alone rather than producing inf/NaN.
  ofxVec2f operator/(const ofPoint& vec) const {
    return ofxVec2f(vec.x != 0 ? x / vec.x : x, vec.y != 0 ? y / vec.y : y);
  }
  ofxVec2f& operator+=(const ofPoint& vec) {
    x += vec.x;
    y += vec.y;
    return *this;
  }
  ofxVec2f& operator-=(const ofPoint& vec) {
    x -= vec.x;
    y -= vec.y;
    return *this;
  }
  ofxVec2f& operator*=(const ofPoint& vec) {
    x *= vec.x;
    y *= vec.y;
    return *this;
  }
  ofxVec2f& operator/=(const ofPoint& vec) {
    if (vec.x != 0) x /= vec.x;
    if (vec.y != 0) y /= vec.y;
    return *this;
  }

  ofxVec2f operator+(float f) const { return ofxVec2f(x + f, y + f); }
  ofxVec2f operator-(float f) const { return ofxVec2f(x - f, y - f); }
  ofxVec2f operator*(float f) const { return ofxVec2f(x * f, y * f); }
  ofxVec2f operator/(float f) const {
    if (f == 0) return ofxVec2f(x, y);
    return ofxVec2f(x / f, y / f);
  }
  ofxVec2f& operator+=(float f) {
    x += f;
    y += f;
    return *this;
  }
  ofxVec2f& operator-=(float f) {
    x -= f;
    y -= f;
    return *this;
  }
  ofxVec2f& operator*=(float f) {
    x *= f;
    y *= f;
    return *this;
  }
  ofxVec2f& operator/=(float f) {
    if (f == 0) return *this;
    x /= f;
    y /= f;
    return *this;
  }

  ofxVec2f operator-() const { return ofxVec2f(-x, -y); }

  // Angles in degrees; the Rad forms take radians.
  ofxVec2f getScaled(float length) const;
  ofxVec2f& scale(float length);
  ofxVec2f getRotated(float angle) const;
  ofxVec2f getRotatedRad(float angle) const;
  ofxVec2f& rotate(float angle);
  ofxVec2f& rotateRad(float angle);
  ofxVec2f getNormalized() const;
  ofxVec2f& normalize();
  ofxVec2f getLimited(float max) const;
  ofxVec2f& limit(float max);
  ofxVec2f getPerpendicular() const;
  ofxVec2f& perpendicular();

  // The root is taken in double and rounded once.
  float length() const {
    return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
  }
  float squareLength() const { return x * x + y * y; }
  // Signed: positive when vec lies a positive turn away from this vector.
  float angle(const ofxVec2f& vec) const;
  float angleRad(const ofxVec2f& vec) const;
  float dot(const ofxVec2f& vec) const { return x * vec.x + y * vec.y; }

  // Older names, kept for existing callers.
  ofxVec2f rescaled(float length) const { return getScaled(length); }
  ofxVec2f& rescale(float length) { return scale(length); }
  ofxVec2f rotated(float angle) const { return getRotated(angle); }
  ofxVec2f normalized() const { return getNormalized(); }
  ofxVec2f limited(float max) const { return getLimited(max); }
  ofxVec2f perpendiculared() const { return getPerpendicular(); }
  float lengthSquared() const { return squareLength(); }
};

inline ofxVec2f operator+(float f, const ofxVec2f& vec) { return ofxVec2f(f + vec.x, f + vec.y); }
inline ofxVec2f operator-(float f, const ofxVec2f& vec) { return ofxVec2f(f - vec.x, f - vec.y); }
inline ofxVec2f operator*(float f, const ofxVec2f& vec) { return ofxVec2f(f * vec.x, f * vec.y); }
inline ofxVec2f operator/(float f, const ofxVec2f& vec) { return ofxVec2f(f / vec.x, f / vec.y); }
