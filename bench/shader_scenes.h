#pragma once

// What the shader benchmarks draw, shared by ours (bench_shader.cpp) and the
// peers (peers/glut_shader.cpp, peers/sfml_shader.cpp), so all three run the
// same GLSL over the same rectangles.

#include <cmath>

namespace shader_scenes {

// One uniform, one colour: the per-call cost of setting a uniform shows.
constexpr const char* kUniformFrag =
    "#version 120\nuniform vec4 colour;\nvoid main() { gl_FragColor = colour; }\n";

// The shader art of examples/shader_art: fill-bound across the window.
constexpr const char* kArtFrag = R"(#version 120
uniform vec2 resolution;
uniform float time;
vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (vec3(0.0, 0.33, 0.67) + t)); }
void main() {
  vec2 p = (2.0 * gl_FragCoord.xy - resolution) / resolution.y;
  float slow = 0.15 * time;
  for (int i = 0; i < 2; i++) p += 0.35 * vec2(sin(2.1 * p.y + slow), cos(1.7 * p.x - slow));
  float rings = length(p) * 3.0 - slow;
  gl_FragColor = vec4(palette(rings * 0.5) * (0.55 + 0.45 * cos(rings * 6.28318)), 1.0);
}
)";

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kRects = 1000;
constexpr float kRectSide = 16;

// Where rectangle i goes in frame phase a, and its colour (0-1).
inline void rect(int i, float a, float& x, float& y, float rgba[4]) {
  x = 512 + 480 * std::cos(i * 0.7f + a) - kRectSide / 2;
  y = 384 + 360 * std::sin(i * 1.3f + a) - kRectSide / 2;
  rgba[0] = (i & 255) / 255.0f;
  rgba[1] = ((i * 7) & 255) / 255.0f;
  rgba[2] = 0.5f;
  rgba[3] = 1.0f;
}

}  // namespace shader_scenes
