#pragma once

/// @file
/// The 2-D vector, and arithmetic with a number on the left.

#include <cmath>

#include "ofTypes.h"

/// A displacement or direction in the plane. Works on x and y; z rides along and is zero
/// in every value an operation returns. The get forms return a new vector; the plain verbs
/// change this one and return it.
class ofxVec2f : public ofPoint {
 public:
  /// The vector (@p _x, @p _y); the zero vector by default.
  ofxVec2f(float _x = 0.0f, float _y = 0.0f) {
    x = _x;
    y = _y;
  }
  /// Same type: z is copied too.
  ofxVec2f(const ofxVec2f& vec) : ofPoint(vec) {}
  /// From any other point: x and y only.
  ofxVec2f(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
  }
  ~ofxVec2f() override {}  ///< Nothing to release.

  /// Sets x and y.
  void set(float _x, float _y) {
    x = _x;
    y = _y;
  }
  /// Sets x and y from any point.
  void set(const ofPoint& vec) {
    x = vec.x;
    y = vec.y;
  }

  /// y for 1, x for anything else.
  float& operator[](const int& i) { return i == 1 ? y : x; }
  /// y for 1, x for anything else.
  const float& operator[](const int& i) const { return i == 1 ? y : x; }

  /// Exact: no tolerance, so a NaN coordinate is unequal to everything.
  bool operator==(const ofPoint& vec) const { return x == vec.x && y == vec.y; }
  /// Exact, as operator==.
  bool operator!=(const ofPoint& vec) const { return x != vec.x || y != vec.y; }
  /// Both coordinates closer than @p tollerance.
  bool match(const ofPoint& vec, float tollerance) const {
    return std::fabs(x - vec.x) < tollerance && std::fabs(y - vec.y) < tollerance;
  }
  /// The angle to @p vec is smaller than @p tollerance degrees either way.
  bool align(const ofxVec2f& vec, float tollerance) const {
    return std::fabs(angle(vec)) < tollerance;
  }
  /// The angle to @p vec is smaller than @p tollerance radians either way.
  bool alignRad(const ofxVec2f& vec, float tollerance) const {
    return std::fabs(angleRad(vec)) < tollerance;
  }

  /// Same type: z is copied too.
  ofxVec2f& operator=(const ofxVec2f& vec) {
    x = vec.x;
    y = vec.y;
    z = vec.z;
    return *this;
  }
  /// From any other point: x and y only.
  ofxVec2f& operator=(const ofPoint& vec) {
    x = vec.x;
    y = vec.y;
    return *this;
  }
  /// Both x and y become @p f.
  ofxVec2f& operator=(float f) {
    x = f;
    y = f;
    return *this;
  }

  /// @name Arithmetic
  /// Component by component on x and y; the assigning forms work in place. A zero divisor
  /// leaves its component alone rather than producing inf/NaN.
  /// @{

  /// Sum.
  ofxVec2f operator+(const ofPoint& vec) const { return ofxVec2f(x + vec.x, y + vec.y); }
  /// Difference.
  ofxVec2f operator-(const ofPoint& vec) const { return ofxVec2f(x - vec.x, y - vec.y); }
  /// Product of the components.
  ofxVec2f operator*(const ofPoint& vec) const { return ofxVec2f(x * vec.x, y * vec.y); }
  /// Quotient of the components.
  ofxVec2f operator/(const ofPoint& vec) const {
    return ofxVec2f(vec.x != 0 ? x / vec.x : x, vec.y != 0 ? y / vec.y : y);
  }
  /// Adds in place.
  ofxVec2f& operator+=(const ofPoint& vec) {
    x += vec.x;
    y += vec.y;
    return *this;
  }
  /// Subtracts in place.
  ofxVec2f& operator-=(const ofPoint& vec) {
    x -= vec.x;
    y -= vec.y;
    return *this;
  }
  /// Multiplies the components in place.
  ofxVec2f& operator*=(const ofPoint& vec) {
    x *= vec.x;
    y *= vec.y;
    return *this;
  }
  /// Divides the components in place.
  ofxVec2f& operator/=(const ofPoint& vec) {
    if (vec.x != 0) x /= vec.x;
    if (vec.y != 0) y /= vec.y;
    return *this;
  }

