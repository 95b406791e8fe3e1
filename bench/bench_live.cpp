// toolkit-live seen from the X server: the template run live, its background
// colour edited EDITS times (default 11); for each edit the time from the
// file's write to the first frame on screen in the new colour, and the swap
// the host reports (old exit to new setup done). Medians; the first build
// (the precompiled header included) is reported apart.
// Usage: bench_live TOOLKIT_LIVE NEW_SKETCH_SH [EDITS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "xdriver.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_live TOOLKIT_LIVE NEW_SKETCH_SH [EDITS]\n");
    return 2;
  }
  const int edits = argc > 3 ? std::atoi(argv[3]) : 11;
  char tmpl[] = "/tmp/bench-live-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string make = std::string(argv[2]) + " bench " + dir.string() + " >/dev/null";
  if (std::system(make.c_str()) != 0) return 1;
  const fs::path cpp = dir / "bench" / "src" / "SketchApp.cpp";
  const std::string source = readFile(cpp);
  const std::string from = "ofBackground(20, 20, 30)";
  if (source.find(from) == std::string::npos) return 1;

  xd::Display x;
  const Clock::time_point t0 = Clock::now();
  xd::Launched live = xd::launch(x, argv[1], {(dir / "bench").string()}, {}, 600);
  if (!live.window || !x.placeOnScreen(live.window)) {
    std::fprintf(stderr, "no window: %s\n", live.process->errors().c_str());
    return 1;
  }
  auto red = [&] { return x.grabWindow(live.window).at(780, 300).r; };
  if (!xd::waitUntil([&] { return red() == 20; }, 60)) return 1;
  const double first = std::chrono::duration<double>(Clock::now() - t0).count();

  std::vector<double> toFrame, swaps;
  for (int i = 0; i < edits; i++) {
    // A red channel no earlier edit used, so ccache cannot answer for the compiler.
    const int r = 100 + (i * 7 + static_cast<int>(t0.time_since_epoch().count() % 50)) % 150;
    std::string text = source;
    text.replace(text.find(from), from.size(), "ofBackground(" + std::to_string(r) + ", 20, 30)");
    const Clock::time_point w = Clock::now();
    std::ofstream(cpp) << text;
    if (!xd::waitUntil([&] { return std::abs(red() - r) <= 2; }, 120)) {
      std::fprintf(stderr, "edit %d never arrived:\n%s", i, live.process->output().c_str());
      return 1;
    }
    toFrame.push_back(std::chrono::duration<double>(Clock::now() - w).count());
  }
  const std::regex swapped("swapped in ([0-9.]+) ms");
  const std::string out = live.process->output();
  for (std::sregex_iterator it(out.begin(), out.end(), swapped), end; it != end; ++it)
    swaps.push_back(std::stod((*it)[1]));
  x.focus(live.window);
  x.tapKey(0xff1b);  // Esc
  live.process->waitForExit(30);
  fs::remove_all(dir);
  std::printf(
      "RESULT first_build_to_window_s=%.2f edit_to_new_frame_median_s=%.3f "
      "swap_median_ms=%.1f edits=%zu\n",
      first, median(toFrame), median(swaps), toFrame.size());
  return 0;
}
