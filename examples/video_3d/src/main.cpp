// A movie on a 3-D surface: its texture bound over a box and a sphere, lit,
// turning with the movie's own time. Drag to orbit.
#include "ofMain.h"

class SurfaceApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(12, 12, 18);
    movie.loadMovie(DATA_DIR "clip.mp4");  // the error line says why, if it does not load
    movie.play();
    cam.setDistance(520);
    light.setDirectional();
    light.lookAt(ofVec3f(-0.5f, -0.5f, -1));
  }

  void update() override { movie.update(); }

  void draw() override {
    if (!movie.isLoaded()) return;
    // Turned by the movie's position, so a recording of it is the same every time.
    const float turn = 360.0f * movie.getCurrentFrame() / float(movie.getTotalNumFrames());
    ofEnableDepthTest();
    light.enable();
    cam.begin();
    ofEnableLighting();
    ofSetColor(255, 255, 255);
    movie.getTexture().bind();
    ofPushMatrix();
    ofTranslate(-130, 0, 0);
    ofRotateY(30 + turn);
    ofRotateX(20);
    ofBox(170);
    ofPopMatrix();
    ofPushMatrix();
    ofTranslate(140, 0, 0);
    ofRotateY(-turn);
    ofSphere(110);
    ofPopMatrix();
    movie.getTexture().unbind();
    ofDisableLighting();
    cam.end();
    light.disable();
    ofDisableDepthTest();
    movie.draw(10, 10, 160, 120);  // the flat movie for comparison
  }

 private:
  ofVideoPlayer movie;
  ofEasyCam cam;
  ofLight light;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new SurfaceApp());
}
