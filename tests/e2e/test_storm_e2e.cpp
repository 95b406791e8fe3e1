// An input storm against the running demo: a seeded random stream of real X
// input for a bounded time -- pointer jumps inside, onto the edges of and far
// outside the window, drags with every button, every key but Esc, bursts of
// F, P and H, and resizes down to 1 x 1. The demo must come out of it
// running, following the pointer and no bigger than after the warm-up, and
// still end on Esc with status 0.
//
// STORM_SEED=N replays a run (the seed is printed first); STORM_SECONDS sets
// its length, 60 by default.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "demo_probes.h"
#include "xdriver.h"

namespace {

using demo::kJoint;
using xd::kTimeout;
constexpr double kEventsPerSecond = 300;  // a frantic user, not a flood
constexpr long kAllowedGrowthKiB = 1024;
const int kWindowW = demo::kWidth, kWindowH = demo::kHeight;

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A request of ours on a window that is gone (the demo died) must not end
// the test before it can name the seed.
int xErrors = 0;
int countXError(::Display*, XErrorEvent* e) {
  if (xErrors++ == 0)
    std::fprintf(stderr, "storm: X error %d on request %d\n", e->error_code, e->request_code);
  return 0;
}

// The demo's allocator is told to hand freed memory back at once (every
// block of 4 KiB or more mapped on its own, the heap trimmed on every free,
// no caches of freed blocks, one arena): by default it keeps megabytes of
// freed heap, more or less depending on the window sizes the storm went
// through, which no leak check can see past. Leaked memory stays resident
// either way.
const char* const kAllocatorReturnsMemory =
    "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4096:glibc.malloc.trim_threshold=0:"
    "glibc.malloc.mxfast=0:glibc.malloc.tcache_count=0:glibc.malloc.top_pad=0:"
    "glibc.malloc.arena_max=1";

// Resident memory from smaps_rollup: VmRSS comes from per-thread counters
// the kernel syncs lazily, and with the renderer's threads it was seen
// megabytes off.
long residentOnceKiB(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string line; std::getline(rollup, line);)
    if (line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
  return -1;
}

// The least over a second of frames: each frame maps and drops buffers the
// size of the window, which a single reading may or may not catch.
long residentKiB(pid_t pid) {
  long least = residentOnceKiB(pid);
  for (int i = 0; i < 40; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    least = std::min(least, residentOnceKiB(pid));
  }
  return least;
}

struct Key {
  KeySym sym;
  bool shift;
};

// Every printable ASCII key, plus the control characters GLUT reports as
// ordinary keys, each with the Shift state that types it on this keymap.
// Esc is left out: it ends the program.
std::vector<Key> ordinaryKeys(::Display* d) {
  std::vector<Key> keys;
  std::vector<KeySym> syms{XK_BackSpace, XK_Tab, XK_Return, XK_Delete};
  for (KeySym s = XK_space; s <= XK_asciitilde; s++) syms.push_back(s);
  for (KeySym s : syms) {
    const KeyCode code = XKeysymToKeycode(d, s);
    if (code == 0) continue;
    int perCode = 0;
    KeySym* levels = XGetKeyboardMapping(d, code, 1, &perCode);
    if (perCode > 0 && levels[0] == s)
      keys.push_back({s, false});
    else if (perCode > 1 && levels[1] == s)
      keys.push_back({s, true});
    XFree(levels);
  }
  return keys;
}

// The keys GLUT reports through its special-key callback.
std::vector<Key> specialKeys(::Display* d) {
  std::vector<Key> keys;
  std::vector<KeySym> syms{XK_Left,      XK_Up,        XK_Right,   XK_Down,
                           XK_Page_Up,   XK_Page_Down, XK_Home,    XK_End,
                           XK_Insert,    XK_KP_Begin,  XK_Shift_L, XK_Shift_R,
                           XK_Control_L, XK_Control_R, XK_Alt_L,   XK_Alt_R};
  for (KeySym s = XK_F1; s <= XK_F12; s++) syms.push_back(s);
  for (KeySym s : syms)
    if (XKeysymToKeycode(d, s) != 0) keys.push_back({s, false});
  return keys;
}

class Storm : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* seedEnv = std::getenv("STORM_SEED");
    seed = seedEnv ? static_cast<uint32_t>(std::strtoul(seedEnv, nullptr, 10))
                   : static_cast<uint32_t>(Clock::now().time_since_epoch().count());
    std::printf("storm seed %u (STORM_SEED=%u replays this run)\n", seed, seed);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    rng.seed(seed);
    const char* secondsEnv = std::getenv("STORM_SECONDS");
    length = secondsEnv ? std::atof(secondsEnv) : 60.0;

