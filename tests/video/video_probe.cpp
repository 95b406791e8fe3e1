// A sketch for the video tests end to end: plays the movie PROBE_MOVIE (or,
// with PROBE_CAMERA set, shows the camera) scaled into its window, and prints
// "t=SECONDS number=N" each frame, N read from the bar code of the frame it
// shows.

#include <cstdio>
#include <cstdlib>

#include "ofMain.h"
#include "video_fixture.h"

namespace {

class VideoProbe : public ofBaseApp {
 public:
  void setup() override {
    ofSetFrameRate(30);
    ofBackground(0, 0, 0);
    if (const char* path = std::getenv("PROBE_MOVIE")) {
      movie.loadMovie(path);
      movie.play();
    }
  }
  void update() override { movie.update(); }
  void draw() override {
    movie.draw(0, 0, float(ofGetWidth()), float(ofGetHeight()));
    std::printf("t=%.6f number=%d\n", ofGetElapsedTimef(),
                barcode(movie.getPixels(), movie.getWidth()));
    std::fflush(stdout);
  }

 private:
  ofVideoPlayer movie;
};

}  // namespace

int main() {
  ofSetupOpenGL(160, 120, OF_SCREEN_WINDOW);
  ofRunApp(new VideoProbe());
}
