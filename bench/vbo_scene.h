#pragma once

// The static-mesh scene that bench_vbo and its peers (peers/glut_vbo.cpp,
// peers/sfml_vbo.cpp) draw alike: N small triangles scattered over a
// 1024 x 768 window from a fixed integer hash, each in its own colour.
// Positions in window pixels, y down; colours as RGBA bytes.

#include <cstdint>
#include <vector>

namespace vbo_scene {

struct Triangles {
  std::vector<float> xy;      // 2 floats a vertex
  std::vector<uint8_t> rgba;  // 4 bytes a vertex
};

inline uint32_t hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

inline Triangles make(int n) {
  Triangles t;
  t.xy.reserve(6u * n);
  t.rgba.reserve(12u * n);
  for (int i = 0; i < n; i++) {
    const uint32_t h = hash(static_cast<uint32_t>(i));
    const float x = 8 + static_cast<float>(h % 1008), y = 8 + static_cast<float>((h >> 10) % 752);
    // 6 to 10 pixels across, pointing one of four ways.
    const float s = 3 + static_cast<float>((h >> 20) % 3);
    const float dx = (h >> 24) & 1 ? s : -s, dy = (h >> 25) & 1 ? s : -s;
    const float corners[6] = {x, y - dy, x + dx, y + dy, x - dx, y + dy};
    t.xy.insert(t.xy.end(), corners, corners + 6);
    const uint8_t c[4] = {static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), 160, 255};
    for (int k = 0; k < 3; k++) t.rgba.insert(t.rgba.end(), c, c + 4);
  }
  return t;
}

}  // namespace vbo_scene
