// The orbiting camera: target, distance and two angles, turned into a
// position each begin(); the mouse changes the four through the core events.

#include "ofEasyCam.h"

#include <Poco/Delegate.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "of3dDetail.h"
#include "ofUtils.h"

namespace {

constexpr float kMaxPitch = 89.0f;   // short of the poles, so up never flips
constexpr int kDoubleClickMs = 300;  // two presses closer than this reset
constexpr int kClickSlop = 4;        // pixels a click may move and still count
constexpr float kWheelStep = 0.9f;   // distance factor a wheel notch in

float radians(float d) { return d * static_cast<float>(PI) / 180.0f; }
float degrees(float r) { return r * 180.0f / static_cast<float>(PI); }

}  // namespace

namespace {
std::vector<ofEasyCam*>& alive() {
  static std::vector<ofEasyCam*> cams;  // in order of construction
  return cams;
}
}  // namespace

std::vector<ofEasyCam*> ofEasyCamsAlive() { return alive(); }

ofEasyCam::ofEasyCam() {
  alive().push_back(this);
  ofEvents.mousePressed += Poco::delegate(this, &ofEasyCam::onMousePressed);
  ofEvents.mouseDragged += Poco::delegate(this, &ofEasyCam::onMouseDragged);
  ofEvents.mouseReleased += Poco::delegate(this, &ofEasyCam::onMouseReleased);
  ofEvents.keyPressed += Poco::delegate(this, &ofEasyCam::onKeyPressed);
  ofEvents.keyReleased += Poco::delegate(this, &ofEasyCam::onKeyReleased);
}

ofEasyCam::~ofEasyCam() {
  auto& cams = alive();
  cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
  ofEvents.mousePressed -= Poco::delegate(this, &ofEasyCam::onMousePressed);
  ofEvents.mouseDragged -= Poco::delegate(this, &ofEasyCam::onMouseDragged);
  ofEvents.mouseReleased -= Poco::delegate(this, &ofEasyCam::onMouseReleased);
  ofEvents.keyPressed -= Poco::delegate(this, &ofEasyCam::onKeyPressed);
  ofEvents.keyReleased -= Poco::delegate(this, &ofEasyCam::onKeyReleased);
}

void ofEasyCam::setDistance(float d) {
  if (!std::isfinite(d) || d <= 0.0f) {
    ofLog(OF_LOG_ERROR, "ofEasyCam::setDistance: give a distance above 0; unchanged");
    return;
  }
  distance = resetDistance = d;
  place();
}

float ofEasyCam::getDistance() const { return distance > 0.0f ? distance : defaultDistance(); }

void ofEasyCam::setTarget(const ofVec3f& t) {
  if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z)) {
    ofLog(OF_LOG_ERROR, "ofEasyCam::setTarget: coordinates must be finite; unchanged");
    return;
  }
  target = resetTarget = t;
  place();
}

void ofEasyCam::reset() {
  target = resetTarget;
  distance = resetDistance;
  yaw = pitch = 0.0f;
  place();
}

void ofEasyCam::disableMouseInput() {
  mouseInput = false;
  drag = NONE;
}

void ofEasyCam::frame(ofVec3f& u, ofVec3f& back, ofVec3f& right) const {
  u = up.getNormalized();
  // Yaw 0 looks from +z, or from +x when up is along z.
  const ofVec3f ref = std::fabs(u.z) < 0.99f ? ofVec3f(0, 0, 1) : ofVec3f(1, 0, 0);
  back = (ref - u * u.dot(ref)).getNormalized();
  right = u.getCrossed(back);
}

void ofEasyCam::place() {
  ofVec3f u, back, right;
  frame(u, back, right);
  const float y = radians(yaw), p = radians(pitch);
  const ofVec3f dir = (right * std::sin(y) + back * std::cos(y)) * std::cos(p) + u * std::sin(p);
  position = target + dir * getDistance();
  positionSet = true;
}

