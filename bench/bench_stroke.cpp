// Thick strokes, whole frames in a real window: an N-vertex ofPolyline
// (default 10,000) rebuilt every frame (stroke_scene.h) and drawn 8 px wide
// with round joins ("stroke"), or the same polyline drawn 1 px wide, which
// is a GL line strip ("strip"). The peer peers/glut_line_strip.cpp draws the
// same vertices as a line strip from a plain GLUT program.
// Usage: bench_stroke stroke|strip [N] [seconds=5]
// Prints the frame meter's RESULT line.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame_meter.h"
#include "ofMain.h"
#include "stroke_scene.h"

namespace {

class StrokeApp : public ofBaseApp {
 public:
  StrokeApp(bool thick, int n, double secs)
      : thick_(thick),
        n_(n),
        meter_(std::string(thick ? "ours_stroke8_" : "ours_strip_") + std::to_string(n), secs) {}
  void setup() override {
    ofBackground(0, 0, 0);
    ofSetLineWidth(thick_ ? 8 : 1);
    ofSetLineJoin(OF_LINE_JOIN_ROUND);
  }
  void draw() override {
    stroke_scene::make(n_, frame_++, xy_);
    line_.clear();
    for (int i = 0; i < n_; i++) line_.addVertex(xy_[2 * i], xy_[2 * i + 1]);
    line_.draw();
    if (meter_.frame()) std::exit(0);
  }

 private:
  bool thick_;
  int n_;
  long frame_ = 0;
  std::vector<float> xy_;
  ofPolyline line_;
  FrameMeter meter_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool thick = argc < 2 || std::strcmp(argv[1], "strip") != 0;
  const int n = argc > 2 ? std::atoi(argv[2]) : 10000;
  const double secs = argc > 3 ? std::atof(argv[3]) : 5;
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(0);
  ofSetVerticalSync(false);
  ofRunApp(new StrokeApp(thick, n, secs));
  return 0;
}
