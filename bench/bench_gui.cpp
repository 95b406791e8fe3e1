// The demo's frame with and without a panel of 20 parameters drawn every
// frame, in a real window, unpaced. Usage: bench_gui --panel on|off [--secs S]
// Prints one RESULT line (frame_meter.h) with the heap allocations per frame
// over the measured frames: operator new and ImGui's own allocator both
// counted, so an untouched panel that allocates shows here.

#include <imgui.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "alloc_counter.h"
#include "frame_meter.h"
#include "ofMain.h"
#include "testApp.h"

namespace {

void* countedAlloc(std::size_t size, void*) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void countedFree(void* p, void*) { std::free(p); }

FrameMeter* meter = nullptr;
bool panelOn = true;
bool panelHidden = false;  // drawn but hidden: ImGui's own work without the GL drawing

// The demo's controller with its pointer moved along the peers' loop, away
// from the panel, and 20 parameters in two groups.
class PanelApp : public testApp {
 public:
  void setup() override {
    testApp::setup();
    ofSetGuiVisible(!panelHidden);
    for (auto* f : {&f0, &f1, &f2, &f3, &f4, &f5, &f6, &f7}) motion.add(*f);
    for (auto* n : {&i0, &i1, &i2, &i3}) motion.add(*n);
    look.add(b0, b1, b2, c0, c1, p0, s0);
    panel.add(motion, look);  // 19 members in two groups, and the group header...
    panel.add(extra);         // ...and one more: 20 parameters
  }
  void update() override {
    angle_ += 0.02f;
    mouseX = static_cast<int>(600 + 250.0f * std::cos(angle_));
    mouseY = static_cast<int>(420 + 250.0f * std::sin(angle_ * 1.3f) * 0.8f);
    testApp::update();
  }
  void draw() override {
    testApp::draw();
    if (panelOn) ofDrawGui(panel);
    measureFrame();
  }

 private:
  // Allocations over the first kCounted measured frames, from the end of one draw to the
  // end of the draw kCounted frames later (as bench_frame counts them); the line's text is
  // built once, so it adds none.
  void measureFrame() {
    if (meter->measuring() && counted_ <= kCounted) {
      if (counted_ == 0) allocsAtStart_ = allocationCount.load();
      if (counted_++ == kCounted) {
        extra_ +=
            " allocs_per_frame=" +
            std::to_string(static_cast<double>(allocationCount.load() - allocsAtStart_) / kCounted);
      }
    }
    if (meter->frame(extra_, counted_ > kCounted)) std::exit(0);
  }

  static constexpr int kCounted = 300;
  std::string extra_ = std::string(" panel=") + (panelHidden ? "hidden" : panelOn ? "on" : "off");
  int counted_ = 0;
  std::size_t allocsAtStart_ = 0;
  float angle_ = 0;
  ofParameter<float> f0{"speed", 1, 0, 10}, f1{"drag", 0.5f, 0, 1}, f2{"length", 10, 1, 50},
      f3{"width", 2, 0, 10}, f4{"ring", 4, 0, 20}, f5{"dot", 2, 0, 10}, f6{"wave", 0.3f, 0, 1},
      f7{"phase", 0, -180, 180};
  ofParameter<int> i0{"segments", 40, 2, 400}, i1{"seed", 7, 0, 1000}, i2{"octaves", 3, 1, 8},
      i3{"steps", 12, 1, 100};
  ofParameter<bool> b0{"trails", true}, b1{"rings", false}, b2{"dots", true};
  ofParameter<ofColor> c0{"line", ofColor(200, 220, 255)}, c1{"fill", ofColor(40, 60, 90)};
  ofParameter<ofPoint> p0{"centre", {512, 384, 0}, {0, 0, 0}, {1024, 768, 0}};
  ofParameter<std::string> s0{"title", "tentacle"};
  ofParameter<float> extra{"zoom", 1, 0.1f, 4};
  ofParameterGroup motion{"motion"}, look{"look"}, panel{"settings"};
};

}  // namespace

int main(int argc, char** argv) {
  double secs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--panel")) {
      panelOn = std::strcmp(argv[i + 1], "off") != 0;
      panelHidden = !std::strcmp(argv[i + 1], "hidden");
    }
    if (!std::strcmp(argv[i], "--secs")) secs = std::atof(argv[i + 1]);
  }
  // Before the GUI's context exists: ImGui allocates through these.
  ImGui::SetAllocatorFunctions(countedAlloc, countedFree);
  meter = new FrameMeter(panelHidden ? "ours_demo_panel20_hidden"
                         : panelOn   ? "ours_demo_panel20"
                                     : "ours_demo",
                         secs);
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(0);
  ofSetVerticalSync(false);
  ofRunApp(new PanelApp());
  return 0;
}
