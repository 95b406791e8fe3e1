/*
 * Implements ofxVec2f's out-of-line members. Every rotation goes through rotatedBy, both angle
 * queries go through signedAngle, and each length-based operation divides only when the length is
 * above zero; otherwise the result is the zero vector or the vector unchanged.
 */
#include "ofxVec2f.h"

#include <cmath>

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

// The angle is held in single precision, the trigonometry done in double.
ofxVec2f rotatedBy(const ofxVec2f& v, float a) {
  double c = std::cos(static_cast<double>(a));
  double s = std::sin(static_cast<double>(a));
  // The standard rotation matrix: rotating (1, 0) by 90 degrees gives about (0, 1), a positive
  // turn from +x towards +y.
  return ofxVec2f(static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c));
}

float toRad(float angle) { return static_cast<float>(angle * kDegToRad); }

// Cross and dot products in single precision, the arc tangent in double.
double signedAngle(const ofxVec2f& from, const ofxVec2f& to) {
  float cross = from.x * to.y - from.y * to.x;
  float dot = from.x * to.x + from.y * to.y;
  // atan2 of cross and dot gives the signed angle in -pi to pi. From (1, 0) to (0, 1): cross 1,
  // dot 0, so pi/2, which angle reports as 90.
  return std::atan2(static_cast<double>(cross), static_cast<double>(dot));
}

}  // namespace

ofxVec2f ofxVec2f::getScaled(float length) const {
  float l = this->length();
  // A NaN length also fails this test, so the zero vector is returned. For example, (3, 4) scaled
  // to 10 has l = 5 and gives (6, 8).
  if (l > 0) return ofxVec2f(x / l * length, y / l * length);
  return ofxVec2f();
}

ofxVec2f& ofxVec2f::scale(float length) {
  float l = this->length();
  if (l > 0) {
    x = x / l * length;
    y = y / l * length;
  }
  return *this;
}

ofxVec2f ofxVec2f::getRotated(float angle) const { return rotatedBy(*this, toRad(angle)); }

ofxVec2f ofxVec2f::getRotatedRad(float angle) const { return rotatedBy(*this, angle); }

ofxVec2f& ofxVec2f::rotate(float angle) { return rotateRad(toRad(angle)); }

ofxVec2f& ofxVec2f::rotateRad(float angle) {
  ofxVec2f r = rotatedBy(*this, angle);
  x = r.x;
  y = r.y;
  return *this;
}

ofxVec2f ofxVec2f::getNormalized() const {
  float l = length();
  if (l > 0) return ofxVec2f(x / l, y / l);
  return ofxVec2f();
}

ofxVec2f& ofxVec2f::normalize() {
  float l = length();
  if (l > 0) {
    x /= l;
    y /= l;
  }
  return *this;
}

ofxVec2f ofxVec2f::getLimited(float max) const {
  float l = length();
  // (6, 8) limited to 5 becomes (3, 4); limited to 20 it comes back unchanged.
  if (l > max && l > 0) return ofxVec2f(x / l * max, y / l * max);
  return ofxVec2f(x, y);
}

ofxVec2f& ofxVec2f::limit(float max) {
  float l = length();
  if (l > max && l > 0) {
    x = x / l * max;
    y = y / l * max;
  }
  return *this;
}

ofxVec2f ofxVec2f::getPerpendicular() const {
  float l = length();
  // (3, 4) gives (-0.8, 0.6).
  if (l > 0) return ofxVec2f(-y / l, x / l);
  return ofxVec2f();
}

ofxVec2f& ofxVec2f::perpendicular() {
  float l = length();
  if (l > 0) {
    // x is saved first because it is overwritten before y is computed from it.
    float oldX = x;
    x = -y / l;
    y = oldX / l;
  }
  return *this;
}

float ofxVec2f::angle(const ofxVec2f& vec) const {
  return static_cast<float>(signedAngle(*this, vec) * kRadToDeg);
}

float ofxVec2f::angleRad(const ofxVec2f& vec) const {
  return static_cast<float>(signedAngle(*this, vec));
}
