// A live session as a user has it: the template started with toolkit-live in
// a real window, its source edited while it runs. A new colour shows, a value
// the sketch had is kept across the swap (over what its settings file says), a
// broken build is shown in the window while the old code draws on, and a new
// version that crashes in draw gives the window back to the old one.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "xdriver.h"

namespace fs = std::filesystem;

namespace {

// The first build precompiles ofMain.h on a shared machine: minutes, not seconds.
constexpr double kBuildTimeout = 600;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "no '" << from << "' in the template";
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

bool near(const xd::Rgb& p, int r, int g, int b) {
  return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

TEST(LiveE2E, EditsArriveValuesStayErrorsShowAndCrashesFallBack) {
  char tmpl[] = "/tmp/live-e2e-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string make =
      std::string(SCRIPTS_DIR) + "/new-sketch.sh livesketch " + dir.string() + " >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const fs::path sketch = dir / "livesketch";
  const fs::path cpp = sketch / "src" / "SketchApp.cpp", header = sketch / "src" / "SketchApp.h";
  // The value the first version runs with.
  writeFile(sketch / "data" / "settings.json", "{\"livesketch\": {\"size\": 80}}\n");

  xd::Display x;
  xd::Launched started = xd::launch(x, LIVE_PATH, {sketch.string()}, {}, kBuildTimeout);
  xd::Process& live = *started.process;
  ASSERT_NE(started.window, 0u) << live.output() << live.errors();
  ASSERT_TRUE(x.placeOnScreen(started.window));
  const Window win = started.window;
  auto pixel = [&](int px, int py) { return x.grabWindow(win).at(px, py); };
  // LIVE_E2E_SHOTS=DIR keeps a picture of each step (the sequence in docs/live/).
  const char* shots = std::getenv("LIVE_E2E_SHOTS");
  auto shot = [&](const char* name) {
    if (shots) xd::writePng(std::string(shots) + "/" + name + ".png", x.grabWindow(win));
  };

  // The disc in its colour in the middle; 100 px out is background (size 80: radius <= 90).
  ASSERT_TRUE(xd::waitUntil([&] { return near(pixel(400, 300), 64, 160, 255); }, xd::kTimeout));
  EXPECT_TRUE(near(pixel(500, 300), 20, 20, 30));
  shot("1-running");

  // A new background and a wider range for size; the file now says 120, but the running
  // sketch's 80 is what the new version gets.
  writeFile(sketch / "data" / "settings.json", "{\"livesketch\": {\"size\": 120}}\n");
  const std::string good =
      replaced(readFile(cpp), "ofBackground(20, 20, 30)", "ofBackground(200, 20, 30)");
  writeFile(header, replaced(readFile(header), "{\"size\", 40, 5, 200}", "{\"size\", 40, 5, 300}"));
  const auto edited = std::chrono::steady_clock::now();
  writeFile(cpp, good);
  ASSERT_TRUE(xd::waitUntil([&] { return near(pixel(780, 300), 200, 20, 30); }, kBuildTimeout))
      << live.output() << live.errors();
  std::printf("edit to new pixels: %.2f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - edited).count());
  EXPECT_NE(live.output().find("rebuilt in"), std::string::npos) << live.output();
  EXPECT_TRUE(near(pixel(400, 300), 64, 160, 255));
  EXPECT_TRUE(near(pixel(500, 300), 200, 20, 30)) << "size was not kept at 80";
  shot("2-edited");

  // A build that fails: the old code draws on under the compiler's error.
  writeFile(cpp, good + "\nthis is not C++;\n");
  ASSERT_TRUE(live.waitForOutput("the build failed", kBuildTimeout)) << live.output();
  EXPECT_NE(live.errors().find("SketchApp.cpp"), std::string::npos);
  ASSERT_TRUE(xd::waitUntil([&] { return near(pixel(600, 4), 170, 0, 0); }, xd::kTimeout));
  // White text on the red band: the error's words.
  int white = 0;
  const xd::Image band = x.grabWindow(win);
  for (int px = 0; px < 400; px++)
    for (int py = 4; py < 20; py++) white += near(band.at(px, py), 255, 255, 255);
  EXPECT_GT(white, 30);
  shot("3-build-error");
  EXPECT_TRUE(near(pixel(400, 300), 64, 160, 255));
  EXPECT_TRUE(near(pixel(780, 300), 200, 20, 30));

  // A version that crashes in draw: it goes, the one before comes back.
  writeFile(cpp, replaced(good, "void SketchApp::draw() {",
                          "void SketchApp::draw() {\n  if (ofGetFrameNum() >= 0) {\n"
                          "    volatile int* nowhere = nullptr;\n    *nowhere = 1;\n  }"));
  ASSERT_TRUE(live.waitForOutput("back to version", kBuildTimeout)) << live.output();
  EXPECT_NE(live.output().find("draw crashed (Segmentation fault) in SketchApp::draw()"),
            std::string::npos)
      << live.output();
  ASSERT_TRUE(xd::waitUntil([&] { return near(pixel(400, 300), 64, 160, 255); }, xd::kTimeout));
  EXPECT_TRUE(near(pixel(780, 300), 200, 20, 30));
  EXPECT_TRUE(live.running());
  shot("4-crash-fell-back");
  EXPECT_EQ(count(live.output(), "back to version"), 1) << live.output();

  x.focus(win);
  x.tapKey(XK_Escape);
  ASSERT_TRUE(live.waitForExit(xd::kTimeout));
  EXPECT_EQ(live.exitCode(), 0) << live.errors();
  fs::remove_all(dir);
}

}  // namespace
