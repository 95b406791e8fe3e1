// Two sketches sharing parameters over OSC: run it twice, each listening on its own port and
// sending to the other's, and drag a slider in either window: the other follows.
//   osc_shared_params 9001 9002 &   osc_shared_params 9002 9001
// Arguments: the port to listen on, the port to send to, the host (default 127.0.0.1), and
// --lead to set the values once after a second, as a user dragging the sliders would (for the
// test, which checks the other window follows).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ofMain.h"

class SharedApp : public ofBaseApp {
 public:
  SharedApp(int port, int remotePort, std::string host, bool lead)
      : port(port), remotePort(remotePort), host(std::move(host)), lead(lead) {}

  void setup() override {
    ofBackground(ofColor(20, 22, 30));
    ofSetCircleResolution(48);
    ofEnableAlphaBlending();
    shape.add(count, radius, spread, spin);
    look.add(colour, filled);
    params.add(shape, look);
    sync.setup(params, port, host, remotePort);
  }

  void update() override {
    if (lead && ofGetFrameNum() == 60) {
      count = 9;
      radius = 48;
      spread = 230;
      spin = 35;
      colour = ofColor(90, 200, 255, 200);
      filled = false;
    }
  }

  void draw() override {
    ofPushMatrix();
    ofTranslate(ofGetWidth() * 0.62f, ofGetHeight() * 0.5f);
    ofRotate(spin);
    ofSetColor(colour);
    if (filled) {
      ofFill();
    } else {
      ofNoFill();
    }
    for (int i = 0; i < count; ++i) {
      const float a = i * 2 * PI / count;
      ofCircle(spread * std::cos(a), spread * std::sin(a), radius);
    }
    ofPopMatrix();
    ofFill();
    ofSetColor(ofColor(200, 200, 210));
    ofDrawBitmapString(
        "listening on " + ofToString(sync.getPort()) + ", sending to " + ofToString(remotePort), 20,
        ofGetHeight() - 20);
    ofDrawGui(params);
  }

 private:
  int port, remotePort;
  std::string host;
  bool lead;
  ofParameter<int> count{"count", 5, 1, 24};
  ofParameter<float> radius{"radius", 30, 5, 120};
  ofParameter<float> spread{"spread", 150, 0, 300};
  ofParameter<float> spin{"spin", 0, -180, 180};
  ofParameter<ofColor> colour{"colour", ofColor(255, 150, 60, 220)};
  ofParameter<bool> filled{"filled", true};
  ofParameterGroup shape{"shape"}, look{"look"}, params{"shared"};
  ofOscSync sync;
};

int main(int argc, char** argv) {
  const int port = argc > 1 ? std::atoi(argv[1]) : 9001;
  const int remote = argc > 2 ? std::atoi(argv[2]) : 9002;
  std::string host = "127.0.0.1";
  bool lead = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--lead") == 0) {
      lead = true;
    } else {
      host = argv[i];
    }
  }
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new SharedApp(port, remote, host, lead));
}
