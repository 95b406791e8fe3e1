// Recording benchmark: the demo scene at 1280 x 720, unpaced, in one run and
// one window, as phases of --frames frames each (default 300):
//   plain   not recorded;
//   video   ofStartRecording to H.264 (.mp4);
//   png     ofStartRecording to numbered PNG frames;
//   usual   the way without recording: ofSaveScreen every frame, then ffmpeg
//           over the files with the same encoder settings;
//   plain   again, so that drift on a shared machine shows.
// Per phase: frames per second of the drawing, milliseconds per frame on the
// drawing thread (wall, and its own CPU time), and the end-to-end seconds
// until the output is complete (recordings finished, the usual way's ffmpeg
// run included). Then the ratios the recording is judged by: its added cost
// per frame against the unrecorded frame, and the usual way's end-to-end time
// against the recording's. Output files go to --dir (default a temporary
// folder, removed at the end).

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "ofMain.h"
#include "testApp.h"

namespace {

double threadCpu() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

struct Phase {
  std::string name;
  double wall = 0, cpu = 0, endToEnd = 0;  // seconds over all frames
  std::vector<double> intervals;
};

int frames = 300;
std::string dir;

class RecordBench : public testApp {
 public:
  void setup() override {
    testApp::setup();
    showSplash = false;
  }

  void update() override {
    // The demo's pointer tour round the window's centre.
    angle_ += 0.02f;
    mouseX = static_cast<int>(640 + 250.0f * std::cos(angle_));
    mouseY = static_cast<int>(360 + 250.0f * std::sin(angle_ * 1.3f) * 0.8f);
    testApp::update();
  }

  void draw() override {
    testApp::draw();
    const double t = bench::now();
    if (k_ < 0) {  // warm-up
      if (++warm_ == 60) k_ = 0;
      return;
    }
    Phase& p = phases_[phase_];
    if (k_ == 0) {
      start_ = t;
      cpu0_ = threadCpu();
      if (p.name == "video") ofStartRecording(dir + "/rec.mp4", 60);
      if (p.name == "png") ofStartRecording(dir + "/png/####.png", 60);
    } else {
      p.intervals.push_back(t - last_);
    }
    if (p.name == "usual" && k_ < frames) {
      char path[64];
      std::snprintf(path, sizeof path, "/usual/%04d.png", k_);
      ofSaveScreen(dir + path);
    }
    last_ = t;
    if (k_++ < frames) return;

    // Frame `frames` drawn: the phase's frames are done; finish its output.
    p.wall = t - start_;
    p.cpu = threadCpu() - cpu0_;
    if (ofIsRecording()) ofStopRecording();
    if (p.name == "usual") {
      const std::string cmd = "ffmpeg -hide_banner -loglevel error -y -framerate 60 -i " + dir +
                              "/usual/%04d.png -c:v libx264 -preset veryfast -crf 18 -g 60 "
                              "-pix_fmt yuv420p " +
                              dir + "/usual.mp4";
      if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "bench_record: ffmpeg failed\n");
    }
    p.endToEnd = bench::now() - start_;
    report(p);
    k_ = 0;
    if (++phase_ == phases_.size()) {
      summary();
      std::exit(0);
    }
  }

 private:
  static void report(const Phase& p) {
    std::printf(
        "RESULT phase=%s frames=%d fps=%.1f ms_per_frame=%.2f median_ms=%.2f p99_ms=%.2f "
        "draw_thread_cpu_ms=%.2f end_to_end_s=%.2f\n",
        p.name.c_str(), frames, frames / p.wall, 1000 * p.wall / frames,
        1000 * bench::quantile(p.intervals, 0.5), 1000 * bench::quantile(p.intervals, 0.99),
        1000 * p.cpu / frames, p.endToEnd);
    std::fflush(stdout);
  }

  void summary() const {
    const Phase &a = phases_[0], &video = phases_[1], &png = phases_[2], &usual = phases_[3],
                &b = phases_[4];
    const double plainMs = 500 * (a.wall + b.wall) / frames;
    const double plainCpu = 500 * (a.cpu + b.cpu) / frames;
    for (const Phase* p : {&video, &png}) {
      const double ms = 1000 * p->wall / frames, cpu = 1000 * p->cpu / frames;
      std::printf(
          "RESULT %s: added per frame %.2f ms wall (%.0f%% of the unrecorded %.2f ms), "
          "%.2f ms of drawing-thread CPU (%.0f%%)\n",
          p->name.c_str(), ms - plainMs, 100 * (ms - plainMs) / plainMs, plainMs, cpu - plainCpu,
          100 * (cpu - plainCpu) / plainMs);
    }
    std::printf(
        "RESULT usual way (ofSaveScreen + ffmpeg) / recording to H.264, end to end: %.1fx\n",
        usual.endToEnd / video.endToEnd);
  }

  std::vector<Phase> phases_ = {Phase{"plain", 0, 0, 0, {}}, Phase{"video", 0, 0, 0, {}},
                                Phase{"png", 0, 0, 0, {}}, Phase{"usual", 0, 0, 0, {}},
                                Phase{"plain", 0, 0, 0, {}}};
  size_t phase_ = 0;
  int k_ = -1, warm_ = 0;
  double start_ = 0, last_ = 0, cpu0_ = 0;
  float angle_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--dir")) dir = argv[i + 1];
  }
  const bool ownDir = dir.empty();
  if (ownDir) {
    char tmpl[] = "/tmp/bench-record-XXXXXX";
    dir = mkdtemp(tmpl);
    // Removed after the summary, whatever exits.
    static std::string removeCmd = "rm -rf " + dir;
    std::atexit([] {
      if (std::system(removeCmd.c_str()) != 0)
        std::fprintf(stderr, "bench_record: cleanup failed\n");
    });
  }
  if (std::system(("mkdir -p " + dir + "/usual").c_str()) != 0) return 1;

  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1280, 720, OF_SCREEN_WINDOW);
  ofSetFrameRate(0);
  ofSetVerticalSync(false);
  ofRunApp(new RecordBench());
  return 0;
}
