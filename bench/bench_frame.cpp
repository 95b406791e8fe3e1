// Whole-frame benchmark: runs a scene on the real frame in a real window
// and prints a RESULT line. Usage:
//   bench_frame [--scene demo|clear] [--rate FPS] [--secs S] [--segments N]
// --rate 0 (the default) runs unpaced; --rate 300 paces as the demo does.
// The demo scene is the demo's own controller with its pointer target moved
// along a fixed loop around the window's centre, help box shown.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <Poco/Delegate.h>

#include "frame_meter.h"
#include "ofMain.h"
#include "tentacle.h"
#include "testApp.h"

namespace {

// The controller, fed a moving pointer instead of the real one.
class TouredApp : public testApp {
 public:
  explicit TouredApp(int segments) : segments_(segments) {}
  void setup() override {
    testApp::setup();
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

 private:
  int segments_;
  float angle_ = 0;
};

struct Measure {
  FrameMeter meter;
  std::string extra;
  void onDraw(const void*, ofEventArgs&) {
    if (meter.frame(extra)) std::exit(0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "demo";
  int rate = 0, segments = 40;
  double secs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--scene")) scene = argv[i + 1];
    else if (!std::strcmp(argv[i], "--rate")) rate = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--secs")) secs = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--segments")) segments = std::atoi(argv[i + 1]);
  }

  std::string name = "ours_" + scene + (rate ? "_paced" + std::to_string(rate) : "");
  if (segments != 40) name += "_seg" + std::to_string(segments);
  std::string extra;
  if (rate > 0) {
    // The pacing ceiling: one loop pass takes at least millisForFrame.
    const int millisForFrame = static_cast<int>((1.0f / rate) * 1000.0);
    extra = " pace_ceiling_fps=" + std::to_string(1000.0 / millisForFrame);
  }
  static Measure measure{FrameMeter(name, secs), extra};
  ofEvents.draw += Poco::delegate(&measure, &Measure::onDraw);

  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(rate);
  ofSetVerticalSync(false);
  ofRunApp(scene == "clear" ? static_cast<ofBaseApp*>(new ofBaseApp())
                            : new TouredApp(segments));
  return 0;
}
