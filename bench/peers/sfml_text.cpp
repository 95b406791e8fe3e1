// The type benchmark's scene the idiomatic SFML way: one sf::Text per line,
// 40 lines of 50 characters at 16 pixels, 2000 glyphs a frame, unpaced, in a
// 1024 x 768 window. static sets each string once; changing sets every
// string every frame (SFML rebuilds the text's vertices; it does no shaping);
// empty draws no text, the frame's own cost.
// Usage: sfml_text [static|changing|empty] [seconds=5]. Prints
// "RESULT name=sfml_text_SCENE fps=F frames=K cpu_ms_per_frame=C" after one
// second of warm-up; the CPU time is the whole process's, the renderer's
// threads included, as in our RESULT lines.
#include <sys/resource.h>

#include <SFML/Graphics.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../text_lines.h"

static double cpuSeconds() {
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec +
         ru.ru_stime.tv_usec * 1e-6;
}

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "static";
  const double secs = argc > 2 ? std::atof(argv[2]) : 5;
  const bool changing = scene == "changing";
  sf::RenderWindow win(sf::VideoMode(1024, 768), "sfml_text",
                       sf::Style::Titlebar | sf::Style::Close, sf::ContextSettings(24, 0, 0));
  win.setVerticalSyncEnabled(false);
  sf::Font font;
  if (!font.loadFromFile(textbench::kFont)) return 1;
  std::vector<sf::Text> texts(textbench::kLines);
  for (int i = 0; i < textbench::kLines; i++) {
    texts[i].setFont(font);
    texts[i].setCharacterSize(textbench::kSize);
    texts[i].setFillColor(sf::Color(230, 230, 230));
    texts[i].setString(textbench::line(i, 0, false));
    // SFML places a text by its top; its baseline is one character size lower.
    texts[i].setPosition(10, 20 + textbench::kLineStep * i - textbench::kSize);
  }
  using clock = std::chrono::steady_clock;
  const clock::time_point start = clock::now();
  clock::time_point t0;
  bool measuring = false;
  double cpu0 = 0;
  long frame = 0, frames = 0;
  while (win.isOpen()) {
    sf::Event e;
    while (win.pollEvent(e))
      if (e.type == sf::Event::Closed) win.close();
    frame++;
    if (changing)
      for (int i = 0; i < textbench::kLines; i++)
        texts[i].setString(textbench::line(i, frame, true));
    win.clear();
    if (scene != "empty")
      for (const sf::Text& t : texts) win.draw(t);
    win.display();
    const clock::time_point now = clock::now();
    if (!measuring) {
      if (std::chrono::duration<double>(now - start).count() >= 1.0) {
        measuring = true;
        t0 = now;
        cpu0 = cpuSeconds();
      }
      continue;
    }
    frames++;
    const double s = std::chrono::duration<double>(now - t0).count();
    if (s >= secs) {
      std::printf("RESULT name=sfml_text_%s fps=%.1f frames=%ld cpu_ms_per_frame=%.3f\n",
                  scene.c_str(), frames / s, frames, 1000.0 * (cpuSeconds() - cpu0) / frames);
      return 0;
    }
  }
}
