// The demo binary in a real window on Xvfb, driven by real X input and
// checked on the screen's pixels. The steps share one running demo and
// build on each other, in order.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "ofBitmapFontData.inc"
#include "tentacle.h"
#include "xdriver.h"

namespace {

constexpr double kTimeout = 30;  // generous: CI machines are shared
const xd::Rgb kBlack{0, 0, 0};
const xd::Rgb kWhite{255, 255, 255};
const xd::Rgb kJoint{255, 0, 128};

bool near(xd::Rgb a, xd::Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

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
  static void SetUpTestSuite() {
    x = new xd::Display();
    const auto before = x->topLevelWindows();
    demo = new xd::Process(DEMO_PATH);
    win = x->waitForNewWindow(before, kTimeout);
    chain = new Tentacle(400, 40);  // the pose the demo's chain should have
  }
  static void TearDownTestSuite() {
    delete demo;
    delete chain;
    delete x;
  }
  void SetUp() override {
    ASSERT_NE(win, 0u) << demo->errors();
    ASSERT_TRUE(demo->running()) << demo->errors();
  }

  static xd::Image shot() { return x->grabWindow(win); }
  static bool waitFor(const std::function<bool(const xd::Image&)>& ok) {
    return xd::waitUntil([&] { return ok(shot()); }, kTimeout);
  }
  // Moves the pointer to window coordinates and lays the model chain there.
  static void pointTo(int wx, int wy, bool followed = true) {
    const xd::Geometry g = x->geometry(win);
    x->moveTo(g.x + wx, g.y + wy);
    if (followed) {
      chain->setPosition(wx, wy);
      chain->update();
    }
  }
  // Every joint of the model chain inside `area` (and off the help box)
  // shows its 0xFF0080 dot.
  static bool jointsShown(const xd::Image& img, bool boxShown) {
    for (int i = 0; i + 1 < chain->getNumSegments(); i++) {
      const ofxPoint2f p = chain->getSegment(i).getEndPosition();
      const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
      if (px < 4 || py < 20 || px >= img.w - 4 || py >= img.h - 4) continue;
      if (boxShown && px >= 180 && px <= 844 && py >= 232 && py <= 536) continue;
      if (!(img.at(px, py) == kJoint)) return false;
    }
    return true;
  }
  static bool boxShown(const xd::Image& img) {
    // A point inside the box, clear of its text and of the chain's path.
    return near(img.at(700, 450), xd::Rgb{16, 16, 16}, 2);
  }
  static void key(unsigned long sym, bool shift = false) {
    x->focus(win);
    x->tapKey(sym, shift);
  }

  static xd::Display* x;
  static xd::Process* demo;
  static Window win;
  static Tentacle* chain;
};
xd::Display* Demo::x;
xd::Process* Demo::demo;
Window Demo::win;
Tentacle* Demo::chain;

TEST_F(Demo, StartsWithTheHelpBoxAndItsTextInPlace) {
  const xd::Geometry g = x->geometry(win);
  EXPECT_EQ(g.w, 1024);
  EXPECT_EQ(g.h, 768);
  ASSERT_TRUE(waitFor(boxShown));
  const xd::Image img = shot();
  // Translucent dark fill: (20, 20, 20) at alpha 200 over black.
  EXPECT_TRUE(near(img.at(400, 450), xd::Rgb{16, 16, 16}, 2)) << int(img.at(400, 450).r);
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
  pointTo(100, 700);
  EXPECT_TRUE(waitFor([](const xd::Image& img) { return jointsShown(img, true); }));
  pointTo(500, 700);
  EXPECT_TRUE(waitFor([](const xd::Image& img) { return jointsShown(img, true); }));
  pointTo(980, 600);
  EXPECT_TRUE(waitFor([](const xd::Image& img) { return jointsShown(img, true); }));
  const xd::Image img = shot();
  const ofxPoint2f tail = chain->getSegment(39).getEndPosition();
  EXPECT_EQ(img.at(static_cast<int>(tail.x) + 3, static_cast<int>(tail.y)), kJoint)
      << "the tail end shows a ring of radius 3";
}

TEST_F(Demo, AnyKeyHidesTheBoxAndLeavesTheHintAlone) {
  key(XK_x);
  ASSERT_TRUE(waitFor([](const xd::Image& img) { return !boxShown(img); }));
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
  key(XK_H, true);
  ASSERT_TRUE(waitFor(boxShown));
  key(XK_Right);
  ASSERT_TRUE(waitFor([](const xd::Image& img) { return !boxShown(img); }));
  // Not paused: the chain still follows.
  pointTo(900, 650);
  EXPECT_TRUE(waitFor([](const xd::Image& img) { return jointsShown(img, false); }));
  EXPECT_EQ(x->geometry(win).w, 1024);
}

TEST_F(Demo, PFreezesTheChainAndPAgainLetsItCatchUp) {
  key(XK_p);
  pointTo(600, 700, false);  // the model chain stays where the demo's should
  // Show the box to learn that frames after the move have been drawn.
  key(XK_h);
  ASSERT_TRUE(waitFor(boxShown));
  EXPECT_TRUE(jointsShown(shot(), true)) << "the chain moved while paused";
  key(XK_P, true);
  chain->setPosition(600, 700);
  chain->update();
  EXPECT_TRUE(waitFor([](const xd::Image& img) { return jointsShown(img, false); }));
}

TEST_F(Demo, FTogglesFullScreenWithTheBoxCentredAndBack) {
  const xd::Geometry windowed = x->geometry(win);
  // A size the user gave the window is not the one full screen returns to.
  x->resize(win, 600, 400);
  ASSERT_TRUE(xd::waitUntil([&] { return x->geometry(win).w == 600; }, kTimeout));
  const xd::Geometry screen = x->screen();
  key(XK_f);
  ASSERT_TRUE(xd::waitUntil(
      [&] {
        const xd::Geometry g = x->geometry(win);
        return g.w == screen.w && g.h == screen.h;
      },
      kTimeout));
  key(XK_h);
  const int left = (screen.w - 660) / 2, top = (screen.h - 300) / 2;
  EXPECT_TRUE(waitFor([&](const xd::Image& img) {
    return img.w == screen.w && near(img.at(left + 500, top + 200), xd::Rgb{16, 16, 16}, 2) &&
           glyphAt(img, 'I', left + 10, top + 25);
  }));
  key(XK_F, true);
  ASSERT_TRUE(xd::waitUntil(
      [&] {
        const xd::Geometry g = x->geometry(win);
        return g.w == 1024 && g.h == 768 && g.x == windowed.x && g.y == windowed.y;
      },
      kTimeout));
}

TEST_F(Demo, EscEndsTheProgramWithStatusZero) {
  key(XK_Escape);
  ASSERT_TRUE(demo->waitForExit(kTimeout));
  EXPECT_EQ(demo->exitCode(), 0);
  EXPECT_EQ(demo->output(), "");  // nothing logged at the default level
}

}  // namespace
