// A small app on the frame, run as its own process in a real window and
// driven with real X input.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

#include "ofConstants.h"
#include "xdriver.h"

namespace {

using xd::kTimeout;

TEST(FrameEndToEnd, PointerAndKeysReachTheAppAndEscEndsWithStatusZero) {
  xd::Display x;
  const xd::Launched started = xd::launch(x, SAMPLE_APP_PATH);
  xd::Process& app = *started.process;
  const Window win = started.window;
  ASSERT_NE(win, 0u) << app.errors();
  ASSERT_TRUE(app.waitForOutput("first frame", kTimeout)) << app.errors();
  const xd::Geometry g = x.geometry(win);
  EXPECT_EQ(g.w, 400);
  EXPECT_EQ(g.h, 300);

  x.moveTo(g.x + 100, g.y + 80);
  EXPECT_TRUE(app.waitForOutput("mouseMoved 100 80", kTimeout)) << app.output();
  // The app draws a white square centred on the pointer.
  EXPECT_TRUE(xd::waitUntil(
      [&] {
        return x.grab(g.x + 100, g.y + 80, 1, 1).at(0, 0) == xd::Rgb{255, 255, 255} &&
               x.grab(g.x + 200, g.y + 200, 1, 1).at(0, 0) == xd::Rgb{0, 0, 0};
      },
      kTimeout));

  x.focus(win);
  x.tapKey(XK_a);
  EXPECT_TRUE(app.waitForOutput("keyPressed 97\nkeyReleased 97", kTimeout)) << app.output();
  x.tapKey(XK_F1);
  EXPECT_TRUE(app.waitForOutput("keyPressed 257", kTimeout)) << app.output();
  // Modifiers and the wheel arrive as the named constants say.
  const std::pair<KeySym, int> modifiers[] = {{XK_Shift_L, OF_KEY_SHIFT},
                                              {XK_Shift_R, OF_KEY_RIGHT_SHIFT},
                                              {XK_Control_L, OF_KEY_CONTROL},
                                              {XK_Control_R, OF_KEY_RIGHT_CONTROL},
                                              {XK_Alt_L, OF_KEY_ALT}};
  for (const auto& [sym, key] : modifiers) {
    x.tapKey(sym);
    const std::string both =
        "keyPressed " + std::to_string(key) + "\nkeyReleased " + std::to_string(key);
    EXPECT_TRUE(app.waitForOutput(both, kTimeout)) << app.output();
  }
  // X numbers the wheel 4 (up) and 5 (down).
  x.pressButton(4);
  x.releaseButton(4);
  EXPECT_TRUE(
      app.waitForOutput("mousePressed 100 80 " + std::to_string(OF_MOUSE_WHEEL_UP), kTimeout))
      << app.output();
  x.pressButton(5);
  x.releaseButton(5);
  EXPECT_TRUE(
      app.waitForOutput("mousePressed 100 80 " + std::to_string(OF_MOUSE_WHEEL_DOWN), kTimeout))
      << app.output();
  x.pressButton(3);
  EXPECT_TRUE(app.waitForOutput("mousePressed 100 80 2", kTimeout)) << app.output();
  x.releaseButton(3);

  x.tapKey(XK_Escape);
  ASSERT_TRUE(app.waitForExit(kTimeout));
  EXPECT_EQ(app.exitCode(), 0);
  const std::string out = app.output();
  EXPECT_NE(out.find("keyPressed 27\nexit\n"), std::string::npos) << out;
}

}  // namespace
