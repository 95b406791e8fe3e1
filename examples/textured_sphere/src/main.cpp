// A picture wrapped round a sphere: v = 0 at the north pole, so the picture
// is upright. Lit per pixel by one light, the texture's colour is the
// surface colour. Drag to turn it; Esc ends it.
#include "ofMain.h"

class GlobeApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(10, 10, 14);
    if (!photo.loadImage("dusk.jpg")) return;  // the error line says why
    ofSetSphereResolution(48);
    cam.setDistance(420);
    light.setDirectional();
    light.setPosition(0, 0, 0);
    light.lookAt(ofVec3f(-0.6f, -0.4f, -1));  // from the upper right, over the shoulder
  }

  void draw() override {
    ofEnableDepthTest();
    light.enable();
    cam.begin();
    ofEnableLighting();
    ofSetColor(255, 255, 255);
    ofPushMatrix();
    ofRotateY(-35);  // the picture's middle turned a little to the left
    photo.getTexture().bind();
    ofSphere(150);
    photo.getTexture().unbind();
    ofPopMatrix();
    ofDisableLighting();
    cam.end();
    light.disable();
    ofDisableDepthTest();
    photo.draw(16, 16, 160, 120);  // the flat picture for comparison
  }

 private:
  ofImage photo;
  ofEasyCam cam;
  ofLight light;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new GlobeApp());
}
