// The camera: a view and a projection loaded in place of the pixel set-up,
// and the set-up put back exactly at the end.

#include "ofCamera.h"

#include <GL/gl.h>

#include <cmath>

#include "ofPlatform.h"
#include "ofRenderTarget.h"
#include "ofUtils.h"

namespace {

bool finite(const ofPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

ofCamera::ofCamera() {}
ofCamera::~ofCamera() {}

void ofCamera::setPosition(const ofVec3f& p) {
  if (!finite(p)) {
    ofLog(OF_LOG_ERROR, "ofCamera::setPosition: coordinates must be finite; unchanged");
    return;
  }
  // A position equal to the target would give a zero line of sight, with no direction to look
  // along.
  if (p == target) {
    ofLog(OF_LOG_ERROR,
          "ofCamera::setPosition: the camera would stand on its own target and see nothing; "
          "give another position or lookAt another target first");
    return;
  }
  position = p;
  // Until this is set, getPosition derives the camera's position from the target.
  positionSet = true;
}

ofVec3f ofCamera::getPosition() const {
  // The default stands in front of the target along +z, at the distance where the view's height
  // just fills it; for fov 60 and a height of 600 that is about 519.6.
  return positionSet ? position : target + ofVec3f(0, 0, defaultDistance());
}

void ofCamera::lookAt(const ofVec3f& t, const ofVec3f& u) {
  if (!finite(t) || !finite(u) || u.lengthSquared() == 0.0f) {
    ofLog(OF_LOG_ERROR, "ofCamera::lookAt: give a finite target and a finite, non-zero up");
    return;
  }
  // Checked only once a position is set: a derived position is always defaultDistance away, which
  // is positive because viewSize is at least 1 and fov is between 0 and 180.
  if (positionSet && t == position) {
    ofLog(OF_LOG_ERROR,
          "ofCamera::lookAt: the target is where the camera stands; give another target");
    return;
  }
  target = t;
  up = u;
}

void ofCamera::setFov(float degrees) {
  if (!std::isfinite(degrees) || degrees <= 0.0f || degrees >= 180.0f) {
    ofLog(OF_LOG_ERROR, "ofCamera::setFov: give an angle between 0 and 180 degrees; unchanged");
    return;
  }
  fov = degrees;
}

void ofCamera::setNearClip(float n) {
  // A clip of 0 means derived, so the near clip is checked against the far one only when the far
  // clip is set.
  if (!std::isfinite(n) || n < 0.0f || (farClip > 0.0f && n >= farClip)) {
    ofLog(OF_LOG_ERROR,
          "ofCamera::setNearClip: give a distance of 0 (derived) or more, nearer than the far "
          "clip; unchanged");
    return;
  }
  nearClip = n;
}

void ofCamera::setFarClip(float f) {
  if (!std::isfinite(f) || f < 0.0f || (f > 0.0f && nearClip > 0.0f && f <= nearClip)) {
    ofLog(OF_LOG_ERROR,
          "ofCamera::setFarClip: give a distance of 0 (derived) or more, farther than the "
          "near clip; unchanged");
    return;
  }
  farClip = f;
}

float ofCamera::getNearClip() const {
  if (nearClip > 0.0f) return nearClip;
  // The derived near clip is a hundredth of the eye's distance: 519.6 gives 5.196, and a far clip
  // set at 3 turns it into 0.03.
  const float d = getPosition().distance(target) / 100.0f;
  // A far clip set nearer than the derived near one still leaves a range.
  return farClip > 0.0f && d >= farClip ? farClip / 100.0f : d;
}

float ofCamera::getFarClip() const {
  if (farClip > 0.0f) return farClip;
  const float d = getPosition().distance(target) * 100.0f;
  // The derived far clip is a hundred times the distance; if that is not beyond a set near clip,
  // the far clip becomes 100 times the near one.
  return d <= nearClip ? nearClip * 100.0f : d;
}

void ofCamera::setAspectRatio(float ratio) {
  if (!std::isfinite(ratio) || ratio < 0.0f) {
    ofLog(OF_LOG_ERROR,
          "ofCamera::setAspectRatio: give width / height above 0, or 0 for the viewport's");
    return;
  }
  // 0 means take the ratio from the viewport each time a matrix is built.
  aspect = ratio;
}

void ofCamera::viewSize(float& w, float& h) const {
  // The sources are tried in order: the viewport captured by begin() once it has a width, then the
  // live GL viewport, then the render target's size.
  if (viewport[2] > 0.0f) {
    w = viewport[2];
    h = viewport[3];
  } else if (ofPlatformHasGLContext()) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    w = static_cast<float>(vp[2]);
    h = static_cast<float>(vp[3]);
  } else {
    const ofRenderTarget target = ofGetRenderTarget();
    w = static_cast<float>(target.width);
    h = static_cast<float>(target.height);
  }
  // Falling back to 1 × 1 keeps w / h and defaultDistance finite.
  if (w <= 0.0f || h <= 0.0f) w = h = 1.0f;
}

float ofCamera::defaultDistance() const {
  float w, h;
  viewSize(w, h);
  return (h / 2.0f) / std::tan(fov * static_cast<float>(PI) / 360.0f);
}

ofMatrix4x4 ofCamera::getModelViewMatrix() const {
  const ofVec3f eye = getPosition();
  const ofVec3f sight = (target - eye).getNormalized();
  ofVec3f u = up;
  // Looking along up: any perpendicular serves, the one nearest the screen's up.
  if (sight.getCrossed(u).lengthSquared() < 1e-10f * u.lengthSquared()) {
    // Looking straight down, sight is (0, -1, 0): its z is below 0.9 and its y is negative, so the
    // helper is (0, 0, -1).
    u = std::fabs(sight.z) < 0.9f ? ofVec3f(0, 0, sight.y > 0 ? 1.0f : -1.0f) : ofVec3f(0, 1, 0);
    // (sight × u) × sight keeps only the part of u perpendicular to sight, which serves as the new
    // up.
    u = sight.getCrossed(u).getCrossed(sight);
  }
  ofMatrix4x4 view;
  view.makeLookAtViewMatrix(eye, target, u);
  return view;
}

ofMatrix4x4 ofCamera::getProjectionMatrix() const {
  float w, h;
  viewSize(w, h);
  const float ratio = aspect > 0.0f ? aspect : w / h;
  ofMatrix4x4 proj;
  if (ortho) {
    // One unit a pixel of the viewport's height; a fixed aspect widens or narrows it.
    const float halfH = h / 2.0f, halfW = halfH * ratio;
    proj.makeOrthoMatrix(-halfW, halfW, -halfH, halfH, getNearClip(), getFarClip());
  } else {
    proj.makePerspectiveMatrix(fov, ratio, getNearClip(), getFarClip());
  }
  return proj;
}

void ofCamera::begin() {
  if (active) {
    ofLog(OF_LOG_ERROR, "ofCamera::begin: the camera is already begun; call end() first");
    return;
  }
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  // The viewport is stored before getProjectionMatrix runs, so viewSize uses this size for the
  // aspect and for the default distance.
  for (int i = 0; i < 4; i++) viewport[i] = static_cast<float>(vp[i]);
  // The matrix mode and both matrices are saved so that end() puts the earlier set-up back
  // exactly.
  glGetIntegerv(GL_MATRIX_MODE, &savedMatrixMode);
  glGetFloatv(GL_PROJECTION_MATRIX, savedProjection);
  glGetFloatv(GL_MODELVIEW_MATRIX, savedModelview);
  active = true;

  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(getProjectionMatrix().getPtr());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(getModelViewMatrix().getPtr());
}

void ofCamera::end() {
  if (!active) {
    ofLog(OF_LOG_ERROR, "ofCamera::end: the camera is not begun; call begin() first");
    return;
  }
  active = false;
  // The matrix mode is restored last, because each glMatrixMode call before it changes the mode.
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(savedProjection);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(savedModelview);
  glMatrixMode(static_cast<GLenum>(savedMatrixMode));
}

ofVec3f ofCamera::worldToScreen(const ofVec3f& p) const {
  float w, h;
  viewSize(w, h);
  const ofVec3f ndc = getProjectionMatrix() * getModelViewMatrix() * p;
  // The x and y of ndc, from -1 to 1, map to 0 to w and to 0 to h, with y flipped so it points
  // down; z maps to 0 to 1. So ndc (0, 0, 0) gives (w / 2, h / 2, 0.5).
  return {(ndc.x + 1.0f) / 2.0f * w, (1.0f - ndc.y) / 2.0f * h, (ndc.z + 1.0f) / 2.0f};
}

ofVec3f ofCamera::screenToWorld(const ofVec3f& s) const {
  float w, h;
  viewSize(w, h);
  const ofVec3f ndc(s.x / w * 2.0f - 1.0f, 1.0f - s.y / h * 2.0f, s.z * 2.0f - 1.0f);
  // This undoes worldToScreen's mapping: s.z is depth from 0 to 1, and the combined matrix is
  // inverted on every call.
  return (getProjectionMatrix() * getModelViewMatrix()).getInverse() * ndc;
}
