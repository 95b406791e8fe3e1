// The many-shapes scene in SFML, the peer of bench_frame's shapes and mesh
// scenes: N filled circles of radius 4 (22 points) and N lines, each pair in
// its own colour, moving every frame, unpaced, in a 1024 x 768 window.
// Usage: sfml_shapes shapes|array [N=2000] [seconds=5]
//   shapes  the idiomatic way: one sf::CircleShape and one two-vertex
//           sf::Lines draw per shape;
//   array   one sf::VertexArray of triangles rebuilt every frame and drawn
//           once: 22 a circle (the fan CircleShape draws, from its centre),
//           each line a one-pixel-wide quad of two triangles.
// Warms up for 30 frames or one second, whichever ends first (llvmpipe
// compiles its shaders on first use; the largest counts run at a frame or
// two a second), then prints
//   RESULT name=sfml_MODEN fps=F frames=K wall_s=S
// after at least `seconds` and 3 frames.

#include <SFML/Graphics.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool array = argc > 1 && !std::strcmp(argv[1], "array");
  const int n = argc > 2 ? std::atoi(argv[2]) : 2000;
  const double secs = argc > 3 ? std::atof(argv[3]) : 5;
  sf::RenderWindow win(sf::VideoMode(1024, 768), "sfml_shapes",
                       sf::Style::Titlebar | sf::Style::Close, sf::ContextSettings(24, 0, 0));
  win.setVerticalSyncEnabled(false);

  constexpr int kSides = 22;
  sf::CircleShape circle(4.f, kSides);
  circle.setOrigin(4.f, 4.f);
  sf::Vertex line[2];
  float unit[kSides + 1][2];
  for (int k = 0; k <= kSides; k++) {
    unit[k][0] = std::cos(k * 2 * 3.14159265f / kSides);
    unit[k][1] = std::sin(k * 2 * 3.14159265f / kSides);
  }
  sf::VertexArray tris(sf::Triangles);
  const float d = 0.5f * std::sqrt(0.5f);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point t0;
  long frame = 0, frames = 0;
  bool measuring = false;
  float a = 0;
  while (win.isOpen()) {
    sf::Event e;
    while (win.pollEvent(e))
      if (e.type == sf::Event::Closed) win.close();
    a += 0.01f;
    win.clear();
    if (array) tris.clear();
    for (int i = 0; i < n; i++) {
      const float x = 512 + 400 * std::cos(i * 0.7f + a), y = 384 + 300 * std::sin(i * 1.3f + a);
      const sf::Color col(255, i & 255, 128);
      if (!array) {
        circle.setFillColor(col);
        circle.setPosition(x, y);
        win.draw(circle);
        line[0] = sf::Vertex({x, y}, col);
        line[1] = sf::Vertex({x + 10, y + 10}, col);
        win.draw(line, 2, sf::Lines);
        continue;
      }
      for (int k = 0; k < kSides; k++) {
        tris.append(sf::Vertex({x, y}, col));
        tris.append(sf::Vertex({x + 4 * unit[k][0], y + 4 * unit[k][1]}, col));
        tris.append(sf::Vertex({x + 4 * unit[k + 1][0], y + 4 * unit[k + 1][1]}, col));
      }
      tris.append(sf::Vertex({x - d, y + d}, col));
      tris.append(sf::Vertex({x + d, y - d}, col));
      tris.append(sf::Vertex({x + 10 + d, y + 10 - d}, col));
      tris.append(sf::Vertex({x - d, y + d}, col));
      tris.append(sf::Vertex({x + 10 + d, y + 10 - d}, col));
      tris.append(sf::Vertex({x + 10 - d, y + 10 + d}, col));
    }
    if (array) win.draw(tris);
    win.display();
    frame++;
    const Clock::time_point now = Clock::now();
    if (!measuring) {
      if (frame >= 30 || std::chrono::duration<double>(now - start).count() >= 1.0) {
        measuring = true;
        t0 = now;
      }
      continue;
    }
    frames++;
    const double s = std::chrono::duration<double>(now - t0).count();
    if (s >= secs && frames >= 3) {
      std::printf("RESULT name=sfml_%s%d fps=%.1f frames=%ld wall_s=%.3f\n",
                  array ? "array" : "shapes", n, frames / s, frames, s);
      return 0;
    }
  }
  return 1;
}
