// A sketch with sound for the recording tests: a 440 Hz tone from
// audioRequested in the left channel, and the file PROBE_SAMPLE played hard
// right in frame 30's update. Draws a bar as long as the level and prints
// "frame N level=L" each frame.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ofMain.h"

namespace {

class SoundProbe : public ofBaseApp {
 public:
  void setup() override {
    ofSetFrameRate(60);
    ofBackground(0, 0, 0);
    ofSoundStreamSetup(2, 0, this, 44100, 256, 4);
    if (const char* path = std::getenv("PROBE_SAMPLE")) sample.loadSound(path);
    sample.setPan(1);
  }
  void update() override {
    if (ofGetFrameNum() == 30) sample.play();
  }
  void draw() override {
    const float level = ofSoundGetLevel();
    std::printf("frame %d level=%.6f\n", ofGetFrameNum(), level);
    std::fflush(stdout);
    ofSetColor(ofColor(255));
    ofRect(0, 50, level * 400, 20);
  }
  void audioRequested(float* out, int n, int ch) override {
    for (int i = 0; i < n; ++i) {
      out[i * ch] = 0.25f * float(std::sin(phase));
      phase = std::fmod(phase + 2 * M_PI * 440 / 44100, 2 * M_PI);
    }
  }

 private:
  ofSoundPlayer sample;
  double phase = 0;
};

}  // namespace

int main() {
  ofSetupOpenGL(160, 120, OF_SCREEN_WINDOW);
  ofRunApp(new SoundProbe());
}