    XSetErrorHandler(countXError);
    ordinary = ordinaryKeys(x.raw());
    special = specialKeys(x.raw());
    xd::Launched started = xd::launch(x, DEMO_PATH, {}, {kAllocatorReturnsMemory});
    demo = std::move(started.process);
    win = started.window;
    ASSERT_NE(win, 0u) << demo->errors();
    xd::Image img;
    ASSERT_TRUE(frame(kWindowW, kWindowH, true, img)) << "no first frame";
  }

  // One draw from the generator per choice, whatever the range, so that a
  // replay makes the same choices even where the window's size, which some
  // ranges depend on, came out differently.
  int uniform(int lo, int hi) {
    return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1));
  }
  bool chance(double p) { return rng() < p * 4294967296.0; }

  // Counts one X request and keeps the stream at its pace.
  void sent() {
    events++;
    paced++;
    const auto due = stormStart + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(paced / kEventsPerSecond));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
  }

  void tap(const Key& k) {
    x.focus(win);
    x.tapKey(k.sym, k.shift);
    sent();
  }

  // Inside the window, on or just off one of its edges, anywhere on the
  // screen up to its size, or in a corner of the screen.
  void jump() {
    const xd::Geometry g = x.geometry(win), s = x.screen();
    int px = 0, py = 0;
    switch (uniform(0, 3)) {
      case 0:
        px = g.x + uniform(0, std::max(g.w - 1, 0));
        py = g.y + uniform(0, std::max(g.h - 1, 0));
        break;
      case 1: {
        const int offsets[] = {-1, 0, 1};
        const bool vertical = chance(0.5);
        const int along = vertical ? g.y + uniform(-2, g.h + 1) : g.x + uniform(-2, g.w + 1);
        const int across =
            (vertical ? (chance(0.5) ? g.x : g.x + g.w - 1) : (chance(0.5) ? g.y : g.y + g.h - 1)) +
            offsets[uniform(0, 2)];
        px = vertical ? across : along;
        py = vertical ? along : across;
        break;
      }
      case 2:
        px = uniform(0, s.w);
        py = uniform(0, s.h);
        break;
      default:
        px = chance(0.5) ? 0 : s.w - 1;
        py = chance(0.5) ? 0 : s.h - 1;
    }
    x.moveTo(px, py);
    sent();
  }

  void drag() {
    const unsigned button = static_cast<unsigned>(uniform(1, 3));
    x.pressButton(button);
    sent();
    for (int i = uniform(1, 6); i > 0; i--) jump();
    x.releaseButton(button);
    sent();
  }

  void wheel() {
    const unsigned button = static_cast<unsigned>(uniform(4, 5));
    x.pressButton(button);
    sent();
    x.releaseButton(button);
    sent();
  }

  void burst() {
    const char* letters = "fph";
    const KeySym lower = static_cast<KeySym>(letters[uniform(0, 2)]);
    for (int i = uniform(2, 8); i > 0; i--) tap({lower, chance(0.5)});
  }

  void resize() {
    const xd::Geometry s = x.screen();
    int w = kWindowW, h = kWindowH;
    switch (uniform(0, 3)) {
      case 0:
        w = h = 1;
        break;
      case 1:
        w = uniform(1, 16);
        h = uniform(1, 16);
        break;
      case 2:
        w = uniform(1, s.w);
        h = uniform(1, s.h);
        break;
      default:
        break;  // back to the demo's own size
    }
    x.resize(win, w, h);
    sent();
  }

  // Runs the stream for `duration` seconds; false as soon as the demo is gone.
  bool storm(double duration) {
    stormStart = Clock::now();
    paced = 0;
    const auto end = stormStart + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(duration));
    while (Clock::now() < end) {
      const int r = uniform(0, 99);
      if (r < 35)
        jump();
      else if (r < 45)
        drag();
      else if (r < 47)
        wheel();
      else if (r < 77)
        tap(ordinary[uniform(0, static_cast<int>(ordinary.size()) - 1)]);
      else if (r < 89)
        tap(special[uniform(0, static_cast<int>(special.size()) - 1)]);
      else if (r < 95)
        burst();
      else
        resize();
      if (!demo->running()) break;
    }
    stormSeconds += seconds(Clock::now() - stormStart);
    return demo->running();
  }

  // ---- bringing the demo back to a known state ----------------------------

  static bool boxShown(const xd::Image& img, int w, int h) {
    return img.w == w && img.h == h && demo::helpBoxShown(img);
  }

  void key(KeySym sym) {
    x.focus(win);
    x.tapKey(sym);
  }

  bool sizeIs(int w, int h) {
    const xd::Geometry g = x.geometry(win);
    return g.w == w && g.h == h;
  }

  // GLUT runs, per pass: the queued X events, then the window changes asked
  // for in the previous pass (size, position, full screen), then the display
  // pass, then the idle pass with the demo's update. So a frame shows what
  // the previous pass's update computed, and a full-screen switch requested
  // while drawing changes the window one pass later.

  // Waits for a frame drawn at w x h with the box shown or hidden; the grab
  // stays in `img`.
  bool frame(int w, int h, bool shown, xd::Image& img, double timeout = kTimeout) {
    return xd::waitUntil(
        [&] {
          if (!sizeIs(w, h)) return false;
          img = x.grabWindow(win);
          return img.w == w && img.h == h && boxShown(img, w, h) == shown;
        },
        timeout);
  }

  // Sets a size of ours, shows or hides the box, and waits for a frame
  // drawn so. A window change asked for in an earlier pass (a full-screen
  // switch) may still take the window away from our size; then again.
  bool round(int w, int h, KeySym k, bool shown) {
    xd::Image img;
    for (int attempt = 0; attempt < 3; attempt++) {
      x.resize(win, w, h);
      key(k);
      if (frame(w, h, shown, img, kTimeout / 3)) return true;
    }
    return false;
  }

  // Leaves no storm event unhandled and no switch pending. Each round's
  // frame differs from the one before, so comes at least one pass later.
  // The first may still be the old picture, left in place by the resize;
  // the next three cover the last storm event, the display pass after it
  // and the window change that pass may have asked for.
  bool drain() {
    return round(1000, 700, XK_h, true) && round(990, 690, XK_x, false) &&
           round(1000, 700, XK_h, true) && round(990, 690, XK_x, false);
  }

  void pointTo(int wx, int wy) {
    const xd::Geometry g = x.geometry(win);
    x.moveTo(g.x + wx, g.y + wy);
  }

  // The head segment's dot is drawn at the pointer.
  static bool headAt(const xd::Image& img, int wx, int wy) { return img.at(wx, wy) == kJoint; }

  // Whether the head is at the pointer two passes after the move: the box
  // is hidden and shown again (it is shown on entry), and the second of
  // those frames looked at.
  bool headFollows(int wx, int wy, bool& at) {
    xd::Image img;
    pointTo(wx, wy);
    key(XK_x);
    if (!frame(kWindowW, kWindowH, false, img)) return false;
    key(XK_h);
    if (!frame(kWindowW, kWindowH, true, img)) return false;
    at = headAt(img, wx, wy);
    return true;
  }

  // Whether the demo is in full screen after the storm's F presses is not
  // known, and does not matter for what follows: the window is simply given
  // its own size back. The storm's P presses may have frozen the chain; a
  // frozen chain cannot show its head at two pointer positions further apart
  // than it is long (400), so P again if it fails either; then the chain
  // must catch up with the pointer.
  void settle(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(drain()) << "the demo stopped drawing what it is told; seed " << seed;
    ASSERT_TRUE(round(kWindowW, kWindowH, XK_h, true)) << "seed " << seed;
    bool atFirst = false, atSecond = false;
    ASSERT_TRUE(headFollows(100, 650, atFirst)) << "seed " << seed;
    ASSERT_TRUE(headFollows(900, 650, atSecond)) << "seed " << seed;
    const bool paused = !(atFirst && atSecond);
    std::printf("%s: the chain was %s\n", when, paused ? "paused; P resumes it" : "following");
    key(paused ? XK_p : XK_x);  // either hides the box
    pointTo(500, 100);
    xd::Image img;
    ASSERT_TRUE(xd::waitUntil(
        [&] { return frame(kWindowW, kWindowH, false, img, 0) && headAt(img, 500, 100); },
        kTimeout))
        << "the chain does not follow the pointer; seed " << seed;
  }

  // Sweeps the pointer across a w x h window, then drags it back with each
  // button in turn.
  void sweep(int w, int h) {
    const xd::Geometry g = x.geometry(win);
    for (int i = 0; i <= 100; i++) x.moveTo(g.x + w * i / 100, g.y + h * i / 100);
    for (unsigned button = 1; button <= 3; button++) {
      x.pressButton(button);
      for (int i = 0; i <= 20; i++) x.moveTo(g.x + w - w * i / 20, g.y + h * i / 40);
      x.releaseButton(button);
    }
  }

  // The warm-up starts with the largest pictures, full screen and a window
  // as large as the screen, with and without the box and the chain swept
  // across them, so that whatever the renderer sizes by the largest picture
  // drawn so far is in the baseline, however the storm's draw falls.
  void tour() {
    const xd::Geometry s = x.screen();
    xd::Image img;
    key(XK_f);  // also hides the box
    ASSERT_TRUE(frame(s.w, s.h, false, img)) << "F did not switch to full screen";
    sweep(s.w, s.h);
    key(XK_h);
    ASSERT_TRUE(frame(s.w, s.h, true, img));
    key(XK_f);
    ASSERT_TRUE(frame(kWindowW, kWindowH, false, img)) << "F did not switch back";
    ASSERT_TRUE(round(s.w, s.h, XK_h, true));
    sweep(s.w, s.h);
    ASSERT_TRUE(round(s.w, s.h, XK_x, false));
    ASSERT_TRUE(round(kWindowW, kWindowH, XK_h, true));
  }

  void shotOnFailure() {
    if (!HasFailure() || !demo->running()) return;
    const std::string path = "storm-failure-" + std::to_string(seed) + ".png";
    if (xd::writePng(path, x.grabWindow(win))) std::printf("screenshot: %s\n", path.c_str());
  }

  xd::Display x;
  std::unique_ptr<xd::Process> demo;
  Window win = 0;
  uint32_t seed = 0;
  std::mt19937 rng;
  double length = 60;
  std::vector<Key> ordinary, special;
  Clock::time_point stormStart;
  long paced = 0;   // events of this stretch of the storm
  long events = 0;  // of the whole storm
  double stormSeconds = 0;
};

