// Trails: a canvas that keeps what is drawn. Every frame three brushes paint
// a few translucent dots into an ofFbo that is never cleared, so their whole
// paths stay; the window, cleared every frame as always, shows the canvas
// and the brushes' current places on top. Esc ends it.
#include <cmath>

#include "ofMain.h"

class TrailsApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(0, 0, 0);
    canvas.allocate(ofGetWidth(), ofGetHeight());
    // Dark paper; from here on only paint is added.
    canvas.begin();
    ofClear(16, 18, 28);
    canvas.end();
  }

  // Where brush b is at step s: curves that close after kSteps steps. They
  // paint one round, then keep moving over the finished picture.
  ofPoint brush(int b, int s) const {
    const float t = static_cast<float>(s % kSteps) / kSteps * 2.0f * static_cast<float>(PI);
    const float w = canvas.getWidth(), h = canvas.getHeight();
    const float k = 1.0f + b;
    return ofPoint(w / 2 + w * 0.38f * std::sin(k * t + b),
                   h / 2 + h * 0.36f * std::sin((k + 1) * t));
  }

  void update() override {
    const int frame = ofGetFrameNum();
    if (frame * 4 >= kSteps) return;
    canvas.begin();
    ofEnableAlphaBlending();
    for (int b = 0; b < 3; b++) {
      ofSetColor(kColours[b][0], kColours[b][1], kColours[b][2], 60);
      // Several dots between this step and the next, for an unbroken stroke.
      for (int i = 0; i < 4; i++) {
        const ofPoint p = brush(b, frame * 4 + i);
        ofCircle(p.x, p.y, 6);
      }
    }
    ofDisableAlphaBlending();
    canvas.end();
  }

  void draw() override {
    ofSetColor(255, 255, 255);
    canvas.draw(0, 0);
    for (int b = 0; b < 3; b++) {
      const ofPoint p = brush(b, ofGetFrameNum() * 4);
      ofSetColor(255, 255, 255);
      ofCircle(p.x, p.y, 4);
    }
    ofDrawBitmapString("an ofFbo that is never cleared keeps every stroke", 20, 24);
  }

 private:
  static constexpr int kSteps = 360;
  static constexpr int kColours[3][3] = {{255, 90, 60}, {80, 200, 255}, {250, 220, 60}};
  ofFbo canvas;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new TrailsApp());
}
