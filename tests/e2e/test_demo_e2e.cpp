// The demo binary in a real window on Xvfb, driven by real X input and
// checked on the screen's pixels. Each test starts a demo of its own.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "demo_probes.h"
#include "ofBitmapFontData.inc"
#include "tentacle.h"
#include "xdriver.h"

namespace {

using demo::kBlack;
using demo::kBoxFill;
using demo::kJoint;
using demo::kWhite;
using demo::near;
using xd::kTimeout;

// Whether the 8 x 14 cell of glyph `c` drawn with its baseline at screen
// row `baseline` and its left edge at `x` shows exactly the glyph: set bits
// white, clear bits not white. Row r of the record (1 = bottom) lies
// 3 - r rows below the baseline row.
bool glyphAt(const xd::Image& img, unsigned char c, int x, int baseline) {
  const unsigned char* rec = bmpChar_8x13_Map[c];
  for (int r = 1; r <= 14; r++) {
    const int y = baseline + 3 - r;
    for (int col = 0; col < 8; col++) {
      const bool set = rec[r] & (0x80 >> col);
      if ((img.at(x + col, y) == kWhite) != set) return false;
    }
  }
  return true;
}

// Counts white pixels in a rectangle of the image.
int whiteIn(const xd::Image& img, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) n += img.at(i, j) == kWhite;
  return n;
}

class Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    started = xd::launch(x, DEMO_PATH);
    demoProcess = started.process.get();
    win = started.window;
    ASSERT_NE(win, 0u) << demoProcess->errors();
    ASSERT_TRUE(waitFor(boxShown)) << demoProcess->errors();
  }

  xd::Image shot() { return x.grabWindow(win); }
  bool waitFor(const std::function<bool(const xd::Image&)>& ok) {
    return xd::waitUntil([&] { return ok(shot()); }, kTimeout);
  }
  // Moves the pointer to window coordinates and lays the model chain there.
  void pointTo(int wx, int wy, bool followed = true) {
    const xd::Geometry g = x.geometry(win);
    x.moveTo(g.x + wx, g.y + wy);
    if (followed) {
      chain.setPosition(wx, wy);
      chain.update();
    }
  }
  // Every joint of the model chain inside the picture (and off the help
  // box) shows its 0xFF0080 dot.
  bool jointsShown(const xd::Image& img, bool boxShown) {
    for (int i = 0; i + 1 < chain.getNumSegments(); i++) {
      const ofxPoint2f p = chain.getSegment(i).getEndPosition();
      const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
      if (px < 4 || py < 20 || px >= img.w - 4 || py >= img.h - 4) continue;
      if (boxShown && px >= 180 && px <= 844 && py >= 232 && py <= 536) continue;
      if (!(img.at(px, py) == kJoint)) return false;
    }
    return true;
  }
  bool waitForJoints(bool boxShown) {
    return waitFor([&](const xd::Image& img) { return jointsShown(img, boxShown); });
  }
  // Leads the chain along the bottom to the lower right, clear of all text;
  // false if the demo's chain did not follow the model at any step.
  bool layAlongTheBottom() {
    for (const auto& p : {std::make_pair(100, 700), {500, 700}, {980, 600}}) {
      pointTo(p.first, p.second);
      if (!waitForJoints(boxShown(shot()))) return false;
    }
    return true;
  }
  static bool boxShown(const xd::Image& img) { return demo::helpBoxShown(img); }
  static bool boxHidden(const xd::Image& img) { return !demo::helpBoxShown(img); }
  void key(unsigned long sym, bool shift = false) {
    x.focus(win);
    x.tapKey(sym, shift);
  }

  xd::Display x;
  xd::Launched started;
  xd::Process* demoProcess = nullptr;
  Window win = 0;
  Tentacle chain{400, 40};  // the pose the demo's chain should have
};

