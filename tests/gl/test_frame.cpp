// The display and idle passes in a real window, with an injected clock
// and sleep so pacing and frame-rate measurement can be checked exactly.

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>

#include "../support/recorder.h"
#include "gl_fixture.h"
#include "ofPlatform.h"

namespace {

uint32_t fakeNow = 0;
uint32_t fakeClock() { return fakeNow; }
std::vector<int> sleeps;
void fakeSleep(int ms) { sleeps.push_back(ms); }

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    attachGlutWindow();  // fresh window state, same window
    fakeNow = 1000;
    sleeps.clear();
    ofPlatformSetClock(fakeClock);
    ofPlatformSetSleep(fakeSleep);
    ofResetElapsedTimeCounter();
  }
  void TearDown() override {
    ofAppGlutWindow::startApp(nullptr);
    ofPlatformSetClock(nullptr);
    ofPlatformSetSleep(nullptr);
    ofResetElapsedTimeCounter();
  }
  // One display pass at the given elapsed millisecond.
  void displayAt(uint32_t ms) {
    fakeNow = 1000 + ms;
    ofAppGlutWindow::display();
  }
};

TEST_F(Frame, PacingSleepsTheRestOfEachLoopPass) {
  struct Case {
    float rate;
    int millis;
  } cases[] = {{300, 3}, {200, 4}, {250, 4}, {125, 8},  {100, 9},  {60, 16},  {50, 19},
               {30, 33}, {25, 39}, {20, 50}, {10, 100}, {1, 1000}, {2000, 0}, {1001, 0}};
  for (const Case& c : cases) {
    ofSetFrameRate(static_cast<int>(c.rate));
    displayAt(0);
    sleeps.clear();
    ofAppGlutWindow::idle_cb();  // the last update began at 0: a full frame to sleep
    EXPECT_EQ(sleeps, std::vector<int>{c.millis}) << "rate " << c.rate;
  }
}

TEST_F(Frame, PacingCountsFromTheLastUpdateAndNeverMakesUpALongPass) {
  ofSetFrameRate(300);
  ofAppGlutWindow::idle_cb();  // before the first frame: no pacing at all
  EXPECT_TRUE(sleeps.empty());
  displayAt(0);

  ofAppGlutWindow::idle_cb();  // update begins at 0
  fakeNow += 2;
  ofAppGlutWindow::idle_cb();  // 2 ms later: 1 ms left
  fakeNow += 3;
  ofAppGlutWindow::idle_cb();  // exactly a frame: gives up the slice only
  fakeNow += 10;
  ofAppGlutWindow::idle_cb();  // ran long: no sleep, no debt
  EXPECT_EQ(sleeps, (std::vector<int>{3, 1, 0}));

  ofSetFrameRate(-50);  // pacing on with a negative frame time: never sleeps
  ofAppGlutWindow::idle_cb();
  ofSetFrameRate(0);  // pacing off
  ofAppGlutWindow::idle_cb();
  EXPECT_EQ(sleeps.size(), 3u);
}

TEST_F(Frame, PacingSurvivesAClockWrap) {
  fakeNow = 0xFFFFFFFEu;
  ofResetElapsedTimeCounter();
  ofSetFrameRate(100);
  ofAppGlutWindow::display();
  ofAppGlutWindow::idle_cb();
  fakeNow += 4;  // wraps past zero
  ofAppGlutWindow::idle_cb();
  EXPECT_EQ(sleeps, (std::vector<int>{9, 5}));
}

TEST_F(Frame, FrameRateIsMeasuredFirstPassThenEveryFiftyMillisecondsAndSmoothedFromFrameFive) {
  ofSetFrameRate(300);
  EXPECT_EQ(ofGetFrameRate(), 300.0f);

  displayAt(0);  // first pass, same millisecond as the reset: counted as 0, not NaN
  EXPECT_EQ(ofGetFrameRate(), 0.0f);

  // 50 fps: a frame every 20 ms, a measurement every third frame.
  displayAt(20);
  displayAt(40);
  EXPECT_EQ(ofGetFrameRate(), 0.0f);
  displayAt(60);  // frame 3: 3 frames in 60 ms, set directly
  EXPECT_NEAR(ofGetFrameRate(), 50.0f, 1e-3);

  displayAt(80);
  displayAt(100);
  displayAt(120);  // frame 6: smoothed, same rate
  EXPECT_NEAR(ofGetFrameRate(), 50.0f, 1e-3);

  // Twice as fast: a measurement every sixth frame, folded in at 10 %.
  for (uint32_t t = 130; t <= 180; t += 10) displayAt(t);
  EXPECT_NEAR(ofGetFrameRate(), 0.9f * 50.0f + 0.1f * 100.0f, 1e-3);
  EXPECT_EQ(ofGetFrameNum(), 13);
}

