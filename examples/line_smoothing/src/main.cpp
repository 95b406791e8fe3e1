// A hand-drawn line, resampled and smoothed: the raw stroke in grey, the same
// line resampled every 12 pixels and smoothed (thick, round joins and caps),
// its normals as short ticks, and the point of the line nearest the pointer.
// Drag to draw a new line; Esc ends it.
#include <cmath>

#include "ofMain.h"

class LineSmoothingApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(24, 26, 32);
    // Until the first drag, a squiggle with a hand's tremble in it.
    for (int i = 0; i <= 300; i++) {
      const float t = i / 300.0f;
      const float x = 60 + t * 520 + 6 * ofSignedNoise(t * 40, 1.0f);
      const float y =
          240 + 120 * std::sin(t * 2 * PI * 1.5) * (1 - 0.5f * t) + 6 * ofSignedNoise(t * 40, 7.0f);
      raw_.addVertex(x, y);
    }
    rebuild();
  }

  void draw() override {
    ofSetColor(110, 110, 120);
    ofSetLineWidth(1);
    raw_.draw();

    ofPushStyle();
    ofEnableAlphaBlending();
    ofSetColor(90, 200, 250, 200);
    ofSetLineWidth(10);
    ofSetLineJoin(OF_LINE_JOIN_ROUND);
    ofSetLineCap(OF_LINE_CAP_ROUND);
    smooth_.draw();
    ofPopStyle();

    // Normals, to the right of the direction of travel on screen.
    ofSetColor(250, 190, 80);
    for (size_t i = 0; i < smooth_.size(); i++) {
      const ofVec3f p = smooth_[i], n = smooth_.getNormalAtIndex(static_cast<int>(i)) * 18;
      ofLine(p.x, p.y, p.x + n.x, p.y + n.y);
    }

    unsigned index = 0;
    const ofVec3f near = smooth_.getClosestPoint(ofVec3f(mouseX, mouseY), &index);
    ofSetColor(240, 90, 110);
    ofCircle(near.x, near.y, 6);
    ofSetColor(230, 230, 230);
    ofDrawBitmapString("vertices " + ofToString(static_cast<int>(raw_.size())) + " -> " +
                           ofToString(static_cast<int>(smooth_.size())) + ", length " +
                           ofToString(smooth_.getPerimeter(), 0) + " px, nearest side " +
                           ofToString(static_cast<int>(index)),
                       20, 460);
    ofDrawBitmapString("drag to draw a line", 20, 30);
  }

  void mousePressed(int x, int y, int) override {
    raw_.clear();
    raw_.addVertex(static_cast<float>(x), static_cast<float>(y));
  }
  void mouseDragged(int x, int y, int) override {
    raw_.addVertex(static_cast<float>(x), static_cast<float>(y));
    rebuild();
  }

 private:
  void rebuild() {
    if (raw_.size() < 2) return;
    smooth_ = raw_.getResampledBySpacing(12).getSmoothed(2);
  }

  ofPolyline raw_;     // as drawn
  ofPolyline smooth_;  // resampled, then smoothed
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new LineSmoothingApp());
}
