// The demo under valgrind's memcheck through a scripted session on the
// virtual display: pointer moves, every key of its key table, full screen
// and back, then Esc. Memcheck must report no error and no byte definitely
// or indirectly lost; only the system libraries' own findings are
// suppressed (tests/sanitizers/valgrind.supp, each entry with its reason).

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <regex>

#include "demo_probes.h"
#include "xdriver.h"

namespace {

constexpr double kTimeout = 8 * xd::kTimeout;  // everything runs many times slower under memcheck

bool boxShown(const xd::Image& img) { return demo::helpBoxShown(img); }

bool pixelIs(const xd::Image& img, int x, int y, xd::Rgb c) { return img.at(x, y) == c; }

TEST(Memcheck, AScriptedSessionEndsWithNoErrorsAndNothingLost) {
  xd::Display x;
  const xd::Launched started = xd::launch(
      x, "/usr/bin/valgrind",
      {"--error-exitcode=9", "--leak-check=full", "--show-leak-kinds=definite,indirect",
       "--errors-for-leak-kinds=definite,indirect", "--num-callers=40", "--smc-check=all-non-file",
       "--keep-debuginfo=yes", "--suppressions=" TESTS_DIR "/sanitizers/valgrind.supp", DEMO_PATH},
      {}, kTimeout);
  xd::Process& demo = *started.process;
  const Window win = started.window;
  ASSERT_NE(win, 0u) << demo.errors();
  auto shot = [&] { return x.grabWindow(win); };
  auto waitFor = [&](const std::function<bool(const xd::Image&)>& ok) {
    return xd::waitUntil([&] { return ok(shot()); }, kTimeout);
  };
  auto key = [&](unsigned long sym, bool shift = false) {
    x.focus(win);
    x.tapKey(sym, shift);
  };
  const xd::Rgb joint = demo::kJoint;

  ASSERT_TRUE(waitFor(boxShown));
  xd::Geometry g = x.geometry(win);
  x.moveTo(g.x + 100, g.y + 700);  // the head's dot lands under the pointer
  ASSERT_TRUE(waitFor([&](const xd::Image& i) { return pixelIs(i, 100, 700, joint); }));

  key(XK_x);  // any key hides the box
  ASSERT_TRUE(waitFor([&](const xd::Image& i) { return !boxShown(i); }));
  key(XK_H, true);
  ASSERT_TRUE(waitFor(boxShown));
  key(XK_p);  // pause: hides the box, the chain stays
  ASSERT_TRUE(waitFor([&](const xd::Image& i) { return !boxShown(i); }));
  x.moveTo(g.x + 300, g.y + 700);
  key(XK_h);
  ASSERT_TRUE(waitFor(boxShown));
  EXPECT_TRUE(pixelIs(shot(), 100, 700, joint)) << "moved while paused";
  key(XK_P, true);  // resume: the chain catches up
  ASSERT_TRUE(waitFor([&](const xd::Image& i) { return pixelIs(i, 300, 700, joint); }));

  const xd::Geometry screen = x.screen();
  key(XK_f);
  ASSERT_TRUE(xd::waitUntil([&] { return x.geometry(win).w == screen.w; }, kTimeout));
  key(XK_F, true);
  ASSERT_TRUE(xd::waitUntil([&] { return x.geometry(win).w == demo::kWidth; }, kTimeout));
  key(XK_Left);
  key(XK_F1);

  key(XK_Escape);
  ASSERT_TRUE(demo.waitForExit(kTimeout));
  const std::string log = demo.errors();
  EXPECT_EQ(demo.exitCode(), 0) << log;
  EXPECT_NE(log.find("ERROR SUMMARY: 0 errors"), std::string::npos) << log;
  const bool noLeaks = log.find("All heap blocks were freed") != std::string::npos ||
                       (std::regex_search(log, std::regex("definitely lost: 0 bytes")) &&
                        std::regex_search(log, std::regex("indirectly lost: 0 bytes")));
  EXPECT_TRUE(noLeaks) << log;
  // The figures, for the record.
  std::smatch m;
  for (const char* what : {"ERROR SUMMARY: [^\n]*", "definitely lost: [^\n]*",
                           "indirectly lost: [^\n]*", "total heap usage: [^\n]*"})
    if (std::regex_search(log, m, std::regex(what))) std::printf("memcheck %s\n", m.str().c_str());
}

}  // namespace
