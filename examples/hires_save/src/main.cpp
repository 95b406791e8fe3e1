// A picture larger than the screen: a 3000 x 2000 rosette drawn once into a
// canvas in setup, read into an ofImage and saved as PNG, whatever the size
// of the window; the window shows it scaled down. The file is
// hires_save.png in the current directory, or the path given as argument.
#include <cmath>
#include <string>

#include "ofMain.h"

class HiresApp : public ofBaseApp {
 public:
  explicit HiresApp(std::string path) : out(std::move(path)) {}

  void setup() override {
    ofBackground(12, 12, 16);
    if (!poster.allocate(3000, 2000)) return;
    poster.begin();
    ofSetColor(250, 246, 236);
    ofRect(0, 0, 3000, 2000);
    // Discs and a rosette of rings in strokes 6 pixels wide: at the window's
    // scale each is a fine line, in the file a bold one.
    ofSetCircleResolution(200);
    for (int r = 900; r > 0; r -= 60) {
      const int k = r / 60;
      ofSetColor(40 + k * 12, 60 + k * 6, 120 + k * 8);
      ofCircle(1500, 1000, r);
    }
    ofNoFill();
    ofSetLineWidth(6);
    for (int i = 0; i < 36; i++) {
      const float a = static_cast<float>(i) / 36.0f * 2.0f * static_cast<float>(PI);
      ofSetColor(i % 2 ? 255 : 250, i % 2 ? 200 : 246, i % 2 ? 80 : 236);
      ofCircle(1500 + 450 * std::cos(a), 1000 + 450 * std::sin(a), 450);
    }
    ofSetLineWidth(1);
    ofFill();
    poster.end();

    ofImage picture;
    saved = poster.readToImage(picture) && picture.saveImage(out);
    if (saved) ofLog(OF_LOG_NOTICE, "hires_save: wrote %s (3000 x 2000)", out.c_str());
  }

  void draw() override {
    ofSetColor(255, 255, 255);
    poster.draw(20, 40, 600, 400);
    ofSetColor(220, 220, 220);
    ofDrawBitmapString(
        saved ? "saved " + out + " at 3000 x 2000; shown at 600 x 400" : "could not save " + out,
        20, 24);
  }

 private:
  std::string out;
  bool saved = false;
  ofFbo poster;
};

int main(int argc, char** argv) {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 460, OF_SCREEN_WINDOW);
  ofSetFrameRate(30);
  ofRunApp(new HiresApp(argc > 1 ? argv[1] : "hires_save.png"));
}
