// ofEasyCam under real X input: a left drag orbits, the wheel zooms, a drag
// with Shift held pans, as GLUT delivers them (buttons 3 and 4, Shift as a
// special key).

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "xdriver.h"

namespace {

using xd::kTimeout;

struct Cam {
  float x = 0, y = 0, z = 0, tx = 0, ty = 0, tz = 0, d = 0;
};

// The last state the probe printed.
Cam last(const std::string& out) {
  Cam c;
  const size_t at = out.rfind("cam ");
  if (at != std::string::npos)
    std::sscanf(out.c_str() + at, "cam %f %f %f target %f %f %f distance %f", &c.x, &c.y, &c.z,
                &c.tx, &c.ty, &c.tz, &c.d);
  return c;
}

void drag(xd::Display& x, const xd::Geometry& g, int x0, int y0, int x1, int y1) {
  x.moveTo(g.x + x0, g.y + y0);
  x.pressButton(1);
  for (int i = 1; i <= 10; i++)
    x.moveTo(g.x + x0 + (x1 - x0) * i / 10, g.y + y0 + (y1 - y0) * i / 10);
  x.releaseButton(1);
}

TEST(EasyCamEndToEnd, DragOrbitsWheelZoomsShiftDragPans) {
  xd::Display x;
  const xd::Launched started = xd::launch(x, EASYCAM_PROBE_PATH);
  xd::Process& app = *started.process;
  ASSERT_NE(started.window, 0u) << app.errors();
  ASSERT_TRUE(app.waitForOutput("distance 500.0", kTimeout)) << app.output();
  ASSERT_TRUE(x.placeOnScreen(started.window));
  const xd::Geometry g = x.geometry(started.window);

  // A left drag across: the camera goes round the target at the same distance.
  drag(x, g, 100, 150, 250, 150);
  EXPECT_TRUE(xd::waitUntil([&] { return last(app.output()).x < -100; }, kTimeout)) << app.output();
  Cam c = last(app.output());
  EXPECT_NEAR(c.d, 500, 0.1);
  EXPECT_EQ(c.tx, 0);

  // The wheel towards the screen (X button 4, GLUT's 3): 0.9 of the distance.
  x.moveTo(g.x + 200, g.y + 150);
  x.pressButton(4);
  x.releaseButton(4);
  EXPECT_TRUE(xd::waitUntil([&] { return last(app.output()).d < 451; }, kTimeout)) << app.output();
  EXPECT_NEAR(last(app.output()).d, 450, 0.1);

  // Shift held over a left drag: the target slides, the distance stays.
  x.focus(started.window);
  x.pressKey(XK_Shift_L);
  drag(x, g, 200, 150, 200, 100);
  x.releaseKey(XK_Shift_L);
  EXPECT_TRUE(xd::waitUntil([&] { return last(app.output()).ty != 0; }, kTimeout)) << app.output();
  c = last(app.output());
  EXPECT_NEAR(c.d, 450, 0.1);

  x.tapKey(XK_Escape);
  ASSERT_TRUE(app.waitForExit(kTimeout));
  EXPECT_EQ(app.exitCode(), 0);
}

}  // namespace
