// The window's input, mode and pacing bookkeeping, driven without a
// display: the callbacks are called as GLUT would call them.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "../support/recorder.h"
#include "ofMain.h"

namespace {

// Makes app the current app for each test and detaches it afterwards. The log is cleared after
// startApp because startApp itself logs setup and update, as a later test shows.
class WindowCallbacks : public ::testing::Test {
 protected:
  void SetUp() override {
    ofAppGlutWindow::startApp(&app);
    log.clear();
  }
  void TearDown() override { ofAppGlutWindow::startApp(nullptr); }

  // Declared before log and app, so this is built first. log comes before app because app is built
  // with a reference to it, and members are built in declaration order.
  ofAppGlutWindow window;  // resets the shared window state
  CallLog log;
  RecordingApp app{log};
};

// special picks the special-key callbacks over the byte ones, press picks press over release, and
// expected is the key code the app and the listeners must get.
struct KeyCase {
  const char* name;
  bool special;
  bool press;
  int glutKey;
  int expected;
};

class KeyCodes : public WindowCallbacks, public ::testing::WithParamInterface<KeyCase> {};

// Byte keys arrive as their unsigned value, so 0xE9 gives 233. Special keys arrive as their GLUT
// code plus 256: GLUT_KEY_F1, which is 1, gives 257. The app always hears a key before the event
// listeners.
TEST_P(KeyCodes, ReachTheAppFirstThenTheEventWithTheSameCode) {
  const KeyCase& c = GetParam();
  // EventRecorder writes the listeners' lines into the same log, so one vector shows the order of
  // app and events.
  EventRecorder events(log);
  if (c.special) {
    (c.press ? ofAppGlutWindow::special_key_cb : ofAppGlutWindow::special_key_up_cb)(c.glutKey, 3,
                                                                                     4);
  } else {
    (c.press ? ofAppGlutWindow::keyboard_cb : ofAppGlutWindow::keyboard_up_cb)(
        static_cast<unsigned char>(c.glutKey), 3, 4);
  }
  const std::string what = c.press ? "keyPressed " : "keyReleased ";
  EXPECT_EQ(log.lines, (std::vector<std::string>{"app " + what + std::to_string(c.expected),
                                                 "event " + what + std::to_string(c.expected)}));
  EXPECT_EQ(app.mouseX, 0);  // keys leave the pointer alone
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    ::testing::Values(
        KeyCase{"LetterA", false, true, 'a', 97}, KeyCase{"CapitalF", false, true, 'F', 70},
        KeyCase{"HighByteStaysUnsigned", false, true, 0xE9, 233},
        KeyCase{"ZeroByte", false, true, 0, 0}, KeyCase{"ReleaseOfLetter", false, false, 'p', 112},
        KeyCase{"F1", true, true, GLUT_KEY_F1, 257}, KeyCase{"F12", true, true, GLUT_KEY_F12, 268},
        KeyCase{"LeftArrow", true, true, GLUT_KEY_LEFT, 356},
        KeyCase{"DownArrow", true, true, GLUT_KEY_DOWN, 359},
        KeyCase{"Insert", true, true, GLUT_KEY_INSERT, 364},
        KeyCase{"ShiftLeftPassedOnByTheSameRule", true, true, GLUT_KEY_SHIFT_L,
                GLUT_KEY_SHIFT_L + 256},
        KeyCase{"ReleaseOfUpArrow", true, false, GLUT_KEY_UP, 357}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A height of 0 is passed on unchanged.
TEST_F(WindowCallbacks, ResizeReachesTheAppThenTheEvent) {
  EventRecorder events(log);
  ofAppGlutWindow::resize_cb(640, 0);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"app windowResized 640 0", "event windowResized 640 0"}));
}

// Before the first frame, button, drag and move callbacks are all dropped: nothing is logged and
// the app's pointer stays at (0, 0).
TEST_F(WindowCallbacks, MouseIsIgnoredUntilTheFirstFrame) {
  EventRecorder events(log);
  ofAppGlutWindow::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 6);
  ofAppGlutWindow::mouse_cb(GLUT_LEFT_BUTTON, GLUT_UP, 5, 6);
  ofAppGlutWindow::motion_cb(7, 8);
  ofAppGlutWindow::passive_motion_cb(9, 10);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(app.mouseX, 0);
  EXPECT_EQ(app.mouseY, 0);
}

// The fixture has already started the app once and cleared the log. Starting again logs setup and
// one update on the app before their events, and the frame count stays 0.
TEST_F(WindowCallbacks, StartRunsSetupAndOneUpdateBeforeTheirEvents) {
  EventRecorder events(log);
  ofAppGlutWindow::startApp(&app);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"app setup", "app update", "event setup", "event update"}));
  EXPECT_EQ(window.getFrameNum(), 0);
}

