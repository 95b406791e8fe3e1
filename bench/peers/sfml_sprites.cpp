// The sprites scene of bench_images the idiomatic SFML way: one 64 x 64
// texture, one sf::Sprite moved and tinted (setColor) and drawn N times a
// frame, alpha blended, unpaced. Usage: sfml_sprites [N=1000] [seconds=5].
// Prints "RESULT name=sfml_sprites fps=F frames=K cpu_ms_per_frame=C" after a 1 s warm-up
// (C: the process's CPU time, the renderer's threads included), as
// bench_images does.
#include <sys/resource.h>

#include <SFML/Graphics.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

static double cpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  const double secs = argc > 2 ? std::atof(argv[2]) : 5;
  sf::RenderWindow win(sf::VideoMode(1024, 768), "sfml_sprites",
                       sf::Style::Titlebar | sf::Style::Close, sf::ContextSettings(24, 0, 0));
  win.setVerticalSyncEnabled(false);
  std::vector<sf::Uint8> px(64 * 64 * 4);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++) {
      const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      sf::Uint8* p = &px[(y * 64 + x) * 4];
      p[0] = static_cast<sf::Uint8>(255 - x * 2);
      p[1] = static_cast<sf::Uint8>(128 + y);
      p[2] = 255;
      p[3] = static_cast<sf::Uint8>(d >= 1 ? 0 : 255 * (1 - d * d));
    }
  sf::Texture tex;
  tex.create(64, 64);
  tex.update(px.data());
  tex.setSmooth(true);
  sf::Sprite sprite(tex);
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  clock::time_point t0;
  bool measuring = false;
  double cpu0 = 0;
  long frames = 0;
  float a = 0;
  while (win.isOpen()) {
    sf::Event e;
    while (win.pollEvent(e))
      if (e.type == sf::Event::Closed) win.close();
    a += 0.01f;
    win.clear();
    for (int i = 0; i < n; i++) {
      const float x = 512 + 400 * std::cos(i * 0.7f + a), y = 384 + 300 * std::sin(i * 1.3f + a);
      sprite.setPosition(x - 32, y - 32);
      sprite.setColor(sf::Color(255, i & 255, 128));
      win.draw(sprite);
    }
    win.display();
    const auto now = clock::now();
    if (!measuring) {
      if (std::chrono::duration<double>(now - start).count() >= 1.0) {
        measuring = true;
        cpu0 = cpuSeconds();
        t0 = now;
      }
      continue;
    }
    frames++;
    const double s = std::chrono::duration<double>(now - t0).count();
    if (s >= secs) {
      std::printf("RESULT name=sfml_sprites fps=%.1f frames=%ld count=%d cpu_ms_per_frame=%.3f\n",
                  frames / s, frames, n, 1000.0 * (cpuSeconds() - cpu0) / frames);
      return 0;
    }
  }
}
