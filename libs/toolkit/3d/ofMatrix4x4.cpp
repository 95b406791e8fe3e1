// The matrix maths is GLM's; this file converts to and from its types and
// checks the input the way the rest of the toolkit does.

#include "ofMatrix4x4.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "ofPlatform.h"
#include "ofUtils.h"
#include "ofUtilsDetail.h"

namespace {

// GLM's make_mat4 reads the 16 floats in the same column-major order as m, so no transpose is
// needed either way.
glm::mat4 toGlm(const float* m) { return glm::make_mat4(m); }
glm::vec3 toGlm(const ofPoint& p) { return {p.x, p.y, p.z}; }

}  // namespace

ofMatrix4x4::ofMatrix4x4() { makeIdentityMatrix(); }

// Copies exactly 16 floats without checking them, so the caller must pass at least 16 readable
// values; non-finite ones are caught later by isFinite where it matters.
ofMatrix4x4::ofMatrix4x4(const float* columnMajor16) { std::memcpy(m, columnMajor16, sizeof m); }

// Bitwise-exact float comparison: a NaN element makes a matrix unequal even to itself, while -0
// and +0 compare equal.
bool ofMatrix4x4::operator==(const ofMatrix4x4& o) const {
  for (int i = 0; i < 16; i++)
    if (m[i] != o.m[i]) return false;
  return true;
}

bool ofMatrix4x4::isFinite() const {
  for (float v : m)
    if (!std::isfinite(v)) return false;
  return true;
}

void ofMatrix4x4::makeIdentityMatrix() {
  const glm::mat4 id(1.0f);
  std::memcpy(m, glm::value_ptr(id), sizeof m);
}

// Each make call validates all inputs first and returns before writing, so a refused call leaves
// every element as it was.
void ofMatrix4x4::makeTranslationMatrix(float x, float y, float z) {
  if (!ofUtilsDetail::allFinite({x, y, z})) {
    ofLog(OF_LOG_ERROR, "ofMatrix4x4::makeTranslationMatrix: give finite numbers; unchanged");
    return;
  }
  std::memcpy(m, glm::value_ptr(glm::translate(glm::mat4(1.0f), {x, y, z})), sizeof m);
}

void ofMatrix4x4::makeRotationMatrix(float angleDegrees, const ofVec3f& axis) {
  if (!ofUtilsDetail::allFinite({angleDegrees, axis.x, axis.y, axis.z}) ||
      axis.lengthSquared() == 0.0f) {
    ofLog(OF_LOG_ERROR,
          "ofMatrix4x4::makeRotationMatrix: give a finite angle and a finite, non-zero axis; "
          "unchanged");
    return;
  }
  // glm::rotate normalises the axis itself; a zero axis was refused above because normalising it
  // would give NaNs.
  const glm::mat4 r = glm::rotate(glm::mat4(1.0f), glm::radians(angleDegrees), toGlm(axis));
  std::memcpy(m, glm::value_ptr(r), sizeof m);
}

void ofMatrix4x4::makeScaleMatrix(float sx, float sy, float sz) {
  if (!ofUtilsDetail::allFinite({sx, sy, sz})) {
    ofLog(OF_LOG_ERROR, "ofMatrix4x4::makeScaleMatrix: give finite factors; unchanged");
    return;
  }
  std::memcpy(m, glm::value_ptr(glm::scale(glm::mat4(1.0f), {sx, sy, sz})), sizeof m);
}

void ofMatrix4x4::makeLookAtViewMatrix(const ofVec3f& eye, const ofVec3f& target,
                                       const ofVec3f& up) {
  const ofVec3f dir = target - eye;
  // A zero cross product means up lies along the line of sight, e.g. eye (0,0,0), target (0,0,-1),
  // up (0,0,1), and glm::lookAt would then normalise a zero side vector.
  if (!ofUtilsDetail::allFinite(
          {eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z}) ||
      dir.lengthSquared() == 0.0f || dir.getCrossed(up).lengthSquared() == 0.0f) {
    ofLog(OF_LOG_ERROR,
          "ofMatrix4x4::makeLookAtViewMatrix: the eye must differ from the target and up must "
          "not lie along the line of sight (all finite); unchanged");
    return;
  }
  std::memcpy(m, glm::value_ptr(glm::lookAt(toGlm(eye), toGlm(target), toGlm(up))), sizeof m);
}

