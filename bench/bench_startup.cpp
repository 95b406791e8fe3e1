// Time to first frame: from launching a program to its first picture on the
// X server. Usage:
//   bench_startup [--probe X Y] [--runs N] -- PROGRAM ARGS...
// Each run starts PROGRAM, waits for its new top-level window, then polls the
// pixel at (X, Y) in window coordinates until it is not black: the first
// completed buffer swap the server has seen. The probe must be a point the
// program's first frame paints (default: inside our demo's help box). The
// program is then ended (SIGTERM, then SIGKILL). Prints one RESULT line per
// run and one with the median.

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench_util.h"
#include "demo_probes.h"
#include "xdriver.h"

namespace {

using xd::kTimeout;

using bench::now;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
  double windowMs = 0, firstFrameMs = 0;
  xd::Rgb seen{0, 0, 0};  // the probe's first colour, to check the probe
};

// False when the program showed no window or no frame in time.
bool runOnce(xd::Display& x, const std::string& path, const std::vector<std::string>& args,
             int probeX, int probeY, Run& out) {
  const double t0 = now();
  const xd::Launched started = xd::launch(x, path, args);
  xd::Process& p = *started.process;
  bool ok = false;
  const Window w = started.window;
  if (w) {
    out.windowMs = 1000 * (now() - t0);
    const xd::Geometry s = x.screen();
    while (now() - t0 < kTimeout && p.running()) {
      // Every time: a program may move its window after mapping it.
      const xd::Geometry g = x.geometry(w);
      const int rx = g.x + probeX, ry = g.y + probeY;
      if (probeX >= g.w || probeY >= g.h || rx < 0 || ry < 0 || rx >= s.w || ry >= s.h) {
        std::fprintf(stderr, "bench_startup: probe (%d, %d) is outside the window or screen\n",
                     probeX, probeY);
        break;
      }
      const xd::Image img = x.grab(rx, ry, 1, 1);
      if (!img.px.empty() && img.px[0] != xd::Rgb{0, 0, 0}) {
        out.firstFrameMs = 1000 * (now() - t0);
        out.seen = img.px[0];
        ok = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  if (!ok)
    std::fprintf(stderr, "bench_startup: no %s: %s", w ? "frame" : "window", p.errors().c_str());
  p.kill(SIGTERM);
  if (!p.waitForExit(2)) {
    p.kill(SIGKILL);
    p.waitForExit(10);
  }
  return ok;
}

int usage() {
  std::fprintf(stderr, "usage: bench_startup [--probe X Y] [--runs N] -- PROGRAM ARGS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int probeX = demo::kBoxProbeX, probeY = demo::kBoxProbeY, runs = 5;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--"); i++) {
    if (!std::strcmp(argv[i], "--probe") && i + 2 < argc) {
      probeX = std::atoi(argv[++i]);
      probeY = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      return usage();
    }
  }
  if (i + 1 >= argc) return usage();
  const std::string path = argv[i + 1];
  const std::vector<std::string> args(argv + i + 2, argv + argc);
  const std::string name = path.substr(path.find_last_of('/') + 1);

  xd::Display x;
  // A window that goes away between two requests is not an error here.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  std::vector<double> first, window;
  for (int r = 0; r < runs; r++) {
    Run run;
    if (!runOnce(x, path, args, probeX, probeY, run)) continue;
    std::printf(
        "RESULT name=startup program=%s run=%d first_frame_ms=%.1f window_ms=%.1f "
        "probe_rgb=%02x%02x%02x\n",
        name.c_str(), r + 1, run.firstFrameMs, run.windowMs, run.seen.r, run.seen.g, run.seen.b);
    std::fflush(stdout);
    first.push_back(run.firstFrameMs);
    window.push_back(run.windowMs);
  }
  if (first.empty()) return 1;
  std::printf(
      "RESULT name=startup_median program=%s runs=%zu first_frame_ms=%.1f min_ms=%.1f "
      "max_ms=%.1f window_ms=%.1f\n",
      name.c_str(), first.size(), median(first), *std::min_element(first.begin(), first.end()),
      *std::max_element(first.begin(), first.end()), median(window));
  return first.size() == static_cast<size_t>(runs) ? 0 : 1;
}