TEST_F(Frame, FirstFiveFramesSetTheRateDirectly) {
  displayAt(1);  // 1 ms after the reset: 0 frames in 1 ms
  EXPECT_EQ(ofGetFrameRate(), 0.0f);
  displayAt(101);  // frame 1: 1 frame in 100 ms
  EXPECT_NEAR(ofGetFrameRate(), 10.0f, 1e-4);
  displayAt(161);  // frame 2: 1 frame in 60 ms, not smoothed
  EXPECT_NEAR(ofGetFrameRate(), 1.0f / 0.06f, 1e-2);
}

TEST_F(Frame, FrameNumberAndCallOrderAroundTheFirstFrames) {
  CallLog log;
  struct NumberingApp : RecordingApp {
    using RecordingApp::RecordingApp;
    void setup() override { log.add("setup " + std::to_string(ofGetFrameNum())); }
    void update() override { log.add("update " + std::to_string(ofGetFrameNum())); }
    void draw() override { log.add("draw " + std::to_string(ofGetFrameNum())); }
  } app(log);
  EventRecorder events(log);
  ofAppGlutWindow::startApp(&app);
  displayAt(0);
  ofAppGlutWindow::idle_cb();
  displayAt(5);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"setup 0", "update 0", "event setup",
                                                 "event update", "draw 0", "event draw", "update 1",
                                                 "event update", "draw 1", "event draw"}));
}

TEST_F(Frame, MouseAfterTheFirstFrameUpdatesThePointerThenNotifies) {
  CallLog log;
  RecordingApp app(log);
  ofAppGlutWindow::startApp(&app);
  displayAt(0);
  log.clear();
  EventRecorder events(log);

  ofAppGlutWindow::passive_motion_cb(11, 12);
  EXPECT_EQ(app.mouseX, 11);
  EXPECT_EQ(app.mouseY, 12);
  ofAppGlutWindow::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, 1, 2);
  ofAppGlutWindow::mouse_cb(GLUT_RIGHT_BUTTON, GLUT_DOWN, 3, 4);
  ofAppGlutWindow::mouse_cb(GLUT_RIGHT_BUTTON, GLUT_UP, 5, 6);
  ofAppGlutWindow::motion_cb(7, 8);  // left still held, but the last button seen was right
  ofAppGlutWindow::mouse_cb(7, GLUT_DOWN, 9, 10);  // unknown buttons pass unchanged
  EXPECT_EQ(app.mouseX, 9);
  EXPECT_EQ(app.mouseY, 10);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{
                "app mouseMoved 11 12 0", "event mouseMoved 11 12 0", "app mousePressed 1 2 0",
                "event mousePressed 1 2 0", "app mousePressed 3 4 2", "event mousePressed 3 4 2",
                "app mouseReleased 5 6 2", "app mouseReleased", "event mouseReleased 5 6 2",
                "app mouseDragged 7 8 2", "event mouseDragged 7 8 2", "app mousePressed 9 10 7",
                "event mousePressed 9 10 7"}));
}

// Reads, at the start of each draw, what the pass left of the marker that
// the previous draw put down: the background if the pass cleared, red if not.
struct ClearProbe : ofBaseApp {
  std::vector<bool> cleared;
  void draw() override {
    cleared.push_back(readPixel(105, 105) == Rgba{0, 0, 255, 255});
    ofSetColor(255, 0, 0);
    ofFill();
    ofRect(100, 100, 10, 10);
  }
};

TEST_F(Frame, WithAutomaticClearingOffAWindowIsStillClearedButFullScreenOnlyAtFirst) {
  ofSetBackgroundAuto(false);
  ofBackground(0, 0, 255);  // clears at once
  EXPECT_EQ(readPixel(5, 5), (Rgba{0, 0, 255, 255}));

  ClearProbe window;
  ofAppGlutWindow::startApp(&window);
  for (uint32_t frame = 0; frame < 5; frame++) displayAt(frame * 10);
  EXPECT_EQ(window.cleared, std::vector<bool>(5, true));

  attachGlutWindow();
  ofSetFullscreen(true);
  ClearProbe full;
  ofAppGlutWindow::startApp(&full);
  for (uint32_t frame = 0; frame < 5; frame++) displayAt(frame * 10);
  EXPECT_EQ(full.cleared, (std::vector<bool>{true, true, true, false, false}));

  ofSetFullscreen(false);
  ofAppGlutWindow::startApp(nullptr);
  displayAt(60);
  pumpEvents();
  ofSetBackgroundAuto(true);
  ofBackground(0, 0, 0);
}

