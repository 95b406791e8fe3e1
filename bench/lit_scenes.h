#pragma once

// What the 3-D benchmark and its plain GLUT peer share, so both draw the same
// triangles from the same place: the camera, the light, the grid of boxes,
// and the instancing shader.

namespace lit {

constexpr int kWidth = 1024, kHeight = 768;
// The camera: from (0, 300, 900) at the origin, 60 degrees, clips a hundredth
// and a hundred times the distance (the toolkit camera's derived ones).
constexpr float kEye[3] = {0, 300, 900};
// One directional light from the upper right, shining along this direction.
constexpr float kLightDir[3] = {-0.4f, -0.6f, -0.7f};
// 1,000 boxes of side 12 on a 10 x 10 x 10 grid 40 apart.
constexpr int kBoxes = 1000;
inline void boxPosition(int i, float out[3]) {
  out[0] = 40.0f * static_cast<float>(i % 10) - 180.0f;
  out[1] = 40.0f * static_cast<float>(i / 10 % 10) - 180.0f;
  out[2] = 40.0f * static_cast<float>(i / 100) - 180.0f;
}
constexpr float kBoxSize = 12.0f;
constexpr int kInstances = 10000;

// 10,000 cubes on a 100 x 100 grid, placed by gl_InstanceID and lit from
// gl_LightSource[0], as the instanced cubes example.
constexpr const char* kInstancedVertex = R"(#version 140
#extension GL_ARB_compatibility : enable
out vec3 colour;
void main() {
  int i = gl_InstanceID;
  vec2 cell = vec2(float(i % 100), float(i / 100)) - 49.5;
  float h = 30.0 * sin(cell.x * 0.21) * cos(cell.y * 0.17);
  vec4 p = gl_Vertex + vec4(cell.x * 9.0, h, cell.y * 9.0, 0.0);
  vec3 n = normalize(gl_NormalMatrix * gl_Normal);
  vec3 l = normalize(gl_LightSource[0].position.xyz);
  vec3 base = mix(vec3(0.15, 0.35, 0.8), vec3(0.95, 0.55, 0.2), (h + 30.0) / 60.0);
  colour = base * (0.25 + gl_LightSource[0].diffuse.rgb * max(dot(n, l), 0.0));
  gl_Position = gl_ModelViewProjectionMatrix * p;
}
)";
constexpr const char* kInstancedFragment = R"(#version 140
in vec3 colour;
out vec4 fragColour;
void main() { fragColour = vec4(colour, 1.0); }
)";

}  // namespace lit