void ofMatrix4x4::makePerspectiveMatrix(float fovyDegrees, float aspect, float nearDist,
                                        float farDist) {
  // At 180 degrees the half-angle's tangent is infinite, and near must be positive because the
  // projection divides by it.
  if (!ofUtilsDetail::allFinite({fovyDegrees, aspect, nearDist, farDist}) || fovyDegrees <= 0.0f ||
      fovyDegrees >= 180.0f || aspect <= 0.0f || nearDist <= 0.0f || nearDist >= farDist) {
    ofLog(OF_LOG_ERROR,
          "ofMatrix4x4::makePerspectiveMatrix: needs 0 < fovy < 180, aspect > 0 and "
          "0 < near < far; unchanged");
    return;
  }
  const glm::mat4 p = glm::perspective(glm::radians(fovyDegrees), aspect, nearDist, farDist);
  std::memcpy(m, glm::value_ptr(p), sizeof m);
}

void ofMatrix4x4::makeOrthoMatrix(float left, float right, float bottom, float top, float nearDist,
                                  float farDist) {
  // Reversed ranges such as left > right are accepted and mirror that axis; only equal bounds are
  // refused, since ortho divides by each difference.
  if (!ofUtilsDetail::allFinite({left, right, bottom, top, nearDist, farDist}) || left == right ||
      bottom == top || nearDist == farDist) {
    ofLog(OF_LOG_ERROR,
          "ofMatrix4x4::makeOrthoMatrix: needs finite numbers, left != right, bottom != top "
          "and near != far; unchanged");
    return;
  }
  const glm::mat4 o = glm::ortho(left, right, bottom, top, nearDist, farDist);
  std::memcpy(m, glm::value_ptr(o), sizeof m);
}

ofMatrix4x4 ofMatrix4x4::operator*(const ofMatrix4x4& o) const {
  // The GLM product is this times o, so o applies to a vector first.
  return ofMatrix4x4(glm::value_ptr(toGlm(m) * toGlm(o.m)));
}

ofVec3f ofMatrix4x4::operator*(const ofVec3f& p) const {
  const glm::vec4 r = toGlm(m) * glm::vec4(p.x, p.y, p.z, 1.0f);
  // For affine matrices w stays 1; under a perspective matrix w is the eye-space -z, and a point
  // with w = 0 comes back as infinities or NaNs.
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

ofMatrix4x4 ofMatrix4x4::getInverse() const {
  const glm::mat4 g = toGlm(m);
  const float det = glm::determinant(g);
  // Relative to the size of the elements, so a matrix of tiny scales still inverts.
  float largest = 0.0f;
  for (float v : m) largest = std::fmax(largest, std::fabs(v));
  // A 4x4 determinant scales with the fourth power of the elements: diag(1e-4, 1e-4, 1e-4, 1e-4)
  // has det 1e-16 against a threshold of 1e-12 * 1e-16 = 1e-28, so it still inverts.
  if (!isFinite() || !std::isfinite(det) || largest == 0.0f ||
      std::fabs(det) <= 1e-12f * largest * largest * largest * largest) {
    ofLog(OF_LOG_ERROR,
          "ofMatrix4x4::getInverse: the matrix is singular or not finite and has no inverse; "
          "returning the identity");
    return ofMatrix4x4();
  }
  return ofMatrix4x4(glm::value_ptr(glm::inverse(g)));
}

ofMatrix4x4 ofGetCurrentMatrix(ofMatrixMode mode) {
  // Without a context there is no GL matrix stack to read, so the identity is returned instead.
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR,
          "ofGetCurrentMatrix: no OpenGL context yet; call it from setup, update or draw");
    return ofMatrix4x4();
  }
  float values[16];
  // Any mode other than OF_MATRIX_PROJECTION reads the model-view matrix.
  glGetFloatv(mode == OF_MATRIX_PROJECTION ? GL_PROJECTION_MATRIX : GL_MODELVIEW_MATRIX, values);
  return ofMatrix4x4(values);
}

void ofMultMatrix(const ofMatrix4x4& m) {
  if (!m.isFinite()) {
    ofLog(OF_LOG_ERROR, "ofMultMatrix: the matrix has a non-finite element; nothing changed");
    return;
  }
  // Switching to GL_MODELVIEW first means a projection mode left in force elsewhere is not
  // multiplied; the mode stays model-view afterwards.
  glMatrixMode(GL_MODELVIEW);
  glMultMatrixf(m.getPtr());
}

void ofLoadMatrix(const ofMatrix4x4& m) {
  if (!m.isFinite()) {
    ofLog(OF_LOG_ERROR, "ofLoadMatrix: the matrix has a non-finite element; nothing changed");
    return;
  }
  // As in ofMultMatrix, the mode is forced so only the model-view matrix is replaced.
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(m.getPtr());
}
