// Writes the project's own test picture, a landscape at dusk, at any size:
// sky, sun, three ranges of hills, a lake with the sun's reflection and a
// fine grain, the same for the same size. The images example loads it; the
// benchmarks decode it at 4000 x 3000.
// Usage: gen_picture WIDTH HEIGHT OUT.png|OUT.jpg...

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ofMain.h"

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }

// Grain: a hash of the pixel, -1 to 1.
float grain(uint32_t x, uint32_t y) {
  uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 32767.5f - 1.0f;
}

// Height of a range of hills at u (0-1 across), as a fraction of the height.
float ridge(float u, float base, float amp, float seed) {
  return base - amp * (0.5f * std::sin(u * 7.0f + seed) + 0.3f * std::sin(u * 17.0f + seed * 2) +
                       0.2f * std::sin(u * 41.0f + seed * 3));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: gen_picture WIDTH HEIGHT OUT.png|OUT.jpg...\n");
    return 2;
  }
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  if (w <= 0 || h <= 0) {
    std::fprintf(stderr, "gen_picture: no size %s x %s\n", argv[1], argv[2]);
    return 2;
  }
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
  const float horizon = 0.62f, sunX = 0.68f, sunY = 0.45f, sunR = 0.06f;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float r, g, b;
      // Sky: deep blue above, orange at the horizon; the lake mirrors it.
      const float sv = v < horizon ? v : 2 * horizon - v;
      const float t = std::min(1.0f, std::max(0.0f, sv / horizon));
      r = mix(30, 250, t * t);
      g = mix(40, 150, t * t);
      b = mix(110, 90, t);
      const float dx = (u - sunX) * w / h, dy = sv - sunY;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float glow = std::exp(-d * 9.0f);
      r = mix(r, 255, glow * 0.8f);
      g = mix(g, 220, glow * 0.7f);
      b = mix(b, 150, glow * 0.4f);
      if (d < sunR) r = 255, g = 236, b = 180;
      if (v >= horizon) {  // water: darker, with ripples
        const float ripple = 0.85f + 0.15f * std::sin(v * h * 0.9f + std::sin(u * 40) * 2);
        r *= 0.7f * ripple;
        g *= 0.72f * ripple;
        b *= 0.85f * ripple;
      } else {
        const float ranges[3][5] = {{0.50f, 0.08f, 1.0f, 0.55f, 0.6f},
                                    {0.56f, 0.06f, 2.5f, 0.38f, 0.45f},
                                    {0.61f, 0.04f, 4.0f, 0.22f, 0.28f}};
        for (const auto& k : ranges) {
          if (v > ridge(u, k[0], k[1], k[2])) {
            r = 120 * k[3] + 20;
            g = 60 * k[4] + 15;
            b = 140 * k[4] + 30;
          }
        }
      }
      const float n = grain(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) * 6.0f;
      unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, r + n)));
      p[1] = static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, g + n)));
      p[2] = static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, b + n)));
    }
  }
  ofImage img;
  if (!img.setFromPixels(px.data(), w, h, OF_IMAGE_COLOR)) return 1;
  for (int i = 3; i < argc; i++)
    if (!img.saveImage(argv[i])) return 1;
  return 0;
}