// freeglut leaves full screen in one pass and applies the size from before
// it in the next; full screen asked in between must still end in full
// screen, and the way back in the window's own size.
TEST_F(Frame, FullScreenAskedWhileTheReturnIsUnderWayEndsInFullScreen) {
  auto pass = [] {
    glutPostRedisplay();
    glutMainLoopEvent();
  };
  auto size = [] {
    return std::array<int, 2>{glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
  };
  const std::array<int, 2> screen{glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
  const std::array<int, 2> windowed{kWinW, kWinH};
  ASSERT_NE(screen, windowed);

  ofSetFullscreen(true);
  for (int i = 0; i < 5; i++) pass();
  ASSERT_EQ(size(), screen);
  for (int between = 1; between <= 3; between++) {
    SCOPED_TRACE(between);
    ofSetFullscreen(false);
    for (int i = 0; i < between; i++) pass();  // the return under way
    ofSetFullscreen(true);
    for (int i = 0; i < 8; i++) pass();
    EXPECT_EQ(size(), screen);
    EXPECT_EQ(ofGetWindowMode(), OF_SCREEN_FULLSCREEN);
  }
  ofSetFullscreen(false);
  for (int i = 0; i < 8; i++) pass();
  EXPECT_EQ(size(), windowed);
}

TEST_F(Frame, AZeroHeightDrawingAreaGetsAViewportOfHeightOne) {
  class Flat : public AttachedGlutWindow {
   public:
    ofPoint getWindowSize() override { return ofPoint(300, 0); }
  } flat;
  ofSetupOpenGL(&flat, 300, 0, OF_SCREEN_WINDOW);
  ofAppGlutWindow::display();
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ((std::array<GLint, 4>{vp[0], vp[1], vp[2], vp[3]}),
            (std::array<GLint, 4>{0, 0, 300, 1}));
  attachGlutWindow();
}

}  // namespace

// A draw() that pushes without popping, frame after frame: each frame still
// starts at the depth it began with, the current style carries over, and the
// slip is said once per stack, never as "stack full" errors.
TEST_F(Frame, PushesLeftOpenByDrawAreClosedAtTheEndOfEachFrame) {
  struct LeakyApp : ofBaseApp {
    std::vector<int> depths;
    std::vector<ofColor> colours;
    bool balanced = false;
    void draw() override {
      GLint depth = 0;
      glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
      depths.push_back(depth);
      colours.push_back(ofGetStyle().color);
      ofPushMatrix();
      ofTranslate(100, 0);
      ofPushStyle();
      ofSetColor(10, 200, 30);
      if (balanced) {
        ofPopStyle();
        ofPopMatrix();
        return;
      }
      ofPushMatrix();
    }
  } app;
  ofSetColor(255, 255, 255);
  ofAppGlutWindow::startApp(&app);
  const std::string log = logged([&] {
    for (uint32_t frame = 0; frame < 40; frame++) displayAt(frame * 10);  // past both stacks' 32
  });

  EXPECT_EQ(app.depths, std::vector<int>(40, 1));
  EXPECT_EQ(app.colours.front(), ofColor(255, 255, 255));
  EXPECT_EQ(app.colours.back(), ofColor(10, 200, 30));
  EXPECT_EQ(log,
            "OF_WARNING: ofPushMatrix: draw() left 2 transform levels open; the frame closes "
            "them. Pop each push with ofPopMatrix\n"
            "OF_WARNING: ofPushStyle: draw() left 1 style level open; the frame drops it and "
            "keeps the current style. Pop each push with ofPopStyle\n");
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // Balanced pushes are left alone, and a push from before the frame stays.
  app.balanced = true;
  app.depths.clear();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  EXPECT_EQ(logged([&] {
              for (uint32_t frame = 40; frame < 43; frame++) displayAt(frame * 10);
            }),
            "");
  EXPECT_EQ(app.depths, std::vector<int>(3, 2));
  glPopMatrix();
  ofSetColor(255, 255, 255);
}
