// Loading a sound file the SFML way: sf::SoundBuffer::loadFromFile, timed
// over several repetitions. Usage: sfml_sound_load FILE [reps=5].
// Prints "RESULT name=sfml_sound_load file=F duration_ms=D ms_median=M ms_min=N
// cpu_ms_median=C reps=R".
#include <SFML/Audio.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

// The process's CPU time, as the toolkit's side measures it.
static double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int reps = argc > 2 ? std::atoi(argv[2]) : 5;
  std::vector<double> ms, cpu;
  int duration = 0;
  for (int i = 0; i < reps; i++) {
    sf::SoundBuffer buffer;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuMs();
    if (!buffer.loadFromFile(argv[1])) return 1;
    cpu.push_back(cpuMs() - c0);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    duration = buffer.getDuration().asMilliseconds();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf(
      "RESULT name=sfml_sound_load file=%s duration_ms=%d ms_median=%.2f ms_min=%.2f "
      "cpu_ms_median=%.2f reps=%d\n",
      argv[1], duration, ms[ms.size() / 2], ms[0], cpu[cpu.size() / 2], reps);
  return 0;
}
