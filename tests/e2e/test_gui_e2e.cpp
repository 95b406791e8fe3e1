// The GUI with real X input: a slider dragged by XTest sets the parameter and
// the drag never reaches the sketch; Esc while typing in a field does not end
// the program, and ends it once the field lets the keyboard go.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "xdriver.h"

namespace {

using xd::kTimeout;

// ImGui's slider grab in its default dark style.
bool isGrab(const xd::Rgb& p) {
  return std::abs(p.r - 61) < 12 && std::abs(p.g - 133) < 12 && std::abs(p.b - 224) < 12;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// Waits until the program has said `line` `n` times.
bool waitForCount(xd::Process& app, const std::string& line, int n) {
  return xd::waitUntil([&] { return count(app.output(), line + "\n") >= n; }, kTimeout);
}

float lastValue(const std::string& out, const std::string& key) {
  const size_t at = out.rfind(key + " ");
  return at == std::string::npos ? -1 : std::strtof(out.c_str() + at + key.size() + 1, nullptr);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(GuiE2E, DraggingASliderSetsTheValueAndTypingKeepsEscFromTheSketch) {
  char tmpl[] = "/tmp/gui-e2e-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string settings = dir + "/look.json";
  xd::Display x;
  const xd::Launched started = xd::launch(x, GUI_APP_PATH, {settings});
  xd::Process& app = *started.process;
  ASSERT_NE(started.window, 0u) << app.errors();
  ASSERT_TRUE(app.waitForOutput("first frame", kTimeout)) << app.errors();
  ASSERT_TRUE(x.placeOnScreen(started.window));

  // Find the slider's grab on screen, at its left end for the value 0 (polled: the first
  // frame may not be on the screen yet).
  int left = 0, top = 0, right = -1, bottom = 0;
  xd::waitUntil(
      [&] {
        const xd::Image shot = x.grabWindow(started.window);
        left = shot.w, top = shot.h, right = -1, bottom = -1;
        for (int py = 0; py < shot.h; py++) {
          for (int px = 0; px < shot.w; px++) {
            if (!isGrab(shot.at(px, py))) continue;
            left = std::min(left, px), right = std::max(right, px);
            top = std::min(top, py), bottom = std::max(bottom, py);
          }
        }
        return right >= 0;
      },
      kTimeout);
  ASSERT_GE(right, 0) << "no slider grab on screen";
  ASSERT_LT(right - left, 30);
  const xd::Geometry g = x.geometry(started.window);
  const int gx = g.x + (left + right) / 2, gy = g.y + (top + bottom) / 2;

  x.moveTo(gx, gy);
  ASSERT_TRUE(app.waitForOutput("wants mouse 1", kTimeout)) << app.output();
  x.pressButton(1);
  for (int step = 1; step <= 8; step++) x.moveTo(gx + step * 20, gy);
  // The value follows while the button is held.
  ASSERT_TRUE(xd::waitUntil([&] { return lastValue(app.output(), "radius") > 40; }, kTimeout))
      << app.output();
  x.releaseButton(1);
  ASSERT_TRUE(waitForCount(app, "wants keyboard 0", 1)) << app.output();  // the slider let go
  for (const char* handler : {"mousePressed", "mouseDragged", "mouseReleased"})
    EXPECT_EQ(count(app.output(), handler), 0) << "the drag reached the sketch:\n" << app.output();

  // Save, two rows down, writes the dragged value.
  x.moveTo(gx + 15, gy + 50);
  x.pressButton(1);
  x.releaseButton(1);
  ASSERT_TRUE(xd::waitUntil(
      [&] { return readFile(settings).find("\"radius\"") != std::string::npos; }, kTimeout));
  const std::string saved = readFile(settings);
  EXPECT_NE(saved.find("\"panel\""), std::string::npos) << saved;
  EXPECT_NEAR(lastValue(saved, "\"radius\":"), lastValue(app.output(), "radius"), 0.1) << saved;

  // The button let go of the keyboard again (it holds it while pressed).
  ASSERT_TRUE(xd::waitUntil(
      [&] {
        const std::string out = app.output();
        return count(out, "wants keyboard 1\n") == count(out, "wants keyboard 0\n");
      },
      kTimeout));
  const int typingStarts = count(app.output(), "wants keyboard 1\n") + 1;

  // Into the text field below the slider: typing goes to the field, not the sketch.
  x.moveTo(gx + 60, gy + 25);
  x.pressButton(1);
  x.releaseButton(1);
  ASSERT_TRUE(waitForCount(app, "wants keyboard 1", typingStarts)) << app.output();
  x.tapKey(XK_x);
  ASSERT_TRUE(app.waitForOutput("name abcx", kTimeout)) << app.output();
  // Esc leaves the field, putting its text back, and does not end the program.
  x.tapKey(XK_Escape);
  ASSERT_TRUE(waitForCount(app, "name abc", 1)) << app.output();
  ASSERT_TRUE(waitForCount(app, "wants keyboard 0", typingStarts)) << app.output();
  EXPECT_TRUE(app.running());
  EXPECT_EQ(app.output().find("keyPressed"), std::string::npos) << app.output();

  // Now the sketch has the keyboard: Esc ends it.
  x.moveTo(g.x + 700, g.y + 500);
  x.tapKey(XK_Escape);
  ASSERT_TRUE(app.waitForExit(kTimeout)) << app.output();
  EXPECT_EQ(app.exitCode(), 0) << app.errors();
  EXPECT_NE(app.output().find("keyPressed 27"), std::string::npos) << app.output();
  // The panel's layout, kept beside the settings.
  const std::string ini = readFile(dir + "/look.imgui.ini");
  EXPECT_NE(ini.find("[Window][panel]"), std::string::npos) << ini;
  std::filesystem::remove_all(dir);
}

}  // namespace
