// One direction of a Gaussian blur: nine taps along `direction`, one texel
// apart times `radius`. The picture being drawn is on unit 0 (tex0).
#version 120

uniform sampler2D tex0;
uniform vec2 direction;  // (1 / width, 0) or (0, 1 / height)
uniform float radius;

void main() {
  vec2 uv = gl_TexCoord[0].st;
  vec2 step = direction * radius;
  vec4 sum = texture2D(tex0, uv) * 0.2270270270;
  sum += (texture2D(tex0, uv + step * 1.3846153846) +
          texture2D(tex0, uv - step * 1.3846153846)) * 0.3162162162;
  sum += (texture2D(tex0, uv + step * 3.2307692308) +
          texture2D(tex0, uv - step * 3.2307692308)) * 0.0702702703;
  gl_FragColor = sum * gl_Color;
}