// Each case starts from a new window in window mode. setFullscreen sets the mode, toggle flips it,
// and getWindowMode shows the change with no frame in between.
TEST(WindowModes, RequestsChangeTheModeAtOnce) {
  struct Case {
    int from;
    const char* request;
    int expected;
  } cases[] = {
      {OF_SCREEN_WINDOW, "full", OF_SCREEN_FULLSCREEN},
      {OF_SCREEN_WINDOW, "toggle", OF_SCREEN_FULLSCREEN},
      {OF_SCREEN_WINDOW, "window", OF_SCREEN_WINDOW},
      {OF_SCREEN_FULLSCREEN, "window", OF_SCREEN_WINDOW},
      {OF_SCREEN_FULLSCREEN, "toggle", OF_SCREEN_WINDOW},
      {OF_SCREEN_FULLSCREEN, "full", OF_SCREEN_FULLSCREEN},
  };
  for (const Case& c : cases) {
    ofAppGlutWindow window;
    if (c.from == OF_SCREEN_FULLSCREEN) window.setFullscreen(true);
    const std::string r = c.request;
    if (r == "full") window.setFullscreen(true);
    if (r == "window") window.setFullscreen(false);
    if (r == "toggle") window.toggleFullscreen();
    EXPECT_EQ(window.getWindowMode(), c.expected) << "from " << c.from << " request " << r;
  }
  ofAppGlutWindow window;
  window.toggleFullscreen();
  window.toggleFullscreen();
  EXPECT_EQ(window.getWindowMode(), OF_SCREEN_WINDOW);
}

// Until a frame runs, getFrameRate reports the target: 0 before any is set. A rate of 0 switches
// pacing off but keeps the last target of 300 reported.
TEST(FrameRateTarget, IsReportedUntilTheFirstFrameAndKeptWhenPacingIsSwitchedOff) {
  ofAppGlutWindow window;
  EXPECT_EQ(window.getFrameRate(), 0.0f);
  window.setFrameRate(300);
  EXPECT_EQ(window.getFrameRate(), 300.0f);
  window.setFrameRate(0);
  EXPECT_EQ(window.getFrameRate(), 300.0f);
  window.setFrameRate(100);
  EXPECT_EQ(window.getFrameRate(), 100.0f);
}

// A window whose main loop is a script: it starts the app as the real one
// does, then plays the given keys.
class ScriptedWindow : public ofAppBaseWindow {
 public:
  // Takes the place of the GLUT main loop. It starts the app, then feeds q and Esc through the
  // keyboard callback. Esc should end the process with status 0 inside the callback, so reaching
  // _Exit(3) marks a failure.
  void runAppViaInfiniteLoop(ofBaseApp* appPtr) override {
    ofAppGlutWindow::startApp(appPtr);
    ofAppGlutWindow::keyboard_cb('q', 0, 0);
    ofAppGlutWindow::keyboard_cb(27, 0, 0);  // Esc: must not come back
    std::_Exit(3);
  }
};

// Runs a whole program in a child: ofRunApp with the app (or none), the
// scripted window pressing q then Esc. Returns what the child logged and
// its exit status.
std::pair<std::vector<std::string>, int> runChild(bool withApp) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  // Flushes stdio before fork, so output still buffered is not written twice, once by each
  // process.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Statics made before ofRunApp are destroyed after its exit sequence.
    static CallLog log;
    // The log writes its lines down the pipe, so the parent gets them even though the child ends
    // without returning.
    log.fd = fds[1];
    // Its destructor logs last, which shows that statics are destroyed after the app's own
    // destructor.
    struct Witness {
      ~Witness() { log.add("static destroyed"); }
    };
    static Witness witness;
    static EventRecorder events(log);
    static ofAppGlutWindow resetState;
    static ScriptedWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
    ofRunApp(withApp ? new RecordingApp(log) : nullptr);
    // Reached only if ofRunApp returns, which the tests see as status 4.
    std::_Exit(4);
  }
  // The parent closes its write end, so read returns end of file once the child has exited.
  close(fds[1]);
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // A child that did not exit normally, such as one killed by a signal, reports -1.
  return {lines, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// With an app, each key reaches the app first and then the listeners. Esc runs exit in the same
// order, then the app is deleted, the statics are destroyed, and the status is 0.
TEST(ExitSequence, EscReachesAppAndListenersThenExitsZeroInOrder) {
  auto [lines, status] = runChild(true);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"app setup", "app update", "event setup", "event update",
                                      "app keyPressed 113", "event keyPressed 113",
                                      "app keyPressed 27", "event keyPressed 27", "app exit",
                                      "event exit", "app destructor", "static destroyed"}));
}

// Without an app only the listeners log, and there is no app destructor line.
TEST(ExitSequence, WithoutAnAppOnlyTheEventsRun) {
  auto [lines, status] = runChild(false);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"event setup", "event update", "event keyPressed 113",
                                      "event keyPressed 27", "event exit", "static destroyed"}));
}

}  // namespace
