// The turns and angles of the 3-D vector, on GLM.

#include "ofVec3f.h"

// rotate_vector is in GLM's extension set, which asks for this opt-in.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include "ofUtils.h"

ofVec3f ofVec3f::getRotated(float angleDegrees, const ofPoint& axis) const {
  const ofVec3f a(axis);
  if (!std::isfinite(angleDegrees) || !std::isfinite(a.lengthSquared()) ||
      a.lengthSquared() == 0.0f) {
    ofLog(OF_LOG_ERROR,
          "ofVec3f::rotate: give a finite angle and a finite, non-zero axis; unchanged");
    return *this;
  }
  const glm::vec3 r = glm::rotate(glm::vec3(x, y, z), glm::radians(angleDegrees),
                                  glm::normalize(glm::vec3(a.x, a.y, a.z)));
  return {r.x, r.y, r.z};
}

float ofVec3f::angle(const ofPoint& v) const {
  const ofVec3f o(v);
  const float l = length() * o.length();
  if (l == 0.0f) return 0.0f;
  // Clamped: rounding can put the cosine of parallel vectors just past 1.
  float c = dot(o) / l;
  c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);
  return glm::degrees(std::acos(c));
}
