// Whole-frame benchmark: runs a scene on the real frame in a real window
// and prints a RESULT line in the peer programs' format. Usage:
//   bench_frame [--scene demo|clear] [--rate FPS] [--secs S] [--segments N]
//               [--help-box on|off]
// --rate 0 (the default) runs unpaced; --rate 300 paces as the demo does.
// The demo scene is the demo's own controller with its pointer target moved
// along the peers' loop around the window's centre. Heap allocations are
// counted over the first 1,000 measured frames (the run lasts at least that).

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "alloc_counter.h"
#include "frame_meter.h"
#include "ofMain.h"
#include "tentacle.h"
#include "testApp.h"

namespace {

// Measures frames from inside draw, so no event listener (whose
// notification copies the listener list) adds allocations of its own.
class Measure {
 public:
  Measure(std::string name, double secs, std::string extra)
      : meter_(std::move(name), secs), extra_(std::move(extra)) {}

  void frame() {
    // Counted from the end of one draw to the end of the draw kCountFrames
    // frames later: whole frames, swap and loop included.
    if (meter_.measuring() && countedFrames_ <= kCountFrames) {
      if (countedFrames_ == 0) allocsAtStart_ = allocationCount.load();
      if (countedFrames_++ == kCountFrames) {
        const double perFrame =
            static_cast<double>(allocationCount.load() - allocsAtStart_) / kCountFrames;
        extra_ += " allocs_per_frame=" + std::to_string(perFrame);
      }
    }
    if (meter_.frame(extra_, countedFrames_ > kCountFrames)) std::exit(0);
  }

 private:
  static constexpr int kCountFrames = 1000;
  FrameMeter meter_;
  std::string extra_;
  int countedFrames_ = 0;
  std::size_t allocsAtStart_ = 0;
};

Measure* measure = nullptr;

// The controller, fed a moving pointer instead of the real one.
class TouredApp : public testApp {
 public:
  TouredApp(int segments, bool helpBox) : segments_(segments), helpBox_(helpBox) {}
  void setup() override {
    testApp::setup();
    showSplash = helpBox_;
    if (segments_ != 40) {
      delete tentacle;
      tentacle = new Tentacle(segments_ * 10.0f, segments_);
    }
  }
  void update() override {
    angle_ += 0.02f;
    mouseX = static_cast<int>(512 + 250.0f * std::cos(angle_));
    mouseY = static_cast<int>(384 + 250.0f * std::sin(angle_ * 1.3f) * 0.8f);
    testApp::update();
  }
  void draw() override {
    testApp::draw();
    measure->frame();
  }

 private:
  int segments_;
  bool helpBox_;
  float angle_ = 0;
};

// Clear and swap only: the cost of the loop itself.
class FloorApp : public ofBaseApp {
  void draw() override { measure->frame(); }
};

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "demo";
  int rate = 0, segments = 40;
  bool helpBox = true;
  double secs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--scene")) scene = argv[i + 1];
    else if (!std::strcmp(argv[i], "--rate")) rate = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--secs")) secs = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--segments")) segments = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--help-box")) helpBox = std::strcmp(argv[i + 1], "off") != 0;
  }

  std::string name = "ours_" + scene;
  if (rate) name += "_paced" + std::to_string(rate);
  if (segments != 40) name += "_seg" + std::to_string(segments);
  if (!helpBox) name += "_nobox";
  std::string extra;
  if (rate > 0) {
    // The pacing ceiling: one loop pass takes at least millisForFrame.
    const int millisForFrame = static_cast<int>((1.0f / rate) * 1000.0);
    extra = " pace_ceiling_fps=" + std::to_string(1000.0 / millisForFrame);
  }
  measure = new Measure(name, secs, extra);

  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(rate);
  ofSetVerticalSync(false);
  ofRunApp(scene == "clear" ? static_cast<ofBaseApp*>(new FloorApp())
                            : new TouredApp(segments, helpBox));
  return 0;
}
