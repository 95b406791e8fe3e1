// Shader art: one rectangle across the whole window, coloured by a fragment
// shader that gets the time and the pointer as uniforms. The shader is read
// from data/art.frag and reloaded whenever that file is saved: edit it while
// the sketch runs. Esc ends it.
#include "ofMain.h"

class ShaderArtApp : public ofBaseApp {
 public:
  void setup() override {
    art.setAutoReload(true);
    // No vertex stage: GL's own runs, and the fragment stage does the work.
    art.load("", "art.frag");  // a failure says why, and the file is still watched
  }

  void draw() override {
    art.setUniform2f("resolution", ofGetWidth(), ofGetHeight());
    art.setUniform1f("time", ofGetElapsedTimef());
    // The glow sits in the middle until the pointer moves.
    if (moved)
      art.setUniform2f("mouse", mouseX, mouseY);
    else
      art.setUniform2f("mouse", ofGetWidth() / 2.0f, ofGetHeight() / 2.0f);
    art.begin();
    ofRect(0, 0, ofGetWidth(), ofGetHeight());
    art.end();

    ofSetColor(0, 0, 0, 160);
    ofEnableAlphaBlending();
    ofRect(10, 10, 300, 24);
    ofDisableAlphaBlending();
    ofSetColor(255, 255, 255);
    ofDrawBitmapString("edit data/art.frag and save it", 18, 26);
  }

  void mouseMoved(int, int) override { moved = true; }

 private:
  ofShader art;
  bool moved = false;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new ShaderArtApp());
}
