// A perfect loop, recorded. Everything moves with the phase of a 4-second
// cycle taken from the elapsed time, in whole turns, so the picture at 4 s is
// the picture at 0. R records one cycle to recording_loop.mp4: the clock is
// restarted with the recording, which steps it 1/60 s per frame, and stopped
// at 4 s, so the file holds frames 0 to 239 and plays on in a seamless loop.
// The same without a key: scripts/record.sh --fps 60 --seconds 4 --out
// loop.mp4 -- build/examples/recording_loop/recording_loop. Esc ends it.
#include <cmath>

#include "ofMain.h"

class LoopApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(12, 14, 24);
    ofSetFrameRate(60);
    ofSetCircleResolution(40);
  }

  void update() override {
    // One cycle recorded: stop before the frame that would repeat the first.
    if (recordingByKey && ofGetElapsedTimef() >= kCycle) {
      ofStopRecording();
      recordingByKey = false;
    }
    phase = std::fmod(ofGetElapsedTimef(), kCycle) / kCycle;
  }

  void draw() override {
    const float cx = 320, cy = 250, turn = static_cast<float>(2 * PI);
    // Twelve dots on a ring that turns once a cycle, under a swelling wave that
    // runs round it twice a cycle.
    for (int i = 0; i < 12; i++) {
      const float a = turn * (phase + i / 12.0f);
      const float swell = 0.5f + 0.5f * std::sin(turn * (2 * phase + i / 4.0f));
      ofSetColor(90 + static_cast<int>(150 * swell), 140, 255 - static_cast<int>(120 * swell));
      ofCircle(cx + 150 * std::cos(a), cy + 150 * std::sin(a), 8 + 14 * swell);
    }
    // A 2:3 figure traced by a point that runs round it once a cycle.
    ofSetColor(240, 200, 90);
    ofSetLineWidth(2);
    const int steps = 120;
    for (int k = 0; k < steps; k++) {
      const float u = turn * k / steps, v = turn * (k + 1) / steps;
      ofLine(cx + 90 * std::sin(2 * u), cy + 90 * std::sin(3 * u), cx + 90 * std::sin(2 * v),
             cy + 90 * std::sin(3 * v));
    }
    const float p = turn * phase;
    ofCircle(cx + 90 * std::sin(2 * p), cy + 90 * std::sin(3 * p), 10);

    ofSetColor(200, 200, 220);
    ofDrawBitmapString(ofIsRecording() ? "recording" : "R: record one cycle to recording_loop.mp4",
                       20, 460);
  }

  void keyPressed(int key) override {
    if ((key == 'r' || key == 'R') && !ofIsRecording() &&
        ofStartRecording("recording_loop.mp4", 60)) {
      // The recording's clock starts the cycle at 0.
      ofResetElapsedTimeCounter();
      recordingByKey = true;
    }
  }

 private:
  static constexpr float kCycle = 4;
  float phase = 0;
  bool recordingByKey = false;
};

int main() {
  ofSetupOpenGL(640, 480, OF_SCREEN_WINDOW);
  ofRunApp(new LoopApp());
}
