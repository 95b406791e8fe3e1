#pragma once

/// @file
/// The 3-D vector, and arithmetic with a number on the left.

#include <cmath>

#include "ofTypes.h"

/// A position or direction in space. It is an ofPoint, so every call that takes a point
/// takes it, and a point turns into an ofVec3f without a cast. The get forms return a new
/// vector; the plain verbs change this one and return it. Angles are in degrees.
class ofVec3f : public ofPoint {
 public:
  /// The vector (@p _x, @p _y, @p _z); the zero vector by default.
  ofVec3f(float _x = 0.0f, float _y = 0.0f, float _z = 0.0f) : ofPoint(_x, _y, _z) {}
  /// From any point: all three coordinates.
  ofVec3f(const ofPoint& p) : ofPoint(p) {}
  /// Copies all three coordinates.
  ofVec3f(const ofVec3f& v) : ofPoint(v) {}
  ~ofVec3f() override {}  ///< Nothing to release.

  /// Copies all three coordinates.
  ofVec3f& operator=(const ofVec3f& v) {
    ofPoint::operator=(v);
    return *this;
  }
  /// Copies all three coordinates of any point.
  ofVec3f& operator=(const ofPoint& p) {
    ofPoint::operator=(p);
    return *this;
  }

  /// Sets all three coordinates.
  void set(float _x, float _y, float _z = 0.0f) {
    x = _x;
    y = _y;
    z = _z;
  }
  /// Sets all three coordinates from any point.
  void set(const ofPoint& p) { ofPoint::operator=(p); }

  /// Exact: no tolerance, so a NaN coordinate is unequal to everything.
  bool operator==(const ofPoint& v) const { return x == v.x && y == v.y && z == v.z; }
  /// Exact, as operator==.
  bool operator!=(const ofPoint& v) const { return !(*this == v); }

  /// Sum.
  ofVec3f operator+(const ofPoint& v) const { return {x + v.x, y + v.y, z + v.z}; }
  /// Difference.
  ofVec3f operator-(const ofPoint& v) const { return {x - v.x, y - v.y, z - v.z}; }
  /// Component by component.
  ofVec3f operator*(const ofPoint& v) const { return {x * v.x, y * v.y, z * v.z}; }
  /// Component by component; a zero component gives an infinity, as float division does.
  ofVec3f operator/(const ofPoint& v) const { return {x / v.x, y / v.y, z / v.z}; }
  /// @p f added to each component.
  ofVec3f operator+(float f) const { return {x + f, y + f, z + f}; }
  /// @p f taken from each component.
  ofVec3f operator-(float f) const { return {x - f, y - f, z - f}; }
  /// Scaled by @p f.
  ofVec3f operator*(float f) const { return {x * f, y * f, z * f}; }
  /// Divided by @p f; by 0 gives infinities, as float division does.
  ofVec3f operator/(float f) const { return {x / f, y / f, z / f}; }
  /// The opposite vector.
  ofVec3f operator-() const { return {-x, -y, -z}; }

  /// Adds @p v.
  ofVec3f& operator+=(const ofPoint& v) { return *this = *this + v; }
  /// Subtracts @p v.
  ofVec3f& operator-=(const ofPoint& v) { return *this = *this - v; }
  /// Multiplies component by component.
  ofVec3f& operator*=(const ofPoint& v) { return *this = *this * v; }
  /// Divides component by component.
  ofVec3f& operator/=(const ofPoint& v) { return *this = *this / v; }
  /// Adds @p f to each component.
  ofVec3f& operator+=(float f) { return *this = *this + f; }
  /// Takes @p f from each component.
  ofVec3f& operator-=(float f) { return *this = *this - f; }
  /// Scales by @p f.
  ofVec3f& operator*=(float f) { return *this = *this * f; }
  /// Divides by @p f.
  ofVec3f& operator/=(float f) { return *this = *this / f; }

  /// Euclidean length.
  float length() const { return std::sqrt(lengthSquared()); }
  /// Length squared: no root, for comparisons.
  float lengthSquared() const { return x * x + y * y + z * z; }
  /// Distance between the two points.
  float distance(const ofPoint& p) const { return (*this - p).length(); }
  /// Distance squared.
  float squareDistance(const ofPoint& p) const { return (*this - p).lengthSquared(); }
  /// Dot product.
  float dot(const ofPoint& v) const { return x * v.x + y * v.y + z * v.z; }

  /// Of length 1 in the same direction; the zero vector stays zero.
  ofVec3f getNormalized() const {
    const float l = length();
    return l > 0.0f ? *this / l : *this;
  }
  /// Made length 1 in the same direction; the zero vector stays zero.
  ofVec3f& normalize() { return *this = getNormalized(); }
  /// This × @p v (right-handed).
  ofVec3f getCrossed(const ofPoint& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  /// Becomes this × @p v.
  ofVec3f& cross(const ofPoint& v) { return *this = getCrossed(v); }
  /// Same direction, length @p len (not a factor: as the 2-D vector's scale). The zero vector
  /// stays zero.
  ofVec3f getScaled(float len) const { return getNormalized() * len; }
  /// Given length @p len in the same direction; the zero vector stays zero.
  ofVec3f& scale(float len) { return *this = getScaled(len); }
  /// Shortened to length @p max if longer; otherwise unchanged.
  ofVec3f getLimited(float max) const {
    return lengthSquared() > max * max ? getScaled(max) : *this;
  }
  /// Shortened to length @p max if longer; otherwise unchanged.
  ofVec3f& limit(float max) { return *this = getLimited(max); }
  /// The point fraction @p t of the way to @p v (0 gives this, 1 gives @p v; not clamped).
  ofVec3f getInterpolated(const ofPoint& v, float t) const {
    return {x + (v.x - x) * t, y + (v.y - y) * t, z + (v.z - z) * t};
  }

  /// Turned @p angleDegrees about @p axis (right-handed: counter-clockwise seen from the
  /// axis's tip). A zero or non-finite axis logs one error and leaves the vector unchanged.
  ofVec3f getRotated(float angleDegrees, const ofPoint& axis) const;
  /// Turns this vector; as getRotated.
  ofVec3f& rotate(float angleDegrees, const ofPoint& axis) {
    return *this = getRotated(angleDegrees, axis);
  }
  /// The angle to @p v in degrees, 0 to 180; 0 when either is the zero vector.
  float angle(const ofPoint& v) const;
};

/// @p v scaled by @p f: `2 * v` is `v * 2`.
inline ofVec3f operator*(float f, const ofVec3f& v) { return v * f; }
/// @p f added to each component of @p v.
inline ofVec3f operator+(float f, const ofVec3f& v) { return v + f; }