TEST_F(Storm, TheDemoComesOutRunningResponsiveAndNoBigger) {
  const double warmUp = std::max(3.0, length / 10);
  const auto died = [&] {
    return ::testing::Message() << "the demo ended during the storm; seed " << seed << ", after "
                                << events << " events; exit code " << demo->exitCode()
                                << ", signal " << demo->termSignal() << "; stderr:\n"
                                << demo->errors();
  };

  tour();
  shotOnFailure();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(storm(warmUp)) << died();
  settle("after the warm-up");
  shotOnFailure();
  if (HasFatalFailure()) return;
  const long before = residentKiB(demo->pid());

  ASSERT_TRUE(storm(std::max(0.0, length - warmUp))) << died();
  settle("after the storm");
  shotOnFailure();
  if (HasFatalFailure()) return;
  const long after = residentKiB(demo->pid());

  std::printf(
      "storm: %ld events in %.1f s (%.0f per second); resident %ld KiB after the "
      "warm-up, %ld KiB at the end (%+ld KiB)\n",
      events, stormSeconds, events / stormSeconds, before, after, after - before);
  RecordProperty("events", std::to_string(events));
  RecordProperty("seconds", std::to_string(stormSeconds));
  RecordProperty("rss_kib_after_warm_up", std::to_string(before));
  RecordProperty("rss_kib_at_end", std::to_string(after));
  EXPECT_GT(before, 0);
  EXPECT_LT(after - before, kAllowedGrowthKiB) << "seed " << seed;
  EXPECT_EQ(xErrors, 0);

  key(XK_Escape);
  ASSERT_TRUE(demo->waitForExit(kTimeout)) << "seed " << seed;
  EXPECT_EQ(demo->termSignal(), 0) << "seed " << seed;
  EXPECT_EQ(demo->exitCode(), 0) << "seed " << seed;
  EXPECT_EQ(demo->errors(), "") << "seed " << seed;
}

}  // namespace
