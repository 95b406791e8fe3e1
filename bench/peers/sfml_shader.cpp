// The shader scenes of bench_shader the idiomatic SFML way: an sf::Shader
// from memory, sf::RectangleShape drawn with it, setUniform by name.
// Usage: sfml_shader uniforms|fullwindow [seconds=5]. Prints
// "RESULT name=sfml_SCENE fps=F frames=K" after a 1 s warm-up.
#include <SFML/Graphics.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../shader_scenes.h"

// Any scene name other than "uniforms" runs the art shader over one full-window rectangle.
int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "uniforms";
  const double secs = argc > 2 ? std::atof(argv[2]) : 5;
  // The context asks for a 24-bit depth buffer, no stencil and no antialiasing.
  sf::RenderWindow win(sf::VideoMode(shader_scenes::kWidth, shader_scenes::kHeight), "sfml_shader",
                       sf::Style::Titlebar | sf::Style::Close, sf::ContextSettings(24, 0, 0));
  // With vertical sync off, the frame rate is not capped by the display's refresh.
  win.setVerticalSyncEnabled(false);
  sf::Shader shader;
  if (!shader.loadFromMemory(
          scene == "uniforms" ? shader_scenes::kUniformFrag : shader_scenes::kArtFrag,
          sf::Shader::Fragment))
    return 1;
  // Set once, since the window size never changes.
  shader.setUniform("resolution", sf::Glsl::Vec2(shader_scenes::kWidth, shader_scenes::kHeight));
  sf::RectangleShape small(sf::Vector2f(shader_scenes::kRectSide, shader_scenes::kRectSide));
  sf::RectangleShape full(sf::Vector2f(shader_scenes::kWidth, shader_scenes::kHeight));
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  clock::time_point t0;
  bool measuring = false;
  long frames = 0;
  float a = 0;
  while (win.isOpen()) {
    sf::Event e;
    while (win.pollEvent(e))
      if (e.type == sf::Event::Closed) win.close();
    a += 0.01f;
    win.clear();
    if (scene == "uniforms") {
      float x, y, c[4];
      for (int i = 0; i < shader_scenes::kRects; i++) {
        shader_scenes::rect(i, a, x, y, c);
        // Each of the kRects draws first sets the colour uniform by name, so that per-call cost is
        // measured.
        shader.setUniform("colour", sf::Glsl::Vec4(c[0], c[1], c[2], c[3]));
        small.setPosition(x, y);
        win.draw(small, &shader);
      }
    } else {
      // Time advances by 0.1 a frame.
      shader.setUniform("time", a * 10);
      win.draw(full, &shader);
    }
    win.display();
    const auto now = clock::now();
    // Frames drawn in the first second are not counted; t0 is the first frame at or after one
    // second.
    if (!measuring) {
      if (std::chrono::duration<double>(now - start).count() >= 1.0) {
        measuring = true;
        t0 = now;
      }
      continue;
    }
    frames++;
    const double s = std::chrono::duration<double>(now - t0).count();
    // With, for example, 300 frames over 5.0 s, this prints fps=60.0; closing the window first
    // prints nothing.
    if (s >= secs) {
      std::printf("RESULT name=sfml_%s fps=%.1f frames=%ld\n", scene.c_str(), frames / s, frames);
      return 0;
    }
  }
}
