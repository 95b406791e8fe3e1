// A sketch with a parameter panel for the GUI's end-to-end test: it reports on
// standard output each value the panel sets, what ImGui wants, and every input
// event that reaches the sketch.

#include <imgui.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "ofMain.h"

namespace {
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
}  // namespace

class GuiApp : public ofBaseApp {
 public:
  // With a settings path the panel has Save and Load, and keeps its layout beside it.
  explicit GuiApp(std::string settings) : settings_(std::move(settings)) {}
  void setup() override {
    ofBackground(0, 0, 0);
    panel.add(radius, name);
    radiusListener = radius.addListener([](const float& v) { say("radius %.1f", v); });
    nameListener = name.addListener([](const std::string& v) { say("name %s", v.c_str()); });
  }
  void draw() override {
    ofSetColor(ofColor(255));
    ofCircle(700, 400, radius);  // the panel's value, in this frame's drawing
    if (settings_.empty()) {
      ofDrawGui(panel);
    } else {
      ofDrawGui(panel, settings_);
    }
    const ImGuiIO& io = ImGui::GetIO();
    if (io.WantCaptureMouse != wantsMouse) say("wants mouse %d", wantsMouse = io.WantCaptureMouse);
    if (io.WantCaptureKeyboard != wantsKeys)
      say("wants keyboard %d", wantsKeys = io.WantCaptureKeyboard);
    if (!drawn) say("first frame"), drawn = true;
  }
  void keyPressed(int key) override { say("keyPressed %d", key); }
  void mousePressed(int x, int y, int b) override { say("mousePressed %d %d %d", x, y, b); }
  void mouseDragged(int x, int y, int b) override { say("mouseDragged %d %d %d", x, y, b); }
  void mouseReleased(int x, int y, int b) override { say("mouseReleased %d %d %d", x, y, b); }

 private:
  ofParameter<float> radius{"radius", 0, 0, 100};
  ofParameter<std::string> name{"name", "abc"};
  ofParameterGroup panel{"panel"};
  ofEventListener radiusListener, nameListener;
  std::string settings_;
  bool wantsMouse = false, wantsKeys = false, drawn = false;
};

int main(int argc, char** argv) {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new GuiApp(argc > 1 ? argv[1] : ""));
}
