// The GUI in a real window, pass by pass through the window's own callbacks:
// where the panel opens, input the GUI takes or passes on (a press and release
// between two frames included), hiding, recordings without it, GL state.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gl_fixture.h"
#include "xdriver.h"

// Last: X11 defines names gtest uses.
#include <GL/glx.h>

namespace {

// A blue background, the parameter panel, and an ImGui window with a checkbox
// and a text field whose rectangles it notes; counts what reaches the sketch.
class GuiApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(0, 0, 255); }
  void draw() override {
    ofSetColor(ofColor(255, 0, 0));
    ofRect(900, 700, 20, 20);
    ofDrawGui(panel);
    if (ofGuiBegin()) {
      ImGui::SetNextWindowPos(ImVec2(500, 300), ImGuiCond_Always);
      ImGui::Begin("probe");
      ImGui::Checkbox("flag", &flag);
      checkbox = ImGui::GetItemRectMin();
      checkboxMax = ImGui::GetItemRectMax();
      ImGui::InputText("text", text, sizeof(text));
      field = ImGui::GetItemRectMin();
      ImGui::End();
    }
    ofGuiEnd();
  }
  void mousePressed(int, int, int) override { presses++; }
  void mouseReleased(int, int, int) override { releases++; }
  void mouseMoved(int, int) override { moves++; }
  void keyPressed(int) override { keys++; }

  ofParameter<float> size{"size", 5, 0, 10};
  ofParameterGroup panel{"panel"};
  bool flag = false;
  char text[32] = "";
  ImVec2 checkbox, checkboxMax, field;
  int presses = 0, releases = 0, moves = 0, keys = 0;
};

// What the window shows on the X screen after the swap.
Rgba frontPixel(int x, int y) {
  static xd::Display display;
  glFinish();
  const xd::Image img = display.grabWindow(glXGetCurrentDrawable());
  const xd::Rgb p = img.at(x, y);
  return Rgba{p.r, p.g, p.b, 255};
}

const Rgba kBlue{0, 0, 255, 255};

class Gui : public ::testing::Test {
 protected:
  void SetUp() override {
    attachGlutWindow();
    pumpEvents();  // mapped, so its front buffer can be read
    if (app.panel.size() == 0) app.panel.add(app.size);
    ofSetGuiVisible(true);
    ofSetGuiRecorded(false);
    ofAppGlutWindow::startApp(&app);
    pass();
    pass();
  }
  void TearDown() override {
    // Leave the pointer and buttons where nothing is, for the next test.
    ofAppGlutWindow::passive_motion_cb(1000, 10);
    pass();
    ofAppGlutWindow::startApp(nullptr);
  }
  void pass() {
    ofAppGlutWindow::idle_cb();
    ofAppGlutWindow::display();
  }
  void clickAt(int x, int y) {
    ofAppGlutWindow::passive_motion_cb(x, y);
    pass();  // the GUI learns the pointer is over it
    ofAppGlutWindow::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    ofAppGlutWindow::mouse_cb(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    pass();
    pass();
  }
  GuiApp app;
};

TEST_F(Gui, ThePanelOpensTenPixelsInAndIsDrawnOverTheSketch) {
  ImGuiWindow* w = ImGui::FindWindowByName("panel");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Pos.x, 10);
  EXPECT_EQ(w->Pos.y, 10);
  EXPECT_FALSE(frontPixel(20, 20) == kBlue);                // the panel's title bar
  EXPECT_EQ(frontPixel(5, 5), kBlue);                       // outside it
  EXPECT_EQ(frontPixel(910, 710), (Rgba{255, 0, 0, 255}));  // the sketch, untouched
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Gui, APressAndReleaseBetweenTwoFramesReachTheGuiAndNotTheSketch) {
  const int x = static_cast<int>((app.checkbox.x + app.checkboxMax.x) / 2);
  const int y = static_cast<int>((app.checkbox.y + app.checkboxMax.y) / 2);
  clickAt(x, y);
  EXPECT_TRUE(app.flag);
  EXPECT_EQ(app.presses, 0);
  EXPECT_EQ(app.releases, 0);
  // The first move onto the GUI reaches the sketch (ImGui tells what it wants a frame
  // later); moves while over it do not.
  const int moves = app.moves;
  ofAppGlutWindow::passive_motion_cb(x + 1, y);
  EXPECT_EQ(app.moves, moves);
  clickAt(x, y);
  EXPECT_FALSE(app.flag);

  // Away from the GUI everything passes through.
  clickAt(700, 650);
  EXPECT_EQ(app.presses, 1);
  EXPECT_EQ(app.releases, 1);
}

TEST_F(Gui, KeysGoToAnActiveTextFieldOnly) {
  ofAppGlutWindow::keyboard_cb('a', 0, 0);
  ofAppGlutWindow::keyboard_up_cb('a', 0, 0);
  pass();
  EXPECT_EQ(app.keys, 1);
  EXPECT_STREQ(app.text, "");

  clickAt(static_cast<int>(app.field.x) + 20, static_cast<int>(app.field.y) + 5);
  for (unsigned char c : {'h', 'i'}) {
    ofAppGlutWindow::keyboard_cb(c, 0, 0);
    ofAppGlutWindow::keyboard_up_cb(c, 0, 0);
  }
  pass();
  pass();
  EXPECT_STREQ(app.text, "hi");
  EXPECT_EQ(app.keys, 1);
  clickAt(700, 650);  // deactivates the field
  ofAppGlutWindow::keyboard_cb('b', 0, 0);
  pass();
  EXPECT_EQ(app.keys, 2);
  EXPECT_STREQ(app.text, "hi");
}

TEST_F(Gui, HiddenItDrawsNothingAndTakesNothing) {
  ofSetGuiVisible(false);
  pass();
  EXPECT_EQ(frontPixel(20, 20), kBlue);
  const bool before = app.flag;
  clickAt(static_cast<int>(app.checkbox.x) + 5, static_cast<int>(app.checkbox.y) + 5);
  EXPECT_EQ(app.flag, before);
  EXPECT_EQ(app.presses, 1);
  ofSetGuiVisible(true);
  pass();
  EXPECT_FALSE(frontPixel(20, 20) == kBlue);
}

TEST_F(Gui, RecordingsLeaveTheGuiOutUnlessAskedAndStateIsPutBack) {
  char tmpl[] = "/tmp/gl-gui-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  for (bool recorded : {false, true}) {
    SCOPED_TRACE(recorded);
    ofSetGuiRecorded(recorded);
    const std::string pattern = dir + (recorded ? "/with-#.png" : "/without-#.png");
    ASSERT_TRUE(ofStartRecording(pattern, 60));
    pass();
    pass();
    ofStopRecording();
    EXPECT_FALSE(frontPixel(20, 20) == kBlue);  // on screen either way
    xd::Image pic;
    ASSERT_TRUE(xd::readPng(dir + (recorded ? "/with-1.png" : "/without-1.png"), pic));
    const xd::Rgb at = pic.at(20, 20);
    EXPECT_EQ(at == (xd::Rgb{0, 0, 255}), !recorded);
    EXPECT_EQ(pic.at(910, 710), (xd::Rgb{255, 0, 0}));
  }
  std::filesystem::remove_all(dir);

  // The renderer's colour arrays leave the current colour undefined: the style's is back.
  ofSetGuiRecorded(false);
  pass();
  float c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], 1);
  EXPECT_FLOAT_EQ(c[1], 0);
  EXPECT_FLOAT_EQ(c[2], 0);
  GLint texture = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  EXPECT_EQ(texture, 0);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
