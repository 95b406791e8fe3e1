// A generative drawing saved for a pen plotter and for print: lines that
// follow a noise field, rings along a spiral, a star with a hole, each group
// on a layer of its own. The first frame is written to vector_drawing.svg
// and vector_drawing.pdf in the current folder as well as drawn; the lines
// are ordered for the pen first (the pen-up travel saved is printed).
// Esc ends it.
#include <cmath>
#include <cstdio>
#include <vector>

#include "ofMain.h"

class VectorDrawingApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(245, 240, 228);
    // Lines from a grid of seeds, each stepping along the angle the noise gives there.
    for (int gy = 0; gy < 10; gy++) {
      for (int gx = 0; gx < 12; gx++) {
        ofPolyline line;
        float x = 70 + gx * 56.0f, y = 70 + gy * 48.0f;
        for (int step = 0; step < 40; step++) {
          line.addVertex(x, y);
          const float angle = ofNoise(x * 0.004f, y * 0.004f) * 4 * static_cast<float>(PI);
          x += 4 * std::cos(angle);
          y += 4 * std::sin(angle);
        }
        flow_.push_back(line);
      }
    }
    const ofPlotterTravel travel = ofOptimizeForPlotter(flow_, 0);
    std::printf("pen-up travel: %.0f px before ordering, %.0f px after\n", travel.before,
                travel.after);

    // A star with a round hole, filled and outlined in one path.
    for (int i = 0; i < 10; i++) {
      const float r = i % 2 == 0 ? 90.0f : 40.0f;
      const float a = static_cast<float>((-90 + 36 * i) * PI / 180);
      if (i == 0)
        star_.moveTo(630 + r * std::cos(a), 450 + r * std::sin(a));
      else
        star_.lineTo(630 + r * std::cos(a), 450 + r * std::sin(a));
    }
    star_.close();
    star_.circle(630, 450, 18);
    star_.setFillColor(ofColor(240, 180, 60));
    star_.setStrokeColor(ofColor(60, 40, 30));
    star_.setStrokeWidth(3);
  }

  void draw() override {
    const bool save = !saved_;
    if (save) {
      ofBeginSaveScreenAsSVG("vector_drawing.svg");
      ofBeginSaveScreenAsPDF("vector_drawing.pdf");
    }

    ofBeginVectorLayer("flow");
    ofSetColor(40, 70, 120);
    ofSetLineWidth(2);
    for (const ofPolyline& line : flow_) line.draw();
    ofEndVectorLayer();

    // Each ring filled, then outlined: the SVG keeps one element for both.
    ofBeginVectorLayer("rings");
    ofSetLineWidth(1);
    for (int i = 0; i < 24; i++) {
      const float a = i * 0.55f, r = 20 + i * 7.0f;
      const float x = 260 + r * std::cos(a), y = 300 + r * std::sin(a);
      ofFill();
      ofSetColor(220, 90 + i * 5, 80);
      ofCircle(x, y, 6 + i * 0.6f);
      ofNoFill();
      ofSetColor(60, 40, 30);
      ofCircle(x, y, 6 + i * 0.6f);
    }
    ofFill();
    ofEndVectorLayer();

    ofBeginVectorLayer("star");
    star_.draw();
    ofEndVectorLayer();

    ofBeginVectorLayer("frame");
    ofNoFill();
    ofSetColor(60, 40, 30);
    ofRect(20, 20, 760, 560);
    ofFill();
    ofEndVectorLayer();

    if (save) {
      ofEndSaveScreenAsPDF();
      ofEndSaveScreenAsSVG();
      saved_ = true;
    }
  }

 private:
  std::vector<ofPolyline> flow_;
  ofPath star_;
  bool saved_ = false;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new VectorDrawingApp());
}