TEST_F(Demo, StartsWithTheHelpBoxAndItsTextInPlace) {
  const xd::Geometry g = x.geometry(win);
  EXPECT_EQ(g.w, 1024);
  EXPECT_EQ(g.h, 768);
  const xd::Image img = shot();
  // Translucent dark fill: (20, 20, 20) at alpha 200 over black.
  EXPECT_TRUE(near(img.at(400, 450), kBoxFill)) << int(img.at(400, 450).r);
  EXPECT_EQ(img.at(400, 150), kBlack);
  // White outline from (182, 234) to (842, 534).
  for (int xx : {200, 512, 800}) {
    EXPECT_GT(whiteIn(img, xx, 233, 1, 2), 0) << "top edge at " << xx;
    EXPECT_GT(whiteIn(img, xx, 533, 1, 2), 0) << "bottom edge at " << xx;
    EXPECT_EQ(whiteIn(img, xx, 228, 1, 4), 0);
    EXPECT_EQ(whiteIn(img, xx, 537, 1, 4), 0);
  }
  for (int yy : {250, 400, 520}) {
    EXPECT_GT(whiteIn(img, 181, yy, 2, 1), 0) << "left edge at " << yy;
    EXPECT_GT(whiteIn(img, 841, yy, 2, 1), 0) << "right edge at " << yy;
  }
  // Each text line's first glyph at x = 192 on its baseline; the gap row
  // between the paragraphs is empty.
  const struct {
    int baseline;
    char first;
  } lines[] = {{259, 'I'}, {274, 'F'}, {289, 'k'}, {304, 'm'},
               {334, 'E'}, {349, 'm'}, {364, 'w'}, {519, 'P'}};
  for (const auto& l : lines)
    EXPECT_TRUE(glyphAt(img, static_cast<unsigned char>(l.first), 192, l.baseline))
        << "line at " << l.baseline;
  EXPECT_EQ(whiteIn(img, 186, 308, 640, 16), 0);
  EXPECT_EQ(whiteIn(img, 186, 240, 6, 290), 0) << "nothing left of x = 192";
}

TEST_F(Demo, ThePointerLaysTheChainTowardsItsPreviousPose) {
  // The chain rests collapsed at the top-left corner until the pointer is
  // first reported; then it unrolls towards it.
  ASSERT_TRUE(layAlongTheBottom());
  const xd::Image img = shot();
  const ofxPoint2f tail = chain.getSegment(39).getEndPosition();
  EXPECT_EQ(img.at(static_cast<int>(tail.x) + 3, static_cast<int>(tail.y)), kJoint)
      << "the tail end shows a ring of radius 3";
}

TEST_F(Demo, AnyKeyHidesTheBoxAndLeavesTheHintAlone) {
  ASSERT_TRUE(layAlongTheBottom());
  key(XK_x);
  ASSERT_TRUE(waitFor(boxHidden));
  const xd::Image img = shot();
  const char* hint = "Press H to display help/splash screen (again).";
  for (int i = 0; hint[i]; i++)
    EXPECT_TRUE(glyphAt(img, static_cast<unsigned char>(hint[i]), 10 + 8 * i, 15)) << i;
  // No other text anywhere: white only in the hint's band (the chain is
  // white too, but it lies in the lower right).
  EXPECT_EQ(whiteIn(img, 0, 20, 700, 500), 0);
  EXPECT_EQ(whiteIn(img, 10 + 8 * 47, 0, 1024 - 10 - 8 * 47, 20), 0);
  EXPECT_TRUE(jointsShown(img, false));
}

TEST_F(Demo, HShowsTheBoxAgainAndAnArrowKeyOnlyHidesIt) {
  ASSERT_TRUE(layAlongTheBottom());
  key(XK_x);
  ASSERT_TRUE(waitFor(boxHidden));
  key(XK_H, true);
  ASSERT_TRUE(waitFor(boxShown));
  key(XK_Right);
  ASSERT_TRUE(waitFor(boxHidden));
  // Not paused: the chain still follows.
  pointTo(900, 650);
  EXPECT_TRUE(waitForJoints(false));
  EXPECT_EQ(x.geometry(win).w, 1024);
}

