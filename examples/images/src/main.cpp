// Images: a JPEG loaded from disk, drawn scaled, tinted three ways (the last
// with alpha), and its pixels read back one by one into a pointillist copy,
// painted once into a canvas in setup. Esc ends it.
#include <vector>

#include "ofMain.h"

class ImagesApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(24, 24, 30);
    if (!photo.loadImage("dusk.jpg")) return;  // the error line says why

    // Pointillism: dots in the colour of the pixel under them, on a canvas
    // of the picture's size, painted once.
    dots.allocate(photo.getWidth(), photo.getHeight());
    dots.begin();
    ofSetColor(24, 24, 30);  // the window's background, as paper
    ofRect(0, 0, photo.getWidth(), photo.getHeight());
    ofSeedRandom(7);
    ofEnableAlphaBlending();
    for (int i = 0; i < 6000; i++) {
      const int x = static_cast<int>(ofRandom(photo.getWidth()));
      const int y = static_cast<int>(ofRandom(photo.getHeight()));
      const ofColor c = photo.getColor(x, y);
      ofSetColor(ofColor(c.r, c.g, c.b, 200));
      ofCircle(x, y, ofRandom(2, 6));
    }
    ofDisableAlphaBlending();
    dots.end();
  }

  void draw() override {
    if (!photo.isAllocated()) return;
    // The picture at two thirds of its size, as it is (white leaves it alone).
    ofSetColor(255, 255, 255);
    photo.draw(20, 30, 427, 320);
    dots.draw(467, 30, 427, 320);

    // Tints multiply every pixel by the colour; alpha fades it with blending.
    ofSetColor(255, 120, 120);
    photo.draw(20, 390, 200, 150);
    ofSetColor(120, 255, 160);
    photo.draw(240, 390, 200, 150);
    ofEnableAlphaBlending();
    ofSetColor(255, 255, 255, 90);
    photo.draw(460, 390, 200, 150);
    ofDisableAlphaBlending();

    // One pixel read back, shown as a swatch.
    const ofColor sun = photo.getColor(435, 215);
    ofSetColor(sun);
    ofRect(690, 390, 60, 60);

    ofSetColor(220, 220, 220);
    ofDrawBitmapString("dusk.jpg, drawn scaled", 20, 20);
    ofDrawBitmapString("its pixels as dots (getColor)", 467, 20);
    ofDrawBitmapString("tinted red, green, and faded with alpha", 20, 380);
    ofDrawBitmapString("the sun's pixel", 690, 470);
  }

 private:
  ofImage photo;
  ofFbo dots;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 914, 560, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new ImagesApp());
}
