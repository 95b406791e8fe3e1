#pragma once

// What the layers above share from utils' insides; not installed.

#include <cmath>
#include <initializer_list>

namespace ofUtilsDetail {

// Whether every value is a number (no NaN, no infinity): bad input to a drawing or 3-D call
// is refused before it reaches GL.
inline bool allFinite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Whether every value is a number above 0: sizes and radii.
inline bool allPositive(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v) || v <= 0.0f) return false;
  return true;
}

}  // namespace ofUtilsDetail