TEST_F(Demo, PFreezesTheChainAndPAgainLetsItCatchUp) {
  ASSERT_TRUE(layAlongTheBottom());
  key(XK_p);
  pointTo(600, 700, false);  // the model chain stays where the demo's should
  // Show the box to learn that frames after the move have been drawn.
  key(XK_h);
  ASSERT_TRUE(waitFor(boxShown));
  EXPECT_TRUE(jointsShown(shot(), true)) << "the chain moved while paused";
  key(XK_P, true);
  chain.setPosition(600, 700);
  chain.update();
  EXPECT_TRUE(waitForJoints(false));
}

TEST_F(Demo, FTogglesFullScreenWithTheBoxCentredAndBack) {
  const xd::Geometry windowed = x.geometry(win);
  // A size the user gave the window is not the one full screen returns to.
  x.resize(win, 600, 400);
  ASSERT_TRUE(xd::waitUntil([&] { return x.geometry(win).w == 600; }, kTimeout));
  const xd::Geometry screen = x.screen();
  key(XK_f);
  ASSERT_TRUE(xd::waitUntil(
      [&] {
        const xd::Geometry g = x.geometry(win);
        return g.w == screen.w && g.h == screen.h;
      },
      kTimeout));
  key(XK_h);
  const int left = (screen.w - 660) / 2, top = (screen.h - 300) / 2;
  EXPECT_TRUE(waitFor([&](const xd::Image& img) {
    return img.w == screen.w && near(img.at(left + 500, top + 200), kBoxFill) &&
           glyphAt(img, 'I', left + 10, top + 25);
  }));
  key(XK_F, true);
  ASSERT_TRUE(xd::waitUntil(
      [&] {
        const xd::Geometry g = x.geometry(win);
        return g.w == 1024 && g.h == 768 && g.x == windowed.x && g.y == windowed.y;
      },
      kTimeout));
}

// However fast the requests come, the window ends in the mode the last one
// asked for: full screen after an odd count, the window where it was after
// an even one.
class FullScreenFlood : public Demo, public ::testing::WithParamInterface<int> {};

TEST_P(FullScreenFlood, EndsInTheModeOfTheLastPress) {
  const xd::Geometry windowed = x.geometry(win);
  const xd::Geometry screen = x.screen();
  const int presses = GetParam();
  const xd::Geometry want = presses % 2 ? screen : windowed;
  // Full screen is told by its size alone: where freeglut puts the window
  // then is its own affair.
  auto settledAs = [&](const xd::Geometry& g) {
    return g.w == want.w && g.h == want.h && (presses % 2 || (g.x == want.x && g.y == want.y));
  };
  pointTo(300, 700);
  x.focus(win);
  // One press after the other, each sent on its own as a user's key
  // repeat would, so that they spread over several passes.
  for (int i = 0; i < presses; i++) x.tapKey(XK_f);
  // The box hidden: every F before the key has been handled.
  key(XK_x);
  ASSERT_TRUE(waitFor(boxHidden));
  ASSERT_TRUE(xd::waitUntil([&] { return settledAs(x.geometry(win)); }, kTimeout))
      << presses << " presses; the window is " << x.geometry(win).w << " x " << x.geometry(win).h
      << " at " << x.geometry(win).x << ", " << x.geometry(win).y;
  // And it stays so: each shown or hidden box is at least one more pass.
  for (int i = 0; i < 3; i++) {
    key(XK_h);
    ASSERT_TRUE(waitFor(boxShown));
    key(XK_x);
    ASSERT_TRUE(waitFor(boxHidden));
  }
  const xd::Geometry g = x.geometry(win);
  EXPECT_TRUE(settledAs(g)) << presses << " presses; the window is " << g.w << " x " << g.h
                            << " at " << g.x << ", " << g.y;
}

INSTANTIATE_TEST_SUITE_P(, FullScreenFlood, ::testing::Values(1, 2, 3, 10, 11, 200, 201));

TEST_F(Demo, EscEndsTheProgramWithStatusZero) {
  key(XK_Escape);
  ASSERT_TRUE(demoProcess->waitForExit(kTimeout));
  EXPECT_EQ(demoProcess->exitCode(), 0);
  EXPECT_EQ(demoProcess->output(), "");  // nothing logged at the default level
}

}  // namespace
