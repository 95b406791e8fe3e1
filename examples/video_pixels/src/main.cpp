// A movie's frames as pixels: each new frame is read from getPixels() and
// drawn as a grid of discs, each as large as its cell is bright and in its
// colour; the right half is a slit scan, one column of every past frame.
#include <vector>

#include "ofMain.h"

class PixelsApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(0, 0, 0);
    if (!movie.loadMovie(DATA_DIR "clip.mp4")) return;  // the error line says why
    movie.play();
    slit.assign(size_t(kSlitW) * movie.getHeight() * 3, 0);
  }

  void update() override {
    movie.update();
    if (!movie.isFrameNew()) return;
    // The middle column of the new frame goes in on the right; the rest moves left.
    const int w = movie.getWidth(), h = movie.getHeight();
    const unsigned char* px = movie.getPixels();
    for (int y = 0; y < h; ++y) {
      unsigned char* row = &slit[size_t(y) * kSlitW * 3];
      std::copy(row + 3, row + kSlitW * 3, row);
      const unsigned char* from = px + (size_t(y) * w + w / 2) * 3;
      std::copy(from, from + 3, row + (kSlitW - 1) * 3);
    }
    slitTexture.loadData(slit.data(), kSlitW, h, GL_RGB);
  }

  void draw() override {
    const unsigned char* px = movie.getPixels();
    if (!px) return;
    const int w = movie.getWidth(), step = 10;
    for (int y = 0; y < movie.getHeight(); y += step) {
      for (int x = 0; x < w; x += step) {
        const unsigned char* p = px + (size_t(y + step / 2) * w + x + step / 2) * 3;
        ofSetColor(p[0], p[1], p[2]);
        ofCircle(x + step / 2.0f, y + step / 2.0f,
                 step / 2.0f * (p[0] + p[1] + p[2]) / 765.0f + 0.5f);
      }
    }
    ofSetColor(255, 255, 255);
    slitTexture.draw(330, 0, kSlitW * 2, 240);
    ofDrawBitmapString("discs from getPixels()", 10, 260);
    ofDrawBitmapString("slit scan: the middle column of each frame", 330, 260);
  }

 private:
  static constexpr int kSlitW = 150;
  ofVideoPlayer movie;
  std::vector<unsigned char> slit;
  ofTexture slitTexture;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 280, OF_SCREEN_WINDOW);
  ofSetFrameRate(30);
  ofRunApp(new PixelsApp());
}
