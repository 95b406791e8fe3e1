// Colour grading: warm highlights, cool shadows and a vignette, over the
// picture on unit 0.
#version 120

uniform sampler2D tex0;
uniform float strength;

void main() {
  vec2 uv = gl_TexCoord[0].st;
  vec3 c = texture2D(tex0, uv).rgb;
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  vec3 graded = mix(c * vec3(0.85, 0.95, 1.2), c * vec3(1.2, 1.05, 0.85), luma);
  float vignette = smoothstep(0.95, 0.35, length(uv - 0.5));
  gl_FragColor = vec4(mix(c, graded * vignette, strength), 1.0);
}
