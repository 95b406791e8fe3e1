// Saving a frame: a known picture drawn, saved, read back from the file with
// libpng and compared with the framebuffer; then the ways it can fail.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "gl_fixture.h"
#include "xdriver.h"

namespace {

// A saved PNG read back, its pixels as the fixture's framebuffer reads give them.
struct Picture : xd::Image {
  // The file's RGB gains alpha 255, so it compares directly with framebuffer reads, which are
  // opaque in these tests.
  Rgba at(int x, int y) const {
    const xd::Rgb p = xd::Image::at(x, y);
    return Rgba{p.r, p.g, p.b, 255};
  }
};

// A successful stat is enough to say the path exists, whether it is a file or a directory.
bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

class SaveScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/savescreen-XXXXXX";
    // mkdtemp fills in the X's of tmpl in place, so dir takes the created name.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    beginFrame();
    // Corners told apart by colour, so a flipped or mirrored file shows.
    ofSetColor(255, 0, 0);
    ofRect(10, 20, 30, 40);
    ofSetColor(0, 255, 0);
    // Green sits at the bottom right and blue along the top right, red is near the top left, and
    // the bottom left stays black, so each corner differs.
    ofRect(kWinW - 25, kWinH - 15, 20, 10);
    ofSetColor(0, 0, 255);
    ofRect(kWinW - 50, 0, 50, 5);
    ofSetColor(200, 100, 50);
    // Text gives irregular pixels for the full-frame comparison to catch.
    ofDrawBitmapString("saved", 100, 300);
    ofSetColor(255, 255, 255);
  }
  void TearDown() override {
    const std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }

  // Calls ofSaveScreen and returns what it logged.
  std::string saveLogging(const std::string& path, bool& result) {
    testing::internal::CaptureStdout();
    result = ofSaveScreen(path);
    // Flushed before the capture ends, so buffered log output lands in the returned string.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }

  std::string dir;
};

