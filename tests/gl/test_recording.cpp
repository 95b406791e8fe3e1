// Recording in a real window, pass by pass with an injected clock and sleep:
// the clock steps, pacing stops sleeping, the frames land in order and
// upright, and no GL state is left behind.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gl_fixture.h"
#include "ofPlatform.h"
#include "xdriver.h"

namespace {

uint32_t fakeNow = 0;
uint32_t fakeClock() { return fakeNow; }
std::vector<int> sleeps;
void fakeSleep(int ms) { sleeps.push_back(ms); }

// A red square in the top-left corner on a blue background.
class Square : public ofBaseApp {
 public:
  void setup() override { ofBackground(0, 0, 255); }
  void draw() override {
    ofSetColor(255, 0, 0);
    ofRect(0, 0, 40, 40);
  }
};

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    attachGlutWindow();
    fakeNow = 1000;
    sleeps.clear();
    ofPlatformSetClock(fakeClock);
    ofPlatformSetSleep(fakeSleep);
    ofResetElapsedTimeCounter();
    ofAppGlutWindow::startApp(&app);
    char tmpl[] = "/tmp/gl-recording-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override {
    ofStopRecording();
    ofAppGlutWindow::startApp(nullptr);
    ofPlatformSetClock(nullptr);
    ofPlatformSetSleep(nullptr);
    ofResetElapsedTimeCounter();
    std::filesystem::remove_all(dir);
  }
  // One pass of the loop: idle (pacing, update), then display.
  void pass() {
    fakeNow += 5;
    ofAppGlutWindow::idle_cb();
    ofAppGlutWindow::display();
  }

  Square app;
  std::string dir;
};

TEST_F(Recording, TheClockStepsAndPacingWaitsNoMore) {
  ofSetFrameRate(30);
  pass();
  ASSERT_TRUE(ofStartRecording(dir + "/####.png", 30));
  const int start = ofGetElapsedTimeMillis();
  sleeps.clear();
  for (int n = 0; n < 6; n++) pass();
  EXPECT_TRUE(sleeps.empty()) << "slept " << sleeps.size() << " times while recording";
  EXPECT_EQ(ofGetElapsedTimeMillis() - start, 200);  // six frames of 1/30 s
  EXPECT_EQ(ofGetFrameRate(), 30.0f);
  ofStopRecording();
  EXPECT_FALSE(ofIsRecording());
  pass();  // the last recorded frame's 1/30 s counts as a long pass: no sleep yet
  pass();
  EXPECT_FALSE(sleeps.empty()) << "pacing did not come back after the recording";
  for (int n = 0; n < 6; n++) {
    EXPECT_TRUE(std::filesystem::exists(dir + "/000" + std::to_string(n) + ".png")) << n;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/0006.png"));
}

// Without a rate, the one ofSetFrameRate asked for; 60 when it asked for none; and a
// relative path lands in the data folder.
TEST_F(Recording, WithoutARateItTakesTheFrameRateSet) {
  struct Case {
    int set;
    int stepMs;  // of the recording's clock over 3 frames
  };
  for (const Case c : {Case{25, 120}, Case{0, 50}}) {
    ofSetFrameRate(c.set);
    pass();
    ofSetDataPathRoot(dir);
    ASSERT_TRUE(ofStartRecording("rate" + std::to_string(c.set) + "/##.png")) << c.set;
    ofSetDataPathRoot("");
    const int start = ofGetElapsedTimeMillis();
    for (int n = 0; n < 3; n++) pass();
    EXPECT_EQ(ofGetElapsedTimeMillis() - start, c.stepMs) << "rate set: " << c.set;
    ofStopRecording();
    EXPECT_TRUE(std::filesystem::exists(dir + "/rate" + std::to_string(c.set) + "/02.png"));
  }
}

TEST_F(Recording, FramesAreUprightAndNoStateIsLeftBehind) {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_FRONT);
  ASSERT_TRUE(ofStartRecording(dir + "/f##.png", 60));
  for (int n = 0; n < 3; n++) pass();
  ofStopRecording();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  GLint alignment = 0, readBuffer = 0, packBuffer = -1;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
  EXPECT_EQ(alignment, 1);
  EXPECT_EQ(readBuffer, GL_FRONT);
  EXPECT_EQ(packBuffer, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);

  xd::Image pic;
  ASSERT_TRUE(xd::readPng(dir + "/f02.png", pic));
  EXPECT_EQ(pic.w, ofGetWidth());
  EXPECT_EQ(pic.h, ofGetHeight());
  EXPECT_EQ(pic.at(5, 5), (xd::Rgb{255, 0, 0}));  // the square, top-left
  EXPECT_EQ(pic.at(5, pic.h - 5), (xd::Rgb{0, 0, 255}));
  EXPECT_EQ(pic.at(pic.w - 5, 5), (xd::Rgb{0, 0, 255}));
}

TEST_F(Recording, BadPlacesAndFormsAreRefusedWithOneLine) {
  std::FILE* file = std::fopen((dir + "/file").c_str(), "w");  // a file where a folder should be
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  struct Case {
    std::string path, says;
    const char* pathEnv;  // PATH meanwhile, or null to keep it
  };
  const Case cases[] = {
      {dir + "/x.mp4", "install Debian's package ffmpeg", "/nonexistent"},
      {dir + "/file/sub/x.mkv", "cannot write", nullptr},
      {dir + "/file/####.png", "cannot write", nullptr},
      {dir + "/x.avi", "give a path ending .mp4, .mkv or .webm", nullptr},
      {dir + "/a##b##.png", "one run of #", nullptr},
      {dir + "/####.jpg", "one run of #", nullptr},
  };
  const std::string path = std::getenv("PATH");
  for (const Case& c : cases) {
    if (c.pathEnv) setenv("PATH", c.pathEnv, 1);
    testing::internal::CaptureStdout();
    const bool started = ofStartRecording(c.path, 30);
    const std::string said = testing::internal::GetCapturedStdout();
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(started) << c.path;
    EXPECT_FALSE(ofIsRecording()) << c.path;
    EXPECT_EQ(said.find("OF_ERROR: ofStartRecording"), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "more than one line: " << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
  pass();  // nothing left half-started
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.mp4"));
}

TEST_F(Recording, OutOfOrderCallsSayWhatToDo) {
  ASSERT_TRUE(ofStartRecording(dir + "/a.mkv", 30));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ofStartRecording(dir + "/b.mkv", 30));
  EXPECT_FALSE(ofStartRecording(dir + "/c.mkv", 0));
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("OF_ERROR: ofStartRecording: already recording"), std::string::npos) << said;
  EXPECT_TRUE(ofIsRecording());
  ofStopRecording();
  ofStopRecording();  // a second stop does nothing
  EXPECT_FALSE(ofIsRecording());
}

}  // namespace
