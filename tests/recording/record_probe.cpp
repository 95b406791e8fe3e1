// A time-driven sketch for the recording tests. Each frame it prints what it
// saw:  frame N t=SECONDS ms=MILLIS rate=FPS rec=0|1
// Environment (besides the toolkit's TOOLKIT_RECORD...):
//   PROBE_START=path   ofStartRecording(path, 30) in setup
//   PROBE_STOP_AT=n    ofStopRecording in the update before frame n
//   PROBE_FRAMES=n     ends (std::exit(0), as Esc does) before frame n
//   PROBE_END=s|abort  ends there with status s instead, or by abort()
//   PROBE_WAIT_AT=n    before frame n, prints "waiting" and waits for the
//   PROBE_GO=file      file PROBE_GO to exist

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofMain.h"

namespace {

long envLong(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::atol(v) : -1;
}

class Probe : public ofBaseApp {
 public:
  void setup() override {
    ofSetFrameRate(30);  // paced, so that the test sees recording skip the sleep
    ofBackground(10, 20, 30);
    if (const char* path = std::getenv("PROBE_START")) {
      std::printf("start %d\n", ofStartRecording(path, 30) ? 1 : 0);
    }
  }

  void update() override {
    const long frame = ofGetFrameNum();
    if (frame == envLong("PROBE_STOP_AT")) ofStopRecording();
    if (frame == envLong("PROBE_FRAMES")) {
      const char* end = std::getenv("PROBE_END");
      if (end && std::string(end) == "abort") std::abort();
      std::exit(end ? std::atoi(end) : 0);
    }
    if (frame == envLong("PROBE_WAIT_AT")) {
      std::printf("waiting\n");
      std::fflush(stdout);
      while (access(std::getenv("PROBE_GO"), F_OK) != 0) usleep(10000);
    }
  }

  void draw() override {
    const float t = ofGetElapsedTimef();
    std::printf("frame %d t=%.6f ms=%d rate=%.3f rec=%d\n", ofGetFrameNum(), t,
                ofGetElapsedTimeMillis(), ofGetFrameRate(), ofIsRecording() ? 1 : 0);
    std::fflush(stdout);
    // Position and colour follow the time alone.
    ofSetColor(static_cast<int>(127 + 120 * std::sin(t * 3)), 180, 90);
    ofCircle(80 + 60 * std::sin(t * 2 * 3.14159265f), 60, 20);
    ofRect(static_cast<float>(std::fmod(t * 100, 160)), 100, 10, 10);
  }
};

}  // namespace

int main() {
  ofSetupOpenGL(160, 120, OF_SCREEN_WINDOW);
  ofRunApp(new Probe());
}
