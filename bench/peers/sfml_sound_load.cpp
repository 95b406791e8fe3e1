// Loading a sound file the SFML way: sf::SoundBuffer::loadFromFile, timed
// over several repetitions. Usage: sfml_sound_load FILE [reps=5].
// Prints "RESULT name=sfml_sound_load file=F duration_ms=D ms_median=M ms_min=N reps=R".
#include <SFML/Audio.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int reps = argc > 2 ? std::atoi(argv[2]) : 5;
  std::vector<double> ms;
  int duration = 0;
  for (int i = 0; i < reps; i++) {
    sf::SoundBuffer buffer;
    const auto t0 = std::chrono::steady_clock::now();
    if (!buffer.loadFromFile(argv[1])) return 1;
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    duration = buffer.getDuration().asMilliseconds();
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "RESULT name=sfml_sound_load file=%s duration_ms=%d ms_median=%.2f ms_min=%.2f "
      "reps=%d\n",
      argv[1], duration, ms[ms.size() / 2], ms[0], reps);
  return 0;
}
