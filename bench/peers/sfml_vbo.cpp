// The SFML peer of bench_vbo: the same N triangles (vbo_scene.h) in one
// static sf::VertexBuffer, filled once and drawn once a frame, unpaced, in a
// 1024 x 768 window. Usage: sfml_vbo [N=100000] [seconds=5]
// Prints the frame meter's RESULT line.

#include <SFML/Graphics.hpp>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_meter.h"
#include "vbo_scene.h"

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  const double secs = argc > 2 ? std::atof(argv[2]) : 5;
  sf::RenderWindow win(sf::VideoMode(1024, 768), "sfml_vbo", sf::Style::Titlebar | sf::Style::Close,
                       sf::ContextSettings(24, 0, 0));
  win.setVerticalSyncEnabled(false);
  FrameMeter meter("sfml_vbo" + std::to_string(n), secs);

  const vbo_scene::Triangles t = vbo_scene::make(n);
  std::vector<sf::Vertex> v(3u * n);
  for (std::size_t i = 0; i < v.size(); i++)
    v[i] = sf::Vertex({t.xy[2 * i], t.xy[2 * i + 1]},
                      sf::Color(t.rgba[4 * i], t.rgba[4 * i + 1], t.rgba[4 * i + 2]));
  sf::VertexBuffer buffer(sf::Triangles, sf::VertexBuffer::Static);
  if (!sf::VertexBuffer::isAvailable() || !buffer.create(v.size()) || !buffer.update(v.data()))
    return 1;

  while (win.isOpen()) {
    sf::Event e;
    while (win.pollEvent(e))
      if (e.type == sf::Event::Closed) win.close();
    win.clear();
    win.draw(buffer);
    win.display();
    if (meter.frame()) return 0;
  }
}
