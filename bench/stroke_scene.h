#pragma once

// The line the stroke benchmark and its peer draw: N vertices across the
// window in a wave that moves every frame, so nothing can be cached between
// frames. The same arithmetic on both sides.

#include <cmath>
#include <vector>

namespace stroke_scene {

// x, y of every vertex at frame `frame`.
inline void make(int n, long frame, std::vector<float>& xy) {
  xy.resize(2u * n);
  const double phase = frame * 0.05;
  for (int i = 0; i < n; i++) {
    const double t = static_cast<double>(i) / (n - 1);
    xy[2 * i] = static_cast<float>(40 + 944 * t);
    xy[2 * i + 1] = static_cast<float>(384 + 250 * std::sin(t * 37.0 + phase) *
                                                 std::cos(t * 5.0 - phase * 0.3));
  }
}

}  // namespace stroke_scene