  /// @p f added to both.
  ofxVec2f operator+(float f) const { return ofxVec2f(x + f, y + f); }
  /// @p f taken from both.
  ofxVec2f operator-(float f) const { return ofxVec2f(x - f, y - f); }
  /// Scaled by @p f.
  ofxVec2f operator*(float f) const { return ofxVec2f(x * f, y * f); }
  /// Divided by @p f.
  ofxVec2f operator/(float f) const {
    if (f == 0) return ofxVec2f(x, y);
    return ofxVec2f(x / f, y / f);
  }
  /// Adds @p f to both in place.
  ofxVec2f& operator+=(float f) {
    x += f;
    y += f;
    return *this;
  }
  /// Takes @p f from both in place.
  ofxVec2f& operator-=(float f) {
    x -= f;
    y -= f;
    return *this;
  }
  /// Scales by @p f in place.
  ofxVec2f& operator*=(float f) {
    x *= f;
    y *= f;
    return *this;
  }
  /// Divides by @p f in place.
  ofxVec2f& operator/=(float f) {
    if (f == 0) return *this;
    x /= f;
    y /= f;
    return *this;
  }

  /// The opposite vector.
  ofxVec2f operator-() const { return ofxVec2f(-x, -y); }
  /// @}

  /// @name Length and direction
  /// Angles in degrees, positive from +x towards +y (clockwise on a y-down screen); the Rad
  /// forms take radians. A zero vector has no direction: scaling, normalising or turning it
  /// perpendicular gives the zero vector.
  /// @{

  /// Same direction, length @p length.
  ofxVec2f getScaled(float length) const;
  /// Same direction, length @p length.
  ofxVec2f& scale(float length);
  /// Turned by @p angle degrees.
  ofxVec2f getRotated(float angle) const;
  /// Turned by @p angle radians.
  ofxVec2f getRotatedRad(float angle) const;
  /// Turned by @p angle degrees.
  ofxVec2f& rotate(float angle);
  /// Turned by @p angle radians.
  ofxVec2f& rotateRad(float angle);
  /// Same direction, length 1.
  ofxVec2f getNormalized() const;
  /// Same direction, length 1.
  ofxVec2f& normalize();
  /// Shortened to length @p max if longer; otherwise unchanged.
  ofxVec2f getLimited(float max) const;
  /// Shortened to length @p max if longer; otherwise unchanged.
  ofxVec2f& limit(float max);
  /// The unit vector turned +90 degrees, (-y, x) / length.
  ofxVec2f getPerpendicular() const;
  /// The unit vector turned +90 degrees, (-y, x) / length.
  ofxVec2f& perpendicular();

  /// Euclidean length; the root is taken in double and rounded once.
  float length() const { return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y))); }
  /// Length squared: no root.
  float squareLength() const { return x * x + y * y; }
  /// Angle to @p vec in degrees, -180 to 180. Signed: positive when @p vec lies a positive
  /// turn away from this vector.
  float angle(const ofxVec2f& vec) const;
  /// Angle to @p vec in radians, signed as angle.
  float angleRad(const ofxVec2f& vec) const;
  /// Dot product.
  float dot(const ofxVec2f& vec) const { return x * vec.x + y * vec.y; }
  /// @}

  /// @name Older names
  /// Kept for existing callers.
  /// @{
  ofxVec2f rescaled(float length) const { return getScaled(length); }  ///< getScaled.
  ofxVec2f& rescale(float length) { return scale(length); }            ///< scale.
  ofxVec2f rotated(float angle) const { return getRotated(angle); }    ///< getRotated.
  ofxVec2f normalized() const { return getNormalized(); }              ///< getNormalized.
  ofxVec2f limited(float max) const { return getLimited(max); }        ///< getLimited.
  ofxVec2f perpendiculared() const { return getPerpendicular(); }      ///< getPerpendicular.
  float lengthSquared() const { return squareLength(); }               ///< squareLength.
  /// @}
};

/// @p f added to both components.
inline ofxVec2f operator+(float f, const ofxVec2f& vec) { return ofxVec2f(f + vec.x, f + vec.y); }
/// @p f minus each component.
inline ofxVec2f operator-(float f, const ofxVec2f& vec) { return ofxVec2f(f - vec.x, f - vec.y); }
/// Scaled by @p f.
inline ofxVec2f operator*(float f, const ofxVec2f& vec) { return ofxVec2f(f * vec.x, f * vec.y); }
/// @p f divided by each component; no check for zero.
inline ofxVec2f operator/(float f, const ofxVec2f& vec) { return ofxVec2f(f / vec.x, f / vec.y); }
