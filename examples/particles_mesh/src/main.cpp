// Particles through a mesh: 20,000 sparks burst from the centre and drift to
// rest, each a small square of two triangles in its own colour. The mesh is
// rebuilt every frame and drawn in one call: per-shape calls would change
// the colour 20,000 times a frame. Click to burst again from the pointer;
// Esc ends it.
#include <cmath>
#include <cstdio>
#include <vector>

#include "ofMain.h"

class ParticlesApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(8, 8, 16);
    // Room for all of them once; later frames reuse it.
    mesh.reserve(kCount * 6);
    burst(ofGetWidth() / 2.0f, ofGetHeight() / 2.0f);
  }

  void update() override {
    // Positions come from the time since the burst, not from a step per
    // frame: the sparks move at the same speed at any frame rate.
    const float t = ofGetElapsedTimef() - burstTime;
    const float drift = (1 - std::exp(-kDrag * t)) / kDrag;
    for (Spark& s : sparks) {
      s.x = originX + s.vx * drift;
      s.y = originY + s.vy * drift;
    }
  }

  void draw() override {
    mesh.clear();
    for (const Spark& s : sparks) {
      const float h = s.size / 2;
      mesh.addVertex(s.x - h, s.y - h);
      mesh.addVertex(s.x + h, s.y - h);
      mesh.addVertex(s.x + h, s.y + h);
      mesh.addVertex(s.x - h, s.y - h);
      mesh.addVertex(s.x + h, s.y + h);
      mesh.addVertex(s.x - h, s.y + h);
      for (int k = 0; k < 6; k++) mesh.addColor(s.color);
    }
    ofEnableAlphaBlending();
    mesh.draw();
    ofDisableAlphaBlending();

    char line[80];
    std::snprintf(line, sizeof line, "%zu particles, one mesh, one draw call - %.0f fps",
                  sparks.size(), ofGetFrameRate());
    ofSetColor(220, 220, 230);
    ofDrawBitmapString(line, 20, 30);
    ofDrawBitmapString("click to burst again", 20, 50);
  }

  void mousePressed(int x, int y, int) override {
    burst(static_cast<float>(x), static_cast<float>(y));
  }

 private:
  struct Spark {
    float x, y, vx, vy, size;
    ofColor color;
  };
  static constexpr int kCount = 20000;
  static constexpr float kDrag = 3.0f;  // per second: at rest within 3 seconds

  // Every burst is the same: the random numbers start from one seed.
  void burst(float x, float y) {
    originX = x;
    originY = y;
    burstTime = ofGetElapsedTimef();
    ofSeedRandom(7);
    sparks.resize(kCount);
    for (Spark& s : sparks) {
      // Mostly slow, a few fast: the fast ones end far out and hot.
      const float angle = ofRandom(0, 2 * static_cast<float>(PI));
      const float u = ofRandom(0, 1);
      const float speed = 20 + 760 * u * u * u;
      s.vx = speed * std::cos(angle);
      s.vy = speed * std::sin(angle);
      s.size = 1.5f + 2.5f * (1 - u);
      // Deep red near the centre through orange to pale yellow at the rim.
      s.color = ofColor(255, 40 + 210 * u, 20 + 150 * u * u, 90 + 120 * u);
    }
  }

  std::vector<Spark> sparks;
  ofMesh mesh;
  float originX = 0, originY = 0, burstTime = 0;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new ParticlesApp());
}
