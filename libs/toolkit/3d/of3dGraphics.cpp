// Depth, axis turns, 3-D lines and the two screen set-ups. Sizes come from the
// viewport rather than the window, so everything here works the same inside
// an off-screen canvas.

#include "of3dGraphics.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofUtils.h"
#include "ofUtilsDetail.h"

namespace {

// Ends any texture batch in progress, then draws count vertices, two per segment, read as packed
// x, y, z floats.
void drawLines(const float* xyz, int count) {
  ofGraphicsDetail::endTextureBatch();
  glVertexPointer(3, GL_FLOAT, 0, xyz);
  glDrawArrays(GL_LINES, 0, count);
}

// Elements 2 and 3 of GL_VIEWPORT are its width and height; 0 and 1 are its origin and are not
// needed.
void viewportSize(float& w, float& h) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  w = static_cast<float>(vp[2]);
  h = static_cast<float>(vp[3]);
}

}  // namespace

void ofEnableDepthTest() { glEnable(GL_DEPTH_TEST); }
void ofDisableDepthTest() { glDisable(GL_DEPTH_TEST); }
bool ofGetDepthTestEnabled() { return glIsEnabled(GL_DEPTH_TEST) == GL_TRUE; }

void ofRotateX(float degrees) { ofRotate(degrees, 1.0f, 0.0f, 0.0f); }
void ofRotateY(float degrees) { ofRotate(degrees, 0.0f, 1.0f, 0.0f); }
void ofRotateZ(float degrees) { ofRotate(degrees, 0.0f, 0.0f, 1.0f); }

void ofLine(const ofPoint& a, const ofPoint& b) {
  if (!ofUtilsDetail::allFinite({a.x, a.y, a.z, b.x, b.y, b.z})) {
    ofLog(OF_LOG_ERROR, "ofLine: coordinates must be finite numbers; nothing drawn");
    return;
  }
  // Uses the same two-vertex path as the grid and the axes, so a single 3-D line costs one draw
  // call.
  const float pts[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
  drawLines(pts, 2);
}

void ofDrawAxis(float size) {
  if (!std::isfinite(size) || size <= 0.0f) {
    ofLog(OF_LOG_ERROR, "ofDrawAxis: the size must be a positive number; nothing drawn");
    return;
  }
  // Three segments, each from the origin to one axis tip; segment i starts at pts + i * 6, which
  // the loop pairs with colours[i].
  const float pts[18] = {0, 0, 0, size, 0, 0, 0, 0, 0, 0, size, 0, 0, 0, 0, 0, 0, size};
  const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; i++) {
    glColor3fv(colours[i]);
    drawLines(pts + i * 6, 2);
  }
  // glColor3fv changed the GL colour behind the style's back, so the style's colour is sent again
  // for the calls that follow.
  ofSetColor(ofGetStyle().color);
}

void ofDrawGrid(float stepSize, int steps) {
  // 10,000 lines a side is past anything legible and bounds the buffer.
  if (!std::isfinite(stepSize) || stepSize <= 0.0f || steps < 1 || steps > 10000) {
    ofLog(OF_LOG_ERROR,
          "ofDrawGrid: needs a positive step size and 1 to 10000 steps; nothing drawn");
    return;
  }
  // Static, so its capacity is kept from call to call; clear() empties it without freeing. For
  // steps = 2, i runs from -2 to 2: 5 rounds of 12 floats give 20 vertices, 10 lines.
  static std::vector<float> pts;
  pts.clear();
  const float extent = stepSize * static_cast<float>(steps);
  for (int i = -steps; i <= steps; i++) {
    const float t = stepSize * static_cast<float>(i);
    pts.insert(pts.end(), {t, 0, -extent, t, 0, extent, -extent, 0, t, extent, 0, t});
  }
  drawLines(pts.data(), static_cast<int>(pts.size() / 3));
}

void ofSetupScreenPerspective(float fovDegrees, float nearDist, float farDist) {
  // A clip of 0 means derived; when both are given, near must be below far.
  if (!ofUtilsDetail::allFinite({fovDegrees, nearDist, farDist}) || fovDegrees <= 0.0f ||
      fovDegrees >= 180.0f || nearDist < 0.0f || farDist < 0.0f ||
      (farDist > 0.0f && nearDist >= farDist)) {
    ofLog(OF_LOG_ERROR,
          "ofSetupScreenPerspective: needs 0 < fov < 180 and 0 <= near < far (0 for derived "
          "clips); the projection is unchanged");
    return;
  }
  float w, h;
  viewportSize(w, h);
  // An empty viewport has no aspect ratio, so the call returns without logging and leaves the
  // matrices as they were.
  if (w <= 0.0f || h <= 0.0f) return;
  // From this distance the view shows exactly h units of the plane z = 0.
  const float dist = (h / 2.0f) / std::tan(fovDegrees * static_cast<float>(PI) / 360.0f);
  // For h = 600 and a fov of 60: tan(30°) ≈ 0.577, so dist ≈ 519.6, a derived near ≈ 52 and a
  // derived far ≈ 5196.
  const float n = nearDist > 0.0f ? nearDist : dist / 10.0f;
  const float f = farDist > 0.0f ? farDist : dist * 10.0f;
  // This case arises when one clip is given and the other derived, e.g. near 6000 with a derived
  // far of 5196.
  if (n >= f) {
    ofLog(OF_LOG_ERROR,
          "ofSetupScreenPerspective: the near clip must be nearer than the far one; the "
          "projection is unchanged");
    return;
  }
  ofMatrix4x4 proj, view, flip;
  proj.makePerspectiveMatrix(fovDegrees, w / h, n, f);
  // The eye is over the centre of the viewport, looking straight at z = 0, with +y as up before
  // the flip.
  view.makeLookAtViewMatrix({w / 2, h / 2, dist}, {w / 2, h / 2, 0}, {0, 1, 0});
  // y down, origin at the top-left corner.
  flip.makeScaleMatrix(1, -1, 1);
  ofMatrix4x4 shift;
  shift.makeTranslationMatrix(0, -h, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(proj.getPtr());
  glMatrixMode(GL_MODELVIEW);
  // The flip and the shift are folded into the model-view, so the sketch's vertices are in pixels,
  // y down, from the top-left corner.
  glLoadMatrixf((view * flip * shift).getPtr());
}

void ofSetupScreenOrtho(float nearDist, float farDist) {
  if (!ofUtilsDetail::allFinite({nearDist, farDist}) || nearDist >= farDist) {
    ofLog(OF_LOG_ERROR,
          "ofSetupScreenOrtho: needs finite clips with near < far; the projection is "
          "unchanged");
    return;
  }
  float w, h;
  viewportSize(w, h);
  if (w <= 0.0f || h <= 0.0f) return;
  ofMatrix4x4 proj;
  // Top is 0 and bottom is h, which puts y down without a flip; the model-view is then reset to
  // identity.
  proj.makeOrthoMatrix(0, w, h, 0, nearDist, farDist);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(proj.getPtr());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
