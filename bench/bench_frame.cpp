// Whole-frame benchmark: runs a scene on the real frame in a real window
// and prints a RESULT line in the peer programs' format. Usage:
//   bench_frame [--scene demo|clear|shapes|mesh] [--rate FPS] [--secs S]
//               [--segments N] [--help-box on|off] [--count N]
// --rate 0 (the default) runs unpaced; --rate 300 paces as the demo does.
// The demo scene is the demo's own controller with its pointer target moved
// along the peers' loop around the window's centre. The shapes scene is a
// user's sketch of --count (default 2000) filled circles of radius 4 and as
// many lines, each pair in its own colour, all moving every frame: the
// scene of the SFML peer sfml_shapes.cpp, written with ofSetColor, ofCircle
// and ofLine. The mesh scene is the same picture through one ofMesh of
// triangles rebuilt every frame: 22 a circle (a fan from its centre, as
// SFML draws its circles), each line a one-pixel-wide quad of two; the
// scene of bench/peers/sfml_shapes.cpp's vertex-array mode. Heap
// allocations are counted over the first 1,000 measured frames (the run
// lasts at least that), over 50 in the shapes scene and 10 in the mesh one.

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
  Measure(std::string name, double secs, std::string extra, int countFrames)
      : meter_(std::move(name), secs), extra_(std::move(extra)), countFrames_(countFrames) {}

  void frame() {
    // Counted from the end of one draw to the end of the draw countFrames_
    // frames later: whole frames, swap and loop included.
    if (meter_.measuring() && countedFrames_ <= countFrames_) {
      if (countedFrames_ == 0) allocsAtStart_ = allocationCount.load();
      if (countedFrames_++ == countFrames_) {
        const double perFrame =
            static_cast<double>(allocationCount.load() - allocsAtStart_) / countFrames_;
        extra_ += " allocs_per_frame=" + std::to_string(perFrame);
      }
    }
    if (meter_.frame(extra_, countedFrames_ > countFrames_)) std::exit(0);
  }

 private:
  FrameMeter meter_;
  std::string extra_;
  int countFrames_;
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

// Many small shapes, each with its own colour, moving every frame.
class ShapesApp : public ofBaseApp {
 public:
  explicit ShapesApp(int count) : count_(count) {}
  void setup() override {
    ofBackground(0, 0, 0);
    ofFill();
  }
  void update() override { a_ += 0.01f; }
  void draw() override {
    for (int i = 0; i < count_; i++) {
      const float x = 512 + 400 * std::cos(i * 0.7f + a_);
      const float y = 384 + 300 * std::sin(i * 1.3f + a_);
      ofSetColor(255, i & 255, 128);
      ofCircle(x, y, 4);
      ofLine(x, y, x + 10, y + 10);
    }
    measure->frame();
  }

 private:
  int count_;
  float a_ = 0;
};

// The shapes scene through one mesh a frame.
class MeshApp : public ofBaseApp {
 public:
  explicit MeshApp(int count) : count_(count) {}
  void setup() override {
    ofBackground(0, 0, 0);
    for (int k = 0; k <= kSides; k++) {
      unit_[k][0] = std::cos(k * 2 * static_cast<float>(PI) / kSides);
      unit_[k][1] = std::sin(k * 2 * static_cast<float>(PI) / kSides);
    }
  }
  void update() override { a_ += 0.01f; }
  void draw() override {
    mesh_.clear();
    // Half a pixel across a line running down-right at 45 degrees.
    const float d = 0.5f * std::sqrt(0.5f);
    for (int i = 0; i < count_; i++) {
      const float x = 512 + 400 * std::cos(i * 0.7f + a_);
      const float y = 384 + 300 * std::sin(i * 1.3f + a_);
      const ofColor c(255, static_cast<float>(i & 255), 128);
      for (int k = 0; k < kSides; k++) {
        mesh_.addVertex(x, y);
        mesh_.addVertex(x + 4 * unit_[k][0], y + 4 * unit_[k][1]);
        mesh_.addVertex(x + 4 * unit_[k + 1][0], y + 4 * unit_[k + 1][1]);
      }
      mesh_.addVertex(x - d, y + d);
      mesh_.addVertex(x + d, y - d);
      mesh_.addVertex(x + 10 + d, y + 10 - d);
      mesh_.addVertex(x - d, y + d);
      mesh_.addVertex(x + 10 + d, y + 10 - d);
      mesh_.addVertex(x + 10 - d, y + 10 + d);
      for (int k = 0; k < 3 * kSides + 6; k++) mesh_.addColor(c);
    }
    mesh_.draw();
    measure->frame();
  }

 private:
  static constexpr int kSides = 22;
  int count_;
  float a_ = 0;
  float unit_[kSides + 1][2];
  ofMesh mesh_;
};

// Clear and swap only: the cost of the loop itself.
class FloorApp : public ofBaseApp {
  void draw() override { measure->frame(); }
};

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "demo";
  int rate = 0, segments = 40, count = 2000;
  bool helpBox = true;
  double secs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--scene"))
      scene = argv[i + 1];
    else if (!std::strcmp(argv[i], "--rate"))
      rate = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--secs"))
      secs = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--segments"))
      segments = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--help-box"))
      helpBox = std::strcmp(argv[i + 1], "off") != 0;
    else if (!std::strcmp(argv[i], "--count"))
      count = std::atoi(argv[i + 1]);
  }

  std::string name = "ours_" + scene;
  if (scene == "shapes" || scene == "mesh") name += std::to_string(count);
  if (rate) name += "_paced" + std::to_string(rate);
  if (segments != 40) name += "_seg" + std::to_string(segments);
  if (!helpBox) name += "_nobox";
  std::string extra;
  if (rate > 0) {
    // The pacing ceiling: one loop pass takes at least millisForFrame.
    extra = " pace_ceiling_fps=" + std::to_string(1000.0 / bench::millisForFrame(rate));
  }
  // The shapes scene runs at a few frames a second at the largest counts,
  // and the peers' scripts give a run little more than its seconds.
  measure = new Measure(name, secs, extra, scene == "shapes" ? 50 : scene == "mesh" ? 10 : 1000);

  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(rate);
  ofSetVerticalSync(false);
  ofBaseApp* app = nullptr;
  if (scene == "clear") {
    app = new FloorApp();
  } else if (scene == "shapes") {
    app = new ShapesApp(count);
  } else if (scene == "mesh") {
    app = new MeshApp(count);
  } else {
    app = new TouredApp(segments, helpBox);
  }
  ofRunApp(app);
  return 0;
}
