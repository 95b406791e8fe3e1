// An orbiting camera in a real window, for the end-to-end test: it prints the
// camera's position, target and distance whenever they change, so the test
// sees what real X input did to it.
#include <cstdio>

#include "ofMain.h"

class ProbeApp : public ofBaseApp {
 public:
  void setup() override {
    cam.setDistance(500);
    std::printf("first frame\n");
    std::fflush(stdout);
  }
  void draw() override {
    cam.begin();
    ofBox(100);
    cam.end();
    const ofVec3f p = cam.getPosition(), t = cam.getTarget();
    char line[160];
    std::snprintf(line, sizeof line, "cam %.1f %.1f %.1f target %.1f %.1f %.1f distance %.1f\n",
                  p.x, p.y, p.z, t.x, t.y, t.z, cam.getDistance());
    if (line != last) {
      last = line;
      std::fputs(line, stdout);
      std::fflush(stdout);
    }
  }
  ofEasyCam cam;
  std::string last;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 400, 300, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new ProbeApp());
}
