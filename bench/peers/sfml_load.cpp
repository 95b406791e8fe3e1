// Loading a picture file the SFML way: sf::Image::loadFromFile, timed over
// several repetitions. Usage: sfml_load FILE [reps=9].
// Prints "RESULT name=sfml_load file=F w=W h=H ms_median=M ms_min=N reps=R".
#include <SFML/Graphics.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int reps = argc > 2 ? std::atoi(argv[2]) : 9;
  std::vector<double> ms;
  sf::Image img;
  for (int i = 0; i < reps; i++) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!img.loadFromFile(argv[1])) return 1;
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("RESULT name=sfml_load file=%s w=%u h=%u ms_median=%.2f ms_min=%.2f reps=%d\n",
              argv[1], img.getSize().x, img.getSize().y, ms[ms.size() / 2], ms[0], reps);
  return 0;
}
