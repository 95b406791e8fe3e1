// Shader art: a field of warped rings, coloured by a cosine palette, with a
// glow that follows the pointer. Edit and save this file while the example
// runs: the change shows in the next frame; a mistake is reported by line and
// the last good version keeps running.
#version 120

uniform vec2 resolution;  // window size in pixels
uniform float time;       // seconds since the start
uniform vec2 mouse;       // pointer, window pixels (y down)

vec3 palette(float t) {
  return 0.5 + 0.5 * cos(6.28318 * (vec3(0.0, 0.33, 0.67) + t));
}

void main() {
  // gl_FragCoord counts from the bottom-left; turn it into the window's y down.
  vec2 pixel = vec2(gl_FragCoord.x, resolution.y - gl_FragCoord.y);
  vec2 p = (2.0 * pixel - resolution) / resolution.y;
  float slow = 0.15 * time;
  // Two rounds of warping the plane by itself.
  for (int i = 0; i < 2; i++)
    p += 0.35 * vec2(sin(2.1 * p.y + slow), cos(1.7 * p.x - slow));
  float rings = length(p) * 3.0 - slow;
  vec3 colour = palette(rings * 0.5) * (0.55 + 0.45 * cos(rings * 6.28318));

  vec2 m = (2.0 * mouse - resolution) / resolution.y;
  vec2 q = (2.0 * pixel - resolution) / resolution.y;
  colour += 0.25 / (1.0 + 40.0 * dot(q - m, q - m));
  gl_FragColor = vec4(colour, 1.0);
}
