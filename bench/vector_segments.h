#pragma once

// The drawing the vector benchmarks write: N segments of 2 to 40 pixels in a
// 1024 x 768 page, the same for the toolkit and for the Cairo peer (a fixed
// linear congruential generator, no library's random numbers).

#include <cstdint>
#include <vector>

namespace vector_scene {

inline std::vector<float> segments(int n) {
  std::vector<float> xy(static_cast<size_t>(n) * 4);
  uint32_t s = 12345;
  auto next = [&s]() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < n; i++) {
    const float x = 20 + next() * 984, y = 20 + next() * 728;
    xy[i * 4] = x;
    xy[i * 4 + 1] = y;
    xy[i * 4 + 2] = x + (next() - 0.5f) * 40;
    xy[i * 4 + 3] = y + (next() - 0.5f) * 40;
  }
  return xy;
}

}  // namespace vector_scene
