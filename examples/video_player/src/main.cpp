// A movie, scrubbed with the mouse and played at any speed: drag across the
// window to scrub; Right and Left add and take speed (below 0 it plays
// backwards), Space pauses, L turns through the loop states.
#include "ofMain.h"

class PlayerApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(20, 20, 24);
    movie.loadMovie(DATA_DIR "clip.mp4");  // the error line says why, if it does not load
    movie.play();
  }

  void update() override { movie.update(); }

  void draw() override {
    ofSetColor(255, 255, 255);
    movie.draw(0, 0, 640, 480);
    // The position along the bottom, the rest of the movie dimmed.
    ofSetColor(255, 255, 255, 200);
    ofRect(0, 470, 640 * movie.getPosition(), 10);
    ofSetColor(80, 80, 80);
    ofRect(640 * movie.getPosition(), 470, 640 * (1 - movie.getPosition()), 10);
    const char* loops[] = {"none", "palindrome", "normal"};
    ofSetColor(255, 255, 255);
    ofDrawBitmapString("frame " + ofToString(movie.getCurrentFrame()) + " of " +
                           ofToString(movie.getTotalNumFrames()) + "   speed " +
                           ofToString(movie.getSpeed(), 1) + "   loop " +
                           loops[movie.getLoopState()] + (movie.isPaused() ? "   paused" : ""),
                       12, 460);
  }

  void mouseDragged(int x, int, int) override { scrub(x); }
  void mousePressed(int x, int, int) override { scrub(x); }

  void keyPressed(int key) override {
    if (key == OF_KEY_RIGHT) movie.setSpeed(movie.getSpeed() + 0.5f);
    if (key == OF_KEY_LEFT) movie.setSpeed(movie.getSpeed() - 0.5f);
    if (key == ' ') movie.setPaused(!movie.isPaused());
    if (key == 'l') movie.setLoopState(ofLoopType((movie.getLoopState() + 1) % 3));
    if (movie.getIsMovieDone() && key != ' ') movie.play();
  }

 private:
  void scrub(int x) { movie.setPosition(ofClamp(x / 640.0f, 0, 1)); }
  ofVideoPlayer movie;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new PlayerApp());
}
