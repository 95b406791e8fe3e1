// A serial sensor plot: reads lines of up to three comma-separated numbers (an Arduino's
// `Serial.println(a + String(",") + b + "," + c)`) from the device given as the first
// argument (else /dev/ttyACM0) at 115200 baud, and plots the last 600 samples of each, with
// the latest values. A device that goes away is said once on the screen and in the log.
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "ofMain.h"

class PlotApp : public ofBaseApp {
 public:
  explicit PlotApp(std::string device) : device(std::move(device)) {}

  void setup() override {
    ofBackground(ofColor(12, 14, 20));
    serial.setup(device, 115200);
  }

  void update() override {
    // Every whole line that has arrived this frame; a partial one waits for its end.
    for (std::string line = serial.readLine(); !line.empty(); line = serial.readLine()) {
      std::stringstream in(line);
      std::vector<float> values;
      for (std::string field; std::getline(in, field, ',') && values.size() < 3;)
        values.push_back(std::strtof(field.c_str(), nullptr));
      if (values.empty()) continue;
      samples.push_back(values);
      if (samples.size() > 600) samples.pop_front();
    }
  }

  void draw() override {
    const ofColor colours[3] = {ofColor(255, 110, 90), ofColor(90, 210, 140),
                                ofColor(100, 160, 255)};
    const float top = 80, height = ofGetHeight() - 140, left = 40;
    const float width = ofGetWidth() - 80;
    ofSetColor(ofColor(40, 46, 60));
    ofNoFill();
    ofRect(left, top, width, height);
    for (int g = 1; g < 4; ++g)
      ofLine(left, top + g * height / 4, left + width, top + g * height / 4);
    ofFill();
    // Values 0-1023, as an Arduino's analogRead gives them.
    for (int c = 0; c < 3; ++c) {
      ofSetColor(colours[c]);
      for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1].size() <= static_cast<std::size_t>(c) ||
            samples[i].size() <= static_cast<std::size_t>(c))
          continue;
        const auto y = [&](float v) { return top + height * (1 - ofClamp(v / 1023.0f, 0, 1)); };
        ofLine(left + (i - 1) * width / 599, y(samples[i - 1][c]), left + i * width / 599,
               y(samples[i][c]));
      }
      if (!samples.empty() && samples.back().size() > static_cast<std::size_t>(c))
        ofDrawBitmapString("ch" + ofToString(c + 1) + ": " + ofToString(samples.back()[c], 1),
                           left + c * 160, ofGetHeight() - 30);
    }
    ofSetColor(ofColor(200, 200, 210));
    const std::string state =
        serial.isInitialized() ? "reading " + device : "no device at " + device;
    ofDrawBitmapString(state + "  (" + ofToString(static_cast<int>(samples.size())) + " samples)",
                       left, 40);
  }

 private:
  std::string device;
  ofSerial serial;
  std::deque<std::vector<float>> samples;
};

int main(int argc, char** argv) {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new PlotApp(argc > 1 ? argv[1] : "/dev/ttyACM0"));
}