void ofEasyCam::setPosition(const ofVec3f& p) {
  const ofVec3f offset = p - target;
  const float d = offset.length();
  if (!std::isfinite(d) || d == 0.0f) {
    ofLog(OF_LOG_ERROR,
          "ofEasyCam::setPosition: give a finite position other than the target; unchanged");
    return;
  }
  ofVec3f u, back, right;
  frame(u, back, right);
  const ofVec3f dir = offset / d;
  const float sinPitch = std::fmax(-1.0f, std::fmin(1.0f, dir.dot(u)));
  pitch = std::fmax(-kMaxPitch, std::fmin(kMaxPitch, degrees(std::asin(sinPitch))));
  yaw = degrees(std::atan2(dir.dot(right), dir.dot(back)));
  distance = d;
  place();
}

void ofEasyCam::lookAt(const ofVec3f& t, const ofVec3f& u) {
  if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z) || !std::isfinite(u.x) ||
      !std::isfinite(u.y) || !std::isfinite(u.z) || u.lengthSquared() == 0.0f) {
    ofLog(OF_LOG_ERROR, "ofEasyCam::lookAt: give a finite target and a finite, non-zero up");
    return;
  }
  target = resetTarget = t;
  up = u;
  place();
}

void ofEasyCam::begin() {
  place();
  ofCamera::begin();
}

void ofEasyCam::onMousePressed(const void*, ofMouseEventArgs& a) {
  if (!mouseInput) return;
  lastX = a.x;
  lastY = a.y;
  if (a.button == OF_MOUSE_WHEEL_UP || a.button == OF_MOUSE_WHEEL_DOWN) {
    // The wheel: GLUT reports each notch as a press of button 3 (in) or 4 (out).
    distance = getDistance() * (a.button == OF_MOUSE_WHEEL_UP ? kWheelStep : 1.0f / kWheelStep);
    place();
    return;
  }
  if (a.button == 0) {
    const int now = ofGetElapsedTimeMillis();
    if (clickedOnce && now - lastClickMs < kDoubleClickMs && std::abs(a.x - clickX) <= kClickSlop &&
        std::abs(a.y - clickY) <= kClickSlop) {
      clickedOnce = false;
      reset();
      drag = NONE;
      return;
    }
    clickedOnce = true;
    lastClickMs = now;
    clickX = a.x;
    clickY = a.y;
  }
  drag = a.button == 1 || (a.button == 0 && shift) ? PAN : (a.button == 2 ? ZOOM : ORBIT);
}

void ofEasyCam::onMouseDragged(const void*, ofMouseEventArgs& a) {
  if (!mouseInput || drag == NONE) return;
  // A press that turned into a drag is no half of a double click.
  if (std::abs(a.x - clickX) > kClickSlop || std::abs(a.y - clickY) > kClickSlop)
    clickedOnce = false;
  const float dx = static_cast<float>(a.x - lastX), dy = static_cast<float>(a.y - lastY);
  lastX = a.x;
  lastY = a.y;
  float w, h;
  viewSize(w, h);
  if (drag == ORBIT) {
    // The scene follows the pointer: the camera goes the other way round.
    yaw -= dx * 180.0f / h;
    pitch = std::fmax(-kMaxPitch, std::fmin(kMaxPitch, pitch + dy * 180.0f / h));
  } else if (drag == ZOOM) {
    distance = getDistance() * std::exp(2.0f * dy / h);
  } else {
    // World units a pixel at the target's distance, so the target stays under the pointer.
    const float perPixel = 2.0f * getDistance() * std::tan(radians(getFov()) / 2.0f) / h;
    const ofVec3f sight = (target - position).getNormalized();
    const ofVec3f right = sight.getCrossed(up).getNormalized();
    const ofVec3f camUp = right.getCrossed(sight);
    target += (right * -dx + camUp * dy) * perPixel;
  }
  place();
}

void ofEasyCam::onMouseReleased(const void*, ofMouseEventArgs&) { drag = NONE; }

void ofEasyCam::onKeyPressed(const void*, ofKeyEventArgs& a) {
  if (a.key == OF_KEY_SHIFT || a.key == OF_KEY_RIGHT_SHIFT) shift = true;
}

void ofEasyCam::onKeyReleased(const void*, ofKeyEventArgs& a) {
  if (a.key == OF_KEY_SHIFT || a.key == OF_KEY_RIGHT_SHIFT) shift = false;
}