TEST_F(SaveScreen, FileHoldsTheDrawingAreaTopRowFirst) {
  const std::string path = dir + "/frame.png";
  bool ok = false;
  EXPECT_EQ(saveLogging(path, ok), "");
  ASSERT_TRUE(ok);

  Picture pic;
  ASSERT_TRUE(xd::readPng(path, pic));
  ASSERT_EQ(pic.w, kWinW);
  ASSERT_EQ(pic.h, kWinH);
  EXPECT_EQ(pic.at(10, 20), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pic.at(39, 59), (Rgba{255, 0, 0, 255}));
  // One pixel left of the red rect is background; with the checks below, this shows file row 0 is
  // the top of the drawing area, not mirrored.
  EXPECT_EQ(pic.at(9, 20), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pic.at(kWinW - 6, kWinH - 6), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pic.at(kWinW - 1, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pic.at(0, kWinH - 1), (Rgba{0, 0, 0, 255}));

  // Every pixel, text included, is what the framebuffer holds.
  const std::vector<Rgba> screen = readRect(0, 0, kWinW, kWinH);
  int differing = 0;
  for (int y = 0; y < kWinH; y++)
    for (int x = 0; x < kWinW; x++) differing += !(pic.at(x, y) == screen[y * kWinW + x]);
  EXPECT_EQ(differing, 0);
}

// As documented: called at the end of draw, it saves what the frame shows.
TEST_F(SaveScreen, AtTheEndOfDrawItSavesTheFrameBeingShown) {
  class Saver : public ofBaseApp {
   public:
    explicit Saver(std::string path) : path(std::move(path)) {}
    void draw() override {
      ofSetColor(255, 255, 0);
      ofRect(200, 100, 40, 30);
      saved = ofSaveScreen(path);
    }
    std::string path;
    bool saved = false;
  } app(dir + "/drawn.png");
  attachGlutWindow();
  ofBackground(10, 20, 30);
  ofAppGlutWindow::startApp(&app);
  // One display pass runs draw, which draws the yellow rect and then saves.
  ofAppGlutWindow::display();
  ofAppGlutWindow::startApp(nullptr);
  // Puts the background back to black for the tests that follow.
  ofBackground(0, 0, 0);

  ASSERT_TRUE(app.saved);
  Picture pic;
  ASSERT_TRUE(xd::readPng(app.path, pic));
  EXPECT_EQ(pic.at(200, 100), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(pic.at(239, 129), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(pic.at(199, 100), (Rgba{10, 20, 30, 255}));  // cleared to the background
  EXPECT_EQ(pic.at(0, 0), (Rgba{10, 20, 30, 255}));      // nothing of the earlier picture
}

TEST_F(SaveScreen, ReplacesAnExistingFileAndLeavesReadStateAsItWas) {
  const std::string path = dir + "/frame.png";
  // Non-PNG content already in the file; readPng succeeding afterwards shows the file was
  // replaced.
  std::ofstream(path) << "not a picture, and longer than nothing at all";
  // Non-default read state, checked after the save and then reset to 4 and GL_BACK.
  glPixelStorei(GL_PACK_ALIGNMENT, 8);
  glReadBuffer(GL_FRONT);

  ASSERT_TRUE(ofSaveScreen(path));
  Picture pic;
  ASSERT_TRUE(xd::readPng(path, pic));
  EXPECT_EQ(pic.at(10, 20), (Rgba{255, 0, 0, 255}));

  GLint alignment = 0, readBuffer = 0;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  EXPECT_EQ(alignment, 8);
  EXPECT_EQ(readBuffer, GL_FRONT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
}

TEST_F(SaveScreen, UnwritablePathsLogOneErrorAndReturnFalse) {
  struct Case {
    std::string path;
    std::string log;
  } cases[] = {
      {dir + "/missing/frame.png", "OF_ERROR: ofSaveScreen: cannot write " + dir +
                                       "/missing/frame.png: No such file or "
                                       "directory\n"},
      {dir, "OF_ERROR: ofSaveScreen: cannot write " + dir + ": Is a directory\n"},
      {"", "OF_ERROR: ofSaveScreen: cannot write : No such file or directory\n"},
  };
  for (const Case& c : cases) {
    bool ok = true;
    EXPECT_EQ(saveLogging(c.path, ok), c.log);
    EXPECT_FALSE(ok) << c.path;
  }
}

TEST_F(SaveScreen, AWriteThatFailsHalfwayLogsOneErrorAndLeavesNoFile) {
  // The file may not grow past a few bytes: the header goes out, the rest fails.
  rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // With a 100-byte limit and SIGXFSZ ignored, the oversized write fails with "File too large"
  // instead of killing the process.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string path = dir + "/frame.png";
  bool ok = true;
  const std::string log = saveLogging(path, ok);
  // The limit and handler are restored before any expectation, so a failure cannot leave them in
  // place.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(log, "OF_ERROR: ofSaveScreen: cannot write " + path + ": File too large\n");
  EXPECT_FALSE(exists(path));
}

TEST_F(SaveScreen, AnEmptyDrawingAreaLogsOneErrorAndWritesNothing) {
  struct Size {
    int w, h;
  };
  for (Size s : {Size{0, 0}, Size{300, 0}, Size{0, 200}}) {
    class Sized : public AttachedGlutWindow {
     public:
      explicit Sized(Size s) : s(s) {}
      // The reported size is what makes the drawing area empty: 0 x 0, 300 x 0 and 0 x 200 each
      // have no pixels.
      ofPoint getWindowSize() override { return ofPoint(s.w, s.h); }
      Size s;
    } window(s);
    ofSetupOpenGL(&window, s.w, s.h, OF_SCREEN_WINDOW);
    const std::string path = dir + "/empty.png";
    bool ok = true;
    EXPECT_EQ(saveLogging(path, ok),
              "OF_ERROR: ofSaveScreen: nothing to save, the drawing area is " +
                  std::to_string(s.w) + " x " + std::to_string(s.h) + "\n");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(exists(path));
    // Reattaches the fixture's window, so the next size and the following tests start from it.
    attachGlutWindow();
  }
}

}  // namespace
