// An OSC monitor: listens on a port (the first argument, else 9000; 0 picks a free one) and
// lists every address that has arrived, with its type tags and its latest arguments, newest
// first in colour. Try: oscsend localhost 9000 /hello ifs 1 2.5 world
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "ofMain.h"

class MonitorApp : public ofBaseApp {
 public:
  explicit MonitorApp(int port) : port(port) {}

  void setup() override {
    ofBackground(ofColor(16, 20, 28));
    if (receiver.setup(port)) {
      std::printf("osc_monitor: listening on port %d\n", receiver.getPort());
      std::fflush(stdout);
    }
  }

  void update() override {
    ofOscMessage m;
    while (receiver.getNextMessage(m)) {
      Row& row = rows[m.getAddress()];
      row.types.clear();
      row.values.clear();
      for (std::size_t i = 0; i < m.getNumArgs(); ++i) {
        row.types += m.getArgType(i);
        row.values += (i ? "  " : "") + describe(m, i);
      }
      row.count++;
      row.lastFrame = ofGetFrameNum();
    }
  }

  void draw() override {
    ofSetColor(ofColor(240, 200, 90));
    ofDrawBitmapString("OSC monitor, port " + ofToString(receiver.getPort()), 30, 40);
    ofSetColor(ofColor(120, 130, 150));
    ofDrawBitmapString("address                         tags    arguments", 30, 80);
    ofLine(30, 88, ofGetWidth() - 30, 88);
    // Striped rows, for the eye to follow a long line.
    ofFill();
    for (int i = 0; i < 16; i += 2) {
      ofSetColor(ofColor(24, 30, 42));
      ofRect(24, 95 + i * 20, ofGetWidth() - 48, 20);
    }
    int y = 110;
    for (const auto& [address, row] : rows) {
      // Fresh rows are bright; older ones fade over two seconds.
      const float age = ofClamp((ofGetFrameNum() - row.lastFrame) / 120.0f, 0, 1);
      ofSetColor(ofColor(120, 230, 160).getLerped(ofColor(150, 160, 170), age));
      ofDrawBitmapString(pad(address, 32) + pad(row.types, 8) + row.values, 30, y);
      y += 20;
      if (y > ofGetHeight() - 20) break;
    }
    if (rows.empty()) {
      ofSetColor(ofColor(150, 160, 170));
      ofDrawBitmapString("waiting for messages...", 30, 110);
    }
  }

 private:
  struct Row {
    std::string types, values;
    int count = 0;
    int lastFrame = 0;
  };

  static std::string describe(const ofOscMessage& m, std::size_t i) {
    switch (m.getArgType(i)) {
      case 'i':
      case 'h':
        return ofToString(m.getArgAsInt(i));
      case 'f':
      case 'd':
        return ofToString(m.getArgAsFloat(i), 3);
      case 's':
      case 'S':
        return "\"" + m.getArgAsString(i) + "\"";
      case 'b':
        return "<" + ofToString(static_cast<int>(m.getArgAsBlob(i).size())) + " bytes>";
      case 'T':
        return "true";
      case 'F':
        return "false";
      default:
        return std::string(1, m.getArgType(i));
    }
  }
  static std::string pad(const std::string& s, std::size_t n) {
    return s.size() >= n ? s.substr(0, n - 1) + " " : s + std::string(n - s.size(), ' ');
  }

  int port;
  ofOscReceiver receiver;
  std::map<std::string, Row> rows;
};

int main(int argc, char** argv) {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new MonitorApp(argc > 1 ? std::atoi(argv[1]) : 9000));
}
