// How the programs end: Esc and the window manager's close both run the
// exit sequence once; no display fails at start-up; signals end a running
// demo without it hanging.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "demo_probes.h"
#include "xdriver.h"

namespace {

using xd::kTimeout;

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

enum class Close { Esc, WindowManager };

class ExitSequence : public ::testing::TestWithParam<Close> {};

TEST_P(ExitSequence, RunsOnceInOrderAndEndsWithStatusZero) {
  xd::Display x;
  const xd::Launched started = xd::launch(x, SAMPLE_APP_PATH);
  xd::Process& app = *started.process;
  const Window win = started.window;
  ASSERT_NE(win, 0u) << app.errors();
  ASSERT_TRUE(app.waitForOutput("first frame", kTimeout)) << app.errors();

  if (GetParam() == Close::Esc) {
    x.focus(win);
    x.tapKey(XK_Escape);
  } else {
    x.sendDeleteWindow(win);
  }
  ASSERT_TRUE(app.waitForExit(kTimeout));
  EXPECT_EQ(app.termSignal(), 0) << app.errors();
  EXPECT_EQ(app.exitCode(), 0) << app.errors();
  const std::string out = app.output();
  const std::string sequence = "exit\nexit event\ndestroyed\n";
  EXPECT_EQ(count(out, sequence), 1) << out;
  EXPECT_EQ(count(out, "exit"), 2) << out;  // "exit" and "exit event", nothing more
  EXPECT_EQ(out.substr(out.size() - std::min(out.size(), sequence.size())), sequence) << out;
}

INSTANTIATE_TEST_SUITE_P(, ExitSequence, ::testing::Values(Close::Esc, Close::WindowManager),
                         [](const ::testing::TestParamInfo<Close>& info) {
                           return info.param == Close::Esc ? "Esc" : "WindowManagerClose";
                         });

// The windowing library reports a missing display itself and ends the
// program before any window or application exists. The frame is the same
// for every program on it: the demo stands for them all.
TEST(ExitWithoutDisplay, TheDemoFailsWithTheLibrarysMessage) {
  // A bare name (no '=') makes the child's putenv remove the variable.
  for (const char* env : {"DISPLAY", "DISPLAY=:4095"}) {
    SCOPED_TRACE(env);
    const auto start = std::chrono::steady_clock::now();
    xd::Process demo(DEMO_PATH, {}, {env});
    ASSERT_TRUE(demo.waitForExit(kTimeout));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ measured ] %s: status %d after %.0f ms\n", env, demo.exitCode(), ms);
    RecordProperty(std::strchr(env, '=') ? "ms_bad_display" : "ms_no_display",
                   static_cast<int>(ms));
    EXPECT_EQ(demo.termSignal(), 0);
    EXPECT_NE(demo.exitCode(), 0);
    EXPECT_NE(demo.errors().find("failed to open display"), std::string::npos) << demo.errors();
    EXPECT_EQ(demo.output(), "");
  }
}

// No handler is installed for signals: the default action ends the demo
// at once, without the exit sequence, even while it sleeps out a frame.
class ExitBySignal : public ::testing::TestWithParam<int> {};

TEST_P(ExitBySignal, EndsTheRunningDemoWithoutHanging) {
  xd::Display x;
  const xd::Launched started = xd::launch(x, DEMO_PATH);
  xd::Process& demo = *started.process;
  const Window win = started.window;
  ASSERT_NE(win, 0u) << demo.errors();
  // The help box on screen: the main loop is running.
  ASSERT_TRUE(xd::waitUntil([&] { return demo::helpBoxShown(x.grabWindow(win)); }, kTimeout));
  demo.kill(GetParam());
  ASSERT_TRUE(demo.waitForExit(kTimeout)) << "still running after signal " << GetParam();
  std::printf("[ measured ] signal %d: exit code %d, terminating signal %d\n", GetParam(),
              demo.exitCode(), demo.termSignal());
  EXPECT_EQ(demo.termSignal(), GetParam());
  EXPECT_EQ(demo.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, ExitBySignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGTERM ? "SIGTERM" : "SIGINT";
                         });

}  // namespace
