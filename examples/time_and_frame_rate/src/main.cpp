// Time and frame rate. Motion is computed from elapsed time, so it keeps its
// speed whatever the frame rate: Up and Down change the rate while it runs,
// and the measured rate is shown. Esc ends it.
#include <cmath>
#include <cstdio>

#include "ofMain.h"

class TimeApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(15, 15, 25);
    ofSetFrameRate(targetRate);
  }

  void update() override {
    // One turn every 6 seconds, from the clock, not from a frame count.
    const float t = ofGetElapsedTimef();
    angle = static_cast<float>(std::fmod(t, 6.0f) / 6.0f * 2 * PI);
  }

  void draw() override {
    const float cx = 320, cy = 250, r = 160;
    ofSetCircleResolution(60);
    ofSetColor(50, 55, 80);
    ofCircle(cx, cy, r);
    // Twelve ticks round the face.
    ofSetColor(200, 200, 220);
    ofSetLineWidth(3);
    for (int i = 0; i < 12; i++) {
      const float a = static_cast<float>(i * PI / 6);
      ofLine(cx + std::cos(a) * (r - 20), cy + std::sin(a) * (r - 20), cx + std::cos(a) * r,
             cy + std::sin(a) * r);
    }
    ofSetLineWidth(1);
    // The hand, turning with time.
    const float hx = cx + std::sin(angle) * (r - 30), hy = cy - std::cos(angle) * (r - 30);
    ofSetColor(255, 120, 40);
    ofLine(cx, cy, hx, hy);
    ofCircle(hx, hy, 8);

    char line[96];
    ofSetColor(230, 230, 230);
    std::snprintf(line, sizeof line, "asked for %d fps, measured %.1f fps", targetRate,
                  ofGetFrameRate());
    ofDrawBitmapString(line, 20, 30);
    std::snprintf(line, sizeof line, "elapsed %.1f s, frame %d", ofGetElapsedTimef(),
                  ofGetFrameNum());
    ofDrawBitmapString(line, 20, 48);
    ofDrawBitmapString("Up / Down: change the frame rate", 20, 460);
  }

  void keyPressed(int key) override {
    if (key == OF_KEY_UP) targetRate = targetRate < 240 ? targetRate * 2 : 240;
    if (key == OF_KEY_DOWN) targetRate = targetRate > 8 ? targetRate / 2 : 4;
    ofSetFrameRate(targetRate);  // takes effect from the next frame
  }

 private:
  int targetRate = 60;  // frames per second asked for
  float angle = 0;      // of the hand, radians from twelve o'clock
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new TimeApp());
}
