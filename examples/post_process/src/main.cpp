// Post-processing: the scene is drawn into a canvas, then passed through
// shaders on its way to the window: a blur in two passes (across into a second
// canvas, then down) and a colour grade. The left half shows the scene as
// drawn, the right half the same frame processed; the pointer's x sets the
// blur's radius (from 0.5 texel at the left edge to 5 at the right; 3 until
// the pointer moves). Esc ends it.
#include <cmath>

#include "ofMain.h"

class PostProcessApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(16, 18, 24);
    scene.allocate(kW, kH);
    across.allocate(kW, kH);
    blurred.allocate(kW, kH);
    blur.load("", "blur.frag");
    grade.load("", "grade.frag");
    blur.setAutoReload(true);
    grade.setAutoReload(true);
    grade.setUniform1f("strength", 1.0f);
  }

  void draw() override {
    drawScene();

    // Blur across, into a canvas of its own; the canvas drawn binds its texture to tex0.
    const float radius = moved ? ofMap(mouseX, 0, ofGetWidth(), 0.5f, 5.0f, true) : 3.0f;
    blur.setUniform1f("radius", radius);
    ofSetColor(255, 255, 255);  // the passes' tint: none
    across.begin();
    ofClear(0, 0, 0, 255);
    blur.setUniform2f("direction", 1.0f / kW, 0.0f);
    blur.begin();
    scene.draw(0, 0);
    blur.end();
    across.end();
    // ... then down, into the last canvas.
    blurred.begin();
    blur.setUniform2f("direction", 0.0f, 1.0f / kH);
    blur.begin();
    across.draw(0, 0);
    blur.end();
    blurred.end();

    scene.draw(20, 40);
    grade.begin();
    blurred.draw(40 + kW, 40);
    grade.end();
    ofDrawBitmapString("as drawn", 20, 30);
    ofDrawBitmapString("blurred in two passes, then graded", 40 + kW, 30);
  }

  void mouseMoved(int, int) override { moved = true; }

 private:
  // A few shapes turning slowly, so any moment looks alike.
  void drawScene() {
    scene.begin();
    ofClear(30, 34, 46, 255);
    const float t = ofGetElapsedTimef() * 0.2f;
    for (int i = 0; i < 12; i++) {
      const float a = t + i * TWO_PI / 12;
      ofSetColor(ofColor::fromHsb(i * 21.0f, 200, 255));
      ofCircle(kW / 2 + std::cos(a) * 120, kH / 2 + std::sin(a) * 120, 22);
    }
    ofSetColor(255, 255, 255);
    ofRect(kW / 2 - 40, kH / 2 - 40, 80, 80);
    ofSetColor(20, 20, 20);
    ofDrawBitmapString("SHARP", kW / 2 - 20, kH / 2 + 4);
    scene.end();
  }

  static constexpr int kW = 360, kH = 360;
  ofFbo scene, across, blurred;
  ofShader blur, grade;
  bool moved = false;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 440, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new PostProcessApp());
}
