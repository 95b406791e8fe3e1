// Solids under a camera the mouse orbits: drag to turn round them, the right
// button or the wheel to come closer, the middle button (or Shift and drag) to
// slide, a double click to go back. Two lights: a warm one that stays put in
// the world (enabled inside the camera) and a cool one from over your
// shoulder (enabled before it, so it moves with the eye). Esc ends it.
#include "ofMain.h"

class SolidsApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(24, 26, 32);
    cam.setDistance(560);
    cam.setPosition(260, 220, 420);  // on the orbit, looking at the origin
    warm.setPointLight();
    warm.setDiffuseColor(ofColor(255, 220, 180));
    warm.setPosition(-150, 260, 160);
    cool.setDirectional();
    cool.setDiffuseColor(ofColor(90, 110, 160));
    cool.setPosition(0, 0, 0);
    cool.lookAt(ofVec3f(0.4f, -0.3f, -1));
    shiny.setDiffuseColor(ofColor(210, 60, 60));
    shiny.setAmbientColor(ofColor(210, 60, 60));
    shiny.setSpecularColor(ofColor(255, 255, 255));
    shiny.setShininess(60);
  }

  void draw() override {
    ofEnableDepthTest();
    cool.enable();  // in eye coordinates: it follows the camera
    cam.begin();
    warm.enable();  // in world coordinates: it stays where it is
    ofEnableLighting();

    ofPushMatrix();
    ofTranslate(-160, 0, 0);
    shiny.begin();
    ofSphere(60);
    shiny.end();
    ofPopMatrix();

    ofSetColor(80, 170, 230);
    ofBox(0, 0, 0, 90);
    ofSetColor(240, 200, 70);
    ofPushMatrix();
    ofTranslate(160, 0, 0);
    ofCone(50, 110);
    ofPopMatrix();
    ofSetColor(120, 210, 120);
    ofPushMatrix();
    ofTranslate(0, 0, -170);
    ofCylinder(40, 120);
    ofPopMatrix();
    ofSetColor(200, 130, 220);
    ofPushMatrix();
    ofTranslate(0, 0, 170);
    ofTorus(50, 16);
    ofPopMatrix();
    ofSetColor(230, 230, 230);
    ofPushMatrix();
    ofTranslate(0, 130, 0);
    ofIcoSphere(35, 1);
    ofPopMatrix();

    ofDisableLighting();
    ofSetColor(70, 74, 84);
    ofPushMatrix();
    ofTranslate(0, -60, 0);
    ofDrawGrid(40, 7);
    ofPopMatrix();
    ofDrawAxis(80);

    // Translucent last: with the depth test, solids are drawn in call order,
    // never sorted. Opaque first, then translucent ones from back to front.
    ofEnableLighting();
    ofEnableAlphaBlending();
    ofSetColor(255, 255, 255, 70);
    ofSphere(160, 90, 120, 40);
    ofDisableAlphaBlending();
    ofDisableLighting();

    warm.disable();
    cam.end();
    cool.disable();
    ofDisableDepthTest();

    // A 2-D overlay after the scene lands where 2-D calls put it.
    ofSetColor(230, 230, 230);
    ofDrawBitmapString("drag: orbit   right drag / wheel: zoom   middle or shift drag: pan", 14,
                       ofGetHeight() - 16);
  }

 private:
  ofEasyCam cam;
  ofLight warm, cool;
  ofMaterial shiny;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 900, 640, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new SolidsApp());
}
