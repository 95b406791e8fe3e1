#include "ofxPoint2f.h"

#include <cmath>

namespace {

constexpr double kDegToRad = 0.017453292519943295;

}  // namespace

ofxPoint2f ofxPoint2f::getRotated(float angle, const ofxPoint2f& pivot) const {
  return ofxPoint2f(x, y).rotate(angle, pivot);
}

ofxPoint2f ofxPoint2f::getRotatedRad(float angle, const ofxPoint2f& pivot) const {
  return ofxPoint2f(x, y).rotateRad(angle, pivot);
}

ofxPoint2f& ofxPoint2f::rotate(float angle, const ofxPoint2f& pivot) {
  // The radian angle is held in single precision before the trigonometry.
  return rotateRad(static_cast<float>(angle * kDegToRad), pivot);
}

ofxPoint2f& ofxPoint2f::rotateRad(float angle, const ofxPoint2f& pivot) {
  double c = std::cos(static_cast<double>(angle));
  double s = std::sin(static_cast<double>(angle));
  // Offsets and pivot are read before anything is stored: pivot may be this
  // very point.
  float dx = x - pivot.x;
  float dy = y - pivot.y;
  float px = pivot.x;
  float py = pivot.y;
  y = static_cast<float>(s * dx + c * dy + py);
  x = static_cast<float>(c * dx - s * dy + px);
  return *this;
}

ofxPoint2f ofxPoint2f::getMapped(const ofxPoint2f& origin, const ofxVec2f& vx,
                                 const ofxVec2f& vy) const {
  return ofxPoint2f(origin.x + x * vx.x + y * vy.x, origin.y + x * vx.y + y * vy.y);
}

ofxPoint2f& ofxPoint2f::map(const ofxPoint2f& origin, const ofxVec2f& vx, const ofxVec2f& vy) {
  set(getMapped(origin, vx, vy));
  return *this;
}

float ofxPoint2f::distance(const ofxPoint2f& pnt) const {
  return static_cast<float>(std::sqrt(static_cast<double>(squareDistance(pnt))));
}

ofxPoint2f& ofxPoint2f::average(const ofxPoint2f* points, int num) {
  if (num <= 0) return *this;
  // Summed apart from x and y so that points may include this one.
  float sumX = 0.0f;
  float sumY = 0.0f;
  for (int i = 0; i < num; i++) {
    sumX += points[i].x;
    sumY += points[i].y;
  }
  x = sumX / num;
  y = sumY / num;
  return *this;
}

ofxVec2f ofxPoint2f::getPerpendicular(const ofxPoint2f& pnt) const {
  float vx = y - pnt.y;
  float vy = -(x - pnt.x);
  float length = static_cast<float>(std::sqrt(static_cast<double>(vx * vx + vy * vy)));
  // Fails for a zero length and for NaN alike.
  if (length > 0) return ofxVec2f(vx / length, vy / length);
  return ofxVec2f(x, y);
}
