// Sound player: a looped tone whose pan follows the pointer across the window
// and whose speed (and pitch, as a tape) follows it up and down; a click
// plays a drum hit on top, each click another voice. Until the pointer moves
// the tone plays centred at normal speed. Esc ends it.
#include <vector>

#include "ofMain.h"

class PlayerApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(20, 24, 34);
    ofSetFrameRate(60);
    tone.loadSound("tone_a.ogg");
    tone.setLoop(true);
    tone.setVolume(0.8f);
    tone.play();
    drum.loadSound("drum.wav");
    drum.setMultiPlay(true);
  }

  void mouseMoved(int x, int y) override {
    pan = ofMap(x, 0, ofGetWidth(), -1, 1, true);
    speed = ofMap(y, 0, ofGetHeight(), 2, 0.5f, true);  // higher up, higher pitch
    tone.setPan(pan);
    tone.setSpeed(speed);
  }

  void mousePressed(int x, int y, int) override {
    drum.setPan(ofMap(x, 0, ofGetWidth(), -1, 1, true));
    drum.play();
    hits.push_back(ofPoint(x, y));
  }

  void draw() override {
    const float w = ofGetWidth(), h = ofGetHeight();
    // The pan and speed field: left to right, fast to slow.
    ofSetColor(60, 70, 90);
    ofLine(w / 2, 0, w / 2, h);
    ofLine(0, ofMap(1, 2, 0.5f, 0, h), w, ofMap(1, 2, 0.5f, 0, h));
    const float px = ofMap(pan, -1, 1, 0, w), py = ofMap(speed, 2, 0.5f, 0, h);
    ofSetColor(250, 190, 60);
    ofCircle(px, py, 30);
    for (const ofPoint& p : hits) {
      ofSetColor(230, 80, 60);
      ofCircle(p.x, p.y, 6);
    }
    // Where the loop is, as a bar under its name.
    ofSetColor(ofColor(230));
    ofDrawBitmapString("tone_a.ogg   pan " + ofToString(pan, 2) + "   speed " +
                           ofToString(speed, 2) + "   level " + ofToString(ofSoundGetLevel(), 2),
                       20, 30);
    ofDrawBitmapString("move: pan and speed   click: drum", 20, h - 20);
    ofSetColor(90, 200, 160);
    ofRect(20, 42, 200 * tone.getPosition(), 6);
    ofNoFill();
    ofRect(20, 42, 200, 6);
    ofFill();
  }

 private:
  ofSoundPlayer tone, drum;
  float pan = 0, speed = 1;
  std::vector<ofPoint> hits;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofRunApp(new PlayerApp());
}
