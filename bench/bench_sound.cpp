// Sound benchmarks. Prints one "RESULT name=... key=value ..." line.
//   bench_sound --scene load --file F [--reps N]
//       loadSound of F, N times (default 5): median and best ms.
//   bench_sound --scene voices [--voices N] [--secs S] [--sample F]
//       the demo drawing at 60 fps while N looped voices of stereo sample F
//       (default 64 of a generated 2 s chord) play on the null device with
//       256-frame buffers, for S seconds (default 60): underruns, the audio
//       thread's CPU as a share of one core, and the frame rate reached.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ofMain.h"
#include "ofSoundDetail.h"
#include "testApp.h"

namespace {

using Clock = std::chrono::steady_clock;

// The process's CPU time: on a shared machine it is what the load cost,
// without the time spent waiting for a core.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

int loadScene(const std::string& file, int reps) {
  std::vector<double> ms, cpu;
  int duration = 0;
  for (int i = 0; i < reps; ++i) {
    ofSoundPlayer p;
    const auto t0 = Clock::now();
    const double c0 = cpuMs();
    if (!p.loadSound(file)) return 1;
    cpu.push_back(cpuMs() - c0);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    duration = p.getDurationMS();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf(
      "RESULT name=ours_load file=%s duration_ms=%d ms_median=%.2f ms_min=%.2f "
      "cpu_ms_median=%.2f reps=%d\n",
      file.c_str(), duration, ms[ms.size() / 2], ms[0], cpu[cpu.size() / 2], reps);
  return 0;
}

// The demo with voices playing under it; ends itself after the time.
class VoicesApp : public testApp {
 public:
  VoicesApp(int voices, double secs, std::string sample)
      : voices_(voices), secs_(secs), sample_(std::move(sample)) {}
  void setup() override {
    testApp::setup();
    ofSoundStreamSetup(2, 0, this, 44100, 256, 4);
    if (!player_.loadSound(sample_)) std::exit(1);
    player_.setLoop(true);
    player_.setMultiPlay(true);
    player_.setVolume(1.0f / voices_);
    for (int i = 0; i < voices_; ++i) {
      player_.setPosition(float(i) / voices_);  // each voice elsewhere in the loop
      player_.play();
    }
    start_ = Clock::now();
    cpu0_ = ofSoundDetail::deviceCpuSeconds();
    rendered0_ = ofSoundDetail::renderedFrames();
  }
  void update() override {
    angle_ += 0.02f;
    mouseX = static_cast<int>(512 + 250.0f * std::cos(angle_));
    mouseY = static_cast<int>(384 + 250.0f * std::sin(angle_ * 1.3f) * 0.8f);
    testApp::update();
    ++frames_;
    const double t = std::chrono::duration<double>(Clock::now() - start_).count();
    if (t < secs_) return;
    const double cpu = ofSoundDetail::deviceCpuSeconds() - cpu0_;
    const double audio = double(ofSoundDetail::renderedFrames() - rendered0_) / 44100;
    std::printf(
        "RESULT name=ours_voices voices=%d secs=%.1f device=%s underruns=%ld "
        "audio_cpu_percent=%.2f audio_seconds=%.2f fps=%.1f\n",
        voices_, t, ofSoundDetail::deviceName(), ofSoundDetail::deviceUnderruns(), 100 * cpu / t,
        audio, frames_ / t);
    std::fflush(stdout);
    std::exit(0);
  }

 private:
  int voices_;
  double secs_;
  std::string sample_;
  ofSoundPlayer player_;
  Clock::time_point start_;
  double cpu0_ = 0;
  int64_t rendered0_ = 0;
  long frames_ = 0;
  float angle_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "load", file, sample;
  int reps = 5, voices = 64;
  double secs = 60;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--scene")) scene = argv[i + 1];
    if (!std::strcmp(argv[i], "--file")) file = argv[i + 1];
    if (!std::strcmp(argv[i], "--reps")) reps = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--voices")) voices = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--secs")) secs = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--sample")) sample = argv[i + 1];
  }
  if (scene == "load") return file.empty() ? 2 : loadScene(file, reps);
  if (scene != "voices" || sample.empty()) {
    std::fprintf(stderr, "usage: bench_sound --scene load --file F | --scene voices --sample F\n");
    return 2;
  }
  setenv("TOOLKIT_AUDIO", "null", 0);
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new VoicesApp(voices, secs, sample));
}
