// Transforms: a tree drawn by one recursive function that only ever draws
// straight up from its own origin, and a clock whose ticks and hands are
// the same shape turned. ofPushMatrix / ofPopMatrix keep each branch's
// turn to itself; ofPushStyle / ofPopStyle do the same for colour and
// line width. Esc ends it.
#include <cmath>

#include "ofMain.h"

class TransformsApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(245, 240, 225); }

  void draw() override {
    // The tree grows from the bottom of the left half.
    ofPushMatrix();
    ofTranslate(200, 460);
    branch(95, kDepth);
    ofPopMatrix();

    // The clock: everything is drawn about its centre.
    ofPushMatrix();
    ofTranslate(505, 170);
    clock(ofGetElapsedTimef());
    ofPopMatrix();

    ofSetColor(60, 60, 60);
    ofDrawBitmapString("ofPushMatrix, ofTranslate, ofRotate, ofScale", 20, 20);
    ofDrawBitmapString("and ofPushStyle in every branch", 20, 36);
  }

 private:
  static constexpr int kDepth = 9;         // levels of branches
  static constexpr float kShrink = 0.74f;  // each level's size to the one below

  // A branch straight up, then two smaller trees on its tip, each turned its
  // own way; the smallest end in a leaf.
  void branch(float length, int depth) {
    ofPushStyle();
    ofSetColor(90 - depth * 4, 60 + depth * 2, 40);
    ofSetLineWidth(1.0f + depth * 0.7f);
    ofLine(0, 0, 0, -length);
    ofPopStyle();

    ofTranslate(0, -length);
    if (depth == 0) {
      // Undo the shrinking of all the levels above, so leaves keep their size.
      const float grow = 1.0f / std::pow(kShrink, static_cast<float>(kDepth));
      ofScale(grow, grow);
      ofPushStyle();
      ofSetColor(80, 160, 70);
      ofEllipse(0, -4, 6, 10);
      ofPopStyle();
      return;
    }
    const float turns[2] = {-24.0f + depth, 31.0f - depth * 1.5f};
    for (float turn : turns) {
      ofPushMatrix();
      ofRotate(turn);
      ofScale(kShrink, kShrink);
      branch(length, depth - 1);
      ofPopMatrix();
    }
  }

  // A clock that starts at 10:08:30 and runs on from there.
  void clock(float seconds) {
    const float t = 10 * 3600 + 8 * 60 + 30 + seconds;
    ofPushStyle();
    ofSetColor(40, 50, 70);
    ofEllipse(0, 0, 250, 250);
    ofSetColor(250, 250, 245);
    ofEllipse(0, 0, 236, 236);

    // One tick drawn pointing up, turned 6 degrees at a time.
    ofSetColor(40, 50, 70);
    for (int i = 0; i < 60; i++) {
      ofPushMatrix();
      ofRotate(i * 6.0f);
      if (i % 5 == 0)
        ofRect(-2, -112, 4, 16);
      else
        ofRect(-0.5f, -112, 1, 7);
      ofPopMatrix();
    }

    // The hands are one shape, scaled and turned.
    hand(std::fmod(t / 3600.0f, 12.0f) * 30.0f, 0.55f, 1.6f, 40, 50, 70);
    hand(std::fmod(t / 60.0f, 60.0f) * 6.0f, 0.85f, 1.0f, 40, 50, 70);
    hand(std::fmod(t, 60.0f) * 6.0f, 0.95f, 0.4f, 210, 60, 40);
    ofSetColor(210, 60, 40);
    ofEllipse(0, 0, 10, 10);
    ofPopStyle();
  }

  // A hand at @p degrees clockwise from twelve, @p length of the radius long.
  void hand(float degrees, float length, float thickness, int r, int g, int b) {
    ofPushMatrix();
    ofRotate(degrees);
    ofScale(thickness, length);
    ofSetColor(r, g, b);
    ofTriangle(-5, 12, 5, 12, 0, -110);
    ofPopMatrix();
  }
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new TransformsApp());
}
