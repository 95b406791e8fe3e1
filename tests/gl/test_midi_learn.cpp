// MIDI learn on the panel, through the window's own passes: a click on a parameter's learn
// button, a knob turned on the loopback port, and the parameter is bound and follows it.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "gl_fixture.h"

namespace {

// Where the learn widget drew its button last, noted around the installed widget.
ImVec2 buttonMin, buttonMax;
ofGuiParameterWidget learnWidget = nullptr;
void notingWidget(ofAbstractParameter& p) {
  learnWidget(p);
  buttonMin = ImGui::GetItemRectMin();
  buttonMax = ImGui::GetItemRectMax();
}

class LearnApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(0, 0, 0); }
  void draw() override { ofDrawGui(panel); }
  ofParameter<float> cutoff{"cutoff", 100, 20, 2000};
  ofParameterGroup panel{"panel"};
};

void pass() {
  ofAppGlutWindow::idle_cb();
  ofAppGlutWindow::display();
}

TEST(MidiLearn, ClickLearnTurnAKnobAndTheParameterIsBound) {
  attachGlutWindow();
  pumpEvents();
  ofMidiIn in;  // the learn widget comes with the MIDI layer
  ofMidiOut knob;
  ASSERT_TRUE(in.openPort(ofMidiLoopback()));
  ASSERT_TRUE(knob.openPort(ofMidiLoopback()));
  learnWidget = ofGetGuiParameterWidget();
  ASSERT_NE(learnWidget, nullptr);
  ofSetGuiParameterWidget(&notingWidget);

  LearnApp app;
  app.panel.add(app.cutoff);
  ofAppGlutWindow::startApp(&app);
  pass();
  pass();
  ASSERT_GT(buttonMax.x, buttonMin.x);
  const int x = static_cast<int>((buttonMin.x + buttonMax.x) / 2);
  const int y = static_cast<int>((buttonMin.y + buttonMax.y) / 2);
  ofAppGlutWindow::passive_motion_cb(x, y);
  pass();
  ofAppGlutWindow::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  ofAppGlutWindow::mouse_cb(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
  pass();
  pass();
  EXPECT_TRUE(ofMidiIsLearning());

  knob.sendControlChange(5, 20, 127);
  pass();  // delivered after this frame's draw
  EXPECT_FALSE(ofMidiIsLearning());
  int channel = 0, cc = 0;
  ASSERT_TRUE(ofMidiGetBinding(app.cutoff, channel, cc));
  EXPECT_EQ(channel, 5);
  EXPECT_EQ(cc, 20);
  EXPECT_FLOAT_EQ(app.cutoff, 2000);
  knob.sendControlChange(5, 20, 0);
  pass();
  EXPECT_FLOAT_EQ(app.cutoff, 20);

  ofAppGlutWindow::passive_motion_cb(1000, 10);
  pass();
  ofAppGlutWindow::startApp(nullptr);
  ofSetGuiParameterWidget(learnWidget);
  ofMidiUnbind(app.cutoff);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
