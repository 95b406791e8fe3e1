// Calls that need a window, made without one; a stack app; no X display.
// Each case runs in a fresh process (a death test re-runs this binary), so
// the runner has never seen ofSetupOpenGL. The child's standard output goes
// to its standard error, where the death test reads it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../support/recorder.h"
#include "ofMain.h"

namespace {

const char* const kAdvice = " called before ofSetupOpenGL: call ofSetupOpenGL first\n";

// The whole of the child's output must be exactly this text.
std::string exactly(const std::string& text) {
  std::string re = "^";
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
    re += c;
  }
  return re + "$";
}

void stdoutToStderr() {
  std::fflush(stdout);
  dup2(2, 1);
  // Unbuffered, so the two streams keep their order.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

class GuardRails : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(GuardRails, AccessorsLogOneLineEachAndReturnNeutralValues) {
  const char* calls[] = {
      "ofGetFrameNum", "ofGetFrameRate", "ofSetFrameRate", "ofHideCursor", "ofShowCursor",
      "ofSetWindowPosition", "ofSetWindowShape", "ofGetWindowPositionX", "ofGetWindowPositionY",
      "ofGetScreenWidth", "ofGetScreenHeight", "ofGetWidth", "ofGetHeight", "ofSetWindowTitle",
      "ofEnableSetupScreen", "ofDisableSetupScreen", "ofToggleFullscreen", "ofSetFullscreen",
      "ofGetWindowMode", "ofSetVerticalSync",
      // The projection asks for the width and stops there; saving has no context.
      "ofGetWidth", "ofSaveScreen"};
  std::string expected;
  for (const char* call : calls) expected += std::string("OF_ERROR: ") + call + kAdvice;
  expected += "values 0 0 0 0 0 0 0 0 0 saved 0\n";

  EXPECT_EXIT(
      {
        stdoutToStderr();
        const int frame = ofGetFrameNum();
        const float rate = ofGetFrameRate();
        ofSetFrameRate(60);
        ofHideCursor();
        ofShowCursor();
        ofSetWindowPosition(1, 2);
        ofSetWindowShape(3, 4);
        const int px = ofGetWindowPositionX();
        const int py = ofGetWindowPositionY();
        const int sw = ofGetScreenWidth();
        const int sh = ofGetScreenHeight();
        const int w = ofGetWidth();
        const int h = ofGetHeight();
        ofSetWindowTitle("t");
        ofEnableSetupScreen();
        ofDisableSetupScreen();
        ofToggleFullscreen();
        ofSetFullscreen(true);
        const int mode = ofGetWindowMode();
        ofSetVerticalSync(true);
        ofSetupScreen();
        const bool saved = ofSaveScreen("/tmp/never-written.png");
        std::printf("values %d %g %d %d %d %d %d %d %d saved %d\n", frame, rate, px, py, sw, sh, w,
                    h, mode, saved);
        std::fflush(stdout);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), exactly(expected));
}

TEST_F(GuardRails, RunAppWithoutAWindowIsFatalAndStillDeletesTheApp) {
  EXPECT_EXIT(
      {
        stdoutToStderr();
        static CallLog log;
        log.fd = 2;
        ofRunApp(new RecordingApp(log));
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(1),
      exactly(std::string("OF_FATAL_ERROR: ofRunApp") + kAdvice + "app destructor\n"));
}

TEST_F(GuardRails, NullWindowIsRefusedAndLeavesNoWindow) {
  EXPECT_EXIT(
      {
        stdoutToStderr();
        ofSetupOpenGL(nullptr, 100, 100, OF_SCREEN_WINDOW);
        std::printf("width %d\n", ofGetWidth());
        std::fflush(stdout);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      exactly("OF_ERROR: ofSetupOpenGL called with no window: pass a window, or use the form "
              "without one\nOF_ERROR: ofGetWidth" +
              std::string(kAdvice) + "width 0\n"));
}

// Sets the app going and presses Esc, as a user would end the program.
class EscWindow : public ofAppBaseWindow {
 public:
  void runAppViaInfiniteLoop(ofBaseApp* appPtr) override {
    ofAppGlutWindow::startApp(appPtr);
    ofAppGlutWindow::keyboard_cb(27, 0, 0);
    std::_Exit(3);
  }
};

TEST_F(GuardRails, AppOnTheStackRunsAndExitsCleanlyWithAWarning) {
  EXPECT_EXIT(
      {
        stdoutToStderr();
        static CallLog log;
        log.fd = 2;
        static ofAppGlutWindow resetState;
        static EscWindow window;
        ofSetupOpenGL(&window, 100, 100, OF_SCREEN_WINDOW);
        RecordingApp app(log);
        ofRunApp(&app);
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(0),
      exactly("OF_WARNING: ofRunApp was given an app on the stack: create it with new, the "
              "runner deletes it at exit\napp setup\napp update\napp keyPressed 27\napp exit\n"));
}

// Standard output is left alone: the line goes to standard error, where the
// windowing library's own message follows it.
TEST_F(GuardRails, NoDisplaySaysHowToGetOneBeforeTheWindowingLibrary) {
  for (const char* display : {"", ":4095"}) {
    SCOPED_TRACE(display);
    EXPECT_EXIT(
        {
          if (*display) {
            setenv("DISPLAY", display, 1);
          } else {
            unsetenv("DISPLAY");
          }
          static ofAppGlutWindow window;
          ofSetupOpenGL(&window, 100, 100, OF_SCREEN_WINDOW);
          std::_Exit(4);
        },
        ::testing::ExitedWithCode(1),
        "^OF_ERROR: no X display to open a window on: set DISPLAY, or run under "
        "scripts/headless\\.sh\nfreeglut [^\n]*display");
  }
}

}  // namespace
