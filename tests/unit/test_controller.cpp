// The controller's keys and states, against a window that records what it
// is asked and never opens.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "ofMain.h"
#include "testApp.h"

namespace {

// Only the size and the fullscreen calls are overridden; each setFullscreen call is appended in
// order, so tests can check both the count and the values.
class RecordingWindow : public ofAppBaseWindow {
 public:
  // This matches the 1024 by 768 passed to ofSetupOpenGL, whose centre is 512, 384.
  ofPoint getWindowSize() override { return ofPoint(1024, 768); }
  void setFullscreen(bool fullscreen) override { fullscreenRequests.push_back(fullscreen); }

  std::vector<bool> fullscreenRequests;
};

// Outlives every test: the runner keeps pointing at it afterwards.
RecordingWindow recWindow;

// The window is shared by every test, so SetUp clears its recorded requests first, then registers
// it and runs setup on this test's own app.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recWindow.fullscreenRequests.clear();
    ofSetupOpenGL(&recWindow, 1024, 768, OF_SCREEN_WINDOW);
    app.setup();
  }

  // The head is segment 0; its position is read back after updates.
  ofxPoint2f head() const { return app.tentacle->getSegment(0).getPosition(); }

  testApp app;
};

TEST_F(ControllerTest, SetupShowsHelpRunsAndAnchorsTheTentacleAtTheWindowCentre) {
  EXPECT_FALSE(app.bFullscreen);
  EXPECT_FALSE(app.paused);
  EXPECT_TRUE(app.showSplash);
  ASSERT_NE(app.tentacle, nullptr);
  ASSERT_EQ(app.tentacle->getNumSegments(), 40);
  EXPECT_EQ(app.tentacle->getSegment(0).getLength(), 10.0f);
  EXPECT_EQ(app.tentacle->getPosition().x, 512.0f);
  EXPECT_EQ(app.tentacle->getPosition().y, 384.0f);
  // Only the anchor moved: the chain waits for the first update.
  EXPECT_EQ(head().x, 0.0f);
  EXPECT_EQ(head().y, 0.0f);
}

// One row of the key table: the splash state set before a single press, then the splash, pause and
// fullscreen states expected after it.
struct KeyCase {
  const char* name;
  bool splashBefore;
  int key;
  bool splashAfter;
  bool pausedAfter;
  bool fullscreenAfter;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ControllerKeys : public ControllerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ControllerKeys, ChangeOnlyTheirOwnState) {
  const KeyCase& c = GetParam();
  app.showSplash = c.splashBefore;
  app.keyPressed(c.key);
  EXPECT_EQ(app.showSplash, c.splashAfter);
  EXPECT_EQ(app.paused, c.pausedAfter);
  EXPECT_EQ(app.bFullscreen, c.fullscreenAfter);
  // A case ending in fullscreen must have sent exactly one request, true; every other key must
  // have sent none.
  std::vector<bool> wantRequests;
  if (c.fullscreenAfter) wantRequests.push_back(true);
  EXPECT_EQ(recWindow.fullscreenRequests, wantRequests);
}

// The name lambda gives each instance its KeyCase name as the test suffix, so those names must
// stay unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerKeys,
    ::testing::Values(KeyCase{"LetterHides", true, 'a', false, false, false},
                      KeyCase{"ArrowOnlyHides", true, 356, false, false, false},
                      KeyCase{"EscOnlyHides", true, 27, false, false, false},
                      KeyCase{"HidesEvenWhenHidden", false, 'x', false, false, false},
                      KeyCase{"UpperHShows", false, 'H', true, false, false},
                      KeyCase{"LowerHShows", false, 'h', true, false, false},
                      KeyCase{"HWhileShownKeepsShown", true, 'H', true, false, false},
                      KeyCase{"UpperPPauses", true, 'P', false, true, false},
                      KeyCase{"LowerPPauses", false, 'p', false, true, false},
                      KeyCase{"UpperFRequestsFullscreen", true, 'F', false, false, true},
                      KeyCase{"LowerFRequestsFullscreen", false, 'f', false, false, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Three presses must leave fullscreen on and pass on three requests in order: true, false, true.
TEST_F(ControllerTest, FTogglesFullscreenAndPassesEachRequestOn) {
  app.keyPressed('F');
  app.keyPressed('f');
  app.keyPressed('F');
  EXPECT_TRUE(app.bFullscreen);
  EXPECT_EQ(recWindow.fullscreenRequests, (std::vector<bool>{true, false, true}));
}

// One update with the mouse at 100, 50 is enough to bring the head there.
TEST_F(ControllerTest, PauseFreezesTheTentacleAndResumingCatchesUp) {
  app.mouseX = 100;
  app.mouseY = 50;
  app.update();
  EXPECT_EQ(head().x, 100.0f);
  EXPECT_EQ(head().y, 50.0f);

  app.keyPressed('p');
  ASSERT_TRUE(app.paused);
  app.mouseX = 300;
  app.mouseY = 200;
  // Two updates while paused must leave both the head and the anchor at 100, 50.
  app.update();
  app.update();
  EXPECT_EQ(head().x, 100.0f);
  EXPECT_EQ(head().y, 50.0f);
  EXPECT_EQ(app.tentacle->getPosition().x, 100.0f);  // anchor frozen too

  app.keyPressed('P');
  ASSERT_FALSE(app.paused);
  // A single update after resuming must bring the head all the way to the new mouse position.
  app.update();
  EXPECT_EQ(head().x, 300.0f);
  EXPECT_EQ(head().y, 200.0f);
}

// An app that was never set up has a null tentacle, and destroying it at the end of this scope
// must cope with that.
TEST(ControllerLifetime, DeletingWithoutSetupIsSafe) {
  std::unique_ptr<testApp> app(new testApp());
  EXPECT_EQ(app->tentacle, nullptr);
}

}  // namespace
