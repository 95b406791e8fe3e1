// A camera mirror with a per-pixel effect: the camera's picture flipped left
// to right and posterised to four levels a channel, with the untouched
// camera small in the corner. Without a camera, set TOOLKIT_CAMERA=testsrc
// (a generated pattern) or TOOLKIT_CAMERA=movie.mp4.
#include <vector>

#include "ofMain.h"

class MirrorApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(0, 0, 0);
    ready = camera.initGrabber(320, 240);  // false, with a line saying why, without a camera
  }

  void update() override {
    camera.update();
    if (!camera.isFrameNew()) return;
    const int w = camera.getWidth(), h = camera.getHeight();
    const unsigned char* in = camera.getPixels();
    mirrored.resize(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = in + (size_t(y) * w + (w - 1 - x)) * 3;
        unsigned char* q = &mirrored[(size_t(y) * w + x) * 3];
        for (int c = 0; c < 3; ++c) q[c] = (p[c] / 64) * 85;
      }
    }
    picture.loadData(mirrored.data(), w, h, GL_RGB);
  }

  void draw() override {
    ofSetColor(255, 255, 255);
    if (!ready) {
      ofDrawBitmapString("no camera: run with TOOLKIT_CAMERA=testsrc", 20, 40);
      return;
    }
    if (picture.isAllocated()) picture.draw(0, 0, 640, 480);
    camera.draw(640 - 170, 480 - 130, 160, 120);
    ofDrawBitmapString("mirrored, four levels a channel", 10, 20);
  }

 private:
  ofVideoGrabber camera;
  bool ready = false;
  std::vector<unsigned char> mirrored;
  ofTexture picture;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(30);
  ofRunApp(new MirrorApp());
}
