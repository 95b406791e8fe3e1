// Paths with holes, and thick strokes in every join and cap. Top: a rounded
// plate with round and square holes and a ring, filled and stroked. Below: one
// zigzag stroked 18 px wide in each join (rows) and cap (columns), in a
// translucent colour that shows each pixel is covered once. Esc ends it.
#include "ofMain.h"

class PathStrokesApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(245, 243, 236);
    plate_.roundedRectangle(30, 30, 260, 150, 24);
    plate_.circle(95, 105, 38);
    plate_.rectangle(170, 70, 80, 70);
    plate_.setFillColor(ofColor(60, 110, 170));
    plate_.setStrokeColor(ofColor(20, 30, 50));
    plate_.setStrokeWidth(6);

    // Two circles the same way round: odd leaves the middle open, non-zero fills it.
    for (int i = 0; i < 2; i++) {
      rings_[i].circle(390.0f + i * 160, 105, 70);
      rings_[i].circle(390.0f + i * 160, 105, 36);
      rings_[i].setFillColor(i == 0 ? ofColor(230, 120, 60) : ofColor(90, 170, 110));
      rings_[i].setStrokeColor(ofColor(40, 40, 40));
      rings_[i].setStrokeWidth(4);
    }
    rings_[1].setPolyWindingMode(OF_POLY_WINDING_NONZERO);

    for (int i = 0; i < 5; i++) zigzag_.addVertex(i * 38.0f, i % 2 ? 0.0f : 50.0f);
  }

  void draw() override {
    plate_.draw();
    rings_[0].draw();
    rings_[1].draw();

    const ofLineJoin joins[] = {OF_LINE_JOIN_MITER, OF_LINE_JOIN_ROUND, OF_LINE_JOIN_BEVEL};
    const ofLineCap caps[] = {OF_LINE_CAP_BUTT, OF_LINE_CAP_ROUND, OF_LINE_CAP_SQUARE};
    const char* joinNames[] = {"miter", "round", "bevel"};
    const char* capNames[] = {"butt", "round", "square"};
    ofPushStyle();
    ofEnableAlphaBlending();
    ofSetLineWidth(18);
    for (int row = 0; row < 3; row++) {
      for (int col = 0; col < 3; col++) {
        ofSetLineJoin(joins[row]);
        ofSetLineCap(caps[col]);
        ofSetColor(160 - col * 50, 60 + row * 50, 200, 150);
        ofPushMatrix();
        ofTranslate(80.0f + col * 190, 240.0f + row * 80);
        zigzag_.draw();
        ofPopMatrix();
      }
    }
    ofPopStyle();
    ofSetColor(60, 60, 60);
    for (int i = 0; i < 3; i++) {
      ofDrawBitmapString(joinNames[i], 14, 272.0f + i * 80);
      ofDrawBitmapString(capNames[i], 136.0f + i * 190, 220);
    }
  }

 private:
  ofPath plate_;       // a plate with three holes
  ofPath rings_[2];    // the same ring by the odd and the non-zero rule
  ofPolyline zigzag_;  // stroked in every join and cap
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new PathStrokesApp());
}
