// Shows what the demo draws on a machine without a screen: runs it on the
// current (virtual) display, moves the pointer along a path, presses a few
// keys and saves screenshots as PNG.
// Usage: demo_tour PATH_TO_DEMO OUT_DIR

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "xdriver.h"

namespace {

using xd::kTimeout;

// Waits until the window's picture stops changing between two grabs, so a
// screenshot shows a settled frame rather than a half-updated one.
xd::Image settled(xd::Display& x, Window win) {
  xd::Image last = x.grabWindow(win);
  xd::waitUntil(
      [&] {
        xd::Image now = x.grabWindow(win);
        const bool same = now.px.size() == last.px.size() &&
                          std::equal(now.px.begin(), now.px.end(), last.px.begin());
        last = now;
        return same;
      },
      kTimeout);
  return last;
}

void shoot(xd::Display& x, Window win, const std::string& dir, const char* name) {
  const std::string path = dir + "/" + name + ".png";
  if (xd::writePng(path, settled(x, win)))
    std::printf("  %s\n", path.c_str());
  else
    std::fprintf(stderr, "demo_tour: could not write %s\n", path.c_str());
}

// Moves the pointer in small steps so the chain trails behind it.
void sweep(xd::Display& x, const xd::Geometry& g, double fromAngle, double toAngle) {
  const int steps = 500;
  for (int i = 0; i <= steps; i++) {
    const double a = fromAngle + (toAngle - fromAngle) * i / steps;
    const int px = g.x + g.w / 2 + static_cast<int>(300 * std::cos(a));
    const int py = g.y + g.h / 2 + static_cast<int>(220 * std::sin(1.3 * a));
    x.moveTo(px, py);
    // A little over one frame at 300 fps, so each position is drawn.
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PATH_TO_DEMO OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[2];
  xd::Display x;
  const xd::Launched started = xd::launch(x, argv[1]);
  xd::Process& demo = *started.process;
  const Window win = started.window;
  if (!win) {
    std::fprintf(stderr, "demo_tour: the demo opened no window\n%s", demo.errors().c_str());
    return 1;
  }
  // Placed as a window manager would, so the screenshots have no black edge.
  x.placeOnScreen(win);
  const xd::Geometry g = x.geometry(win);
  x.focus(win);

  x.moveTo(g.x + g.w / 2 + 200, g.y + g.h / 2 + 120);
  sweep(x, g, 0.0, 2.5);
  shoot(x, win, dir, "1-help-box");

  x.tapKey(XK_space);  // any key hides the help box
  sweep(x, g, 2.5, 5.5);
  shoot(x, win, dir, "2-tentacle");

  x.tapKey(XK_Escape);
  if (!demo.waitForExit(kTimeout)) {
    std::fprintf(stderr, "demo_tour: the demo did not end on Esc\n");
    return 1;
  }
  return demo.exitCode();
}
