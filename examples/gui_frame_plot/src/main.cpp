// Dear ImGui for anything a panel of parameters does not cover: a window with a plot of the
// last 120 frame times, a slider for how much work each frame does, and a button. Any
// ImGui:: call works between ofGuiBegin() and ofGuiEnd() in draw(); the GUI is drawn at the
// end of the frame, over the sketch.
#include <imgui.h>

#include <cmath>

#include "ofMain.h"

class FramePlotApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(ofColor(240, 236, 226)); }

  void update() override {
    const float now = ofGetElapsedTimef();
    frameMs[next] = last > 0 ? (now - last) * 1000.0f : 0;
    next = (next + 1) % kSamples;
    last = now;
  }

  void draw() override {
    // The sketch behind the GUI: a grid of dots, as many as the slider asks for.
    const int side = static_cast<int>(std::sqrt(static_cast<float>(dots)));
    ofSetColor(ofColor(40, 90, 150));
    for (int i = 0; i < dots; i++) {
      const float x = 380 + (i % side) * 600.0f / side;
      const float y = 60 + (i / side) * 660.0f / side;
      ofCircle(x, y, 3 + 2 * std::sin(i * 0.37f + phase));
    }

    if (ofGuiBegin()) {
      ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
      ImGui::Begin("Frame time", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
      float sum = 0;
      for (float ms : frameMs) sum += ms;
      ImGui::Text("%.1f frames a second, %.2f ms a frame", ofGetFrameRate(), sum / kSamples);
      ImGui::PlotLines("##frames", frameMs, kSamples, next, "ms per frame", 0.0f, 40.0f,
                       ImVec2(320, 90));
      ImGui::SliderInt("dots", &dots, 100, 20000);
      if (ImGui::Button("Shift the dots")) phase += 1.0f;
      ImGui::End();
    }
    ofGuiEnd();
  }

 private:
  static constexpr int kSamples = 120;
  float frameMs[kSamples] = {};
  int next = 0;
  float last = 0;
  int dots = 2500;
  float phase = 0;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new FramePlotApp());
}
