// Input: the microphone (or the file TOOLKIT_AUDIO_IN names) as a level meter
// and the waveform of the last buffer, both copied out of audioReceived.
// Nothing is played. Esc ends it.
#include <array>
#include <cmath>
#include <mutex>

#include "ofMain.h"

class InputApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(14, 20, 16);
    ofSetFrameRate(60);
    if (!ofSoundStreamSetup(0, 1, this, 44100, 512, 4)) std::printf("no input\n");
  }

  // On the audio thread: a copy and a sum, then out.
  void audioReceived(float* in, int n, int ch) override {
    double sum = 0;
    std::lock_guard<std::mutex> lock(copyLock);
    for (int i = 0; i < n && i < int(wave.size()); ++i) {
      wave[size_t(i)] = in[i * ch];
      sum += double(in[i * ch]) * in[i * ch];
    }
    rms = float(std::sqrt(sum / n));
  }

  void draw() override {
    std::array<float, 512> copy;
    float level;
    {
      std::lock_guard<std::mutex> lock(copyLock);
      copy = wave;
      level = rms;
    }
    meter = std::max(level, meter * 0.95f);  // the meter falls back slowly
    const float w = ofGetWidth();
    ofSetColor(40, 60, 44);
    ofRect(20, 60, w - 40, 24);
    ofSetColor(120, 220, 120);
    ofRect(20, 60, (w - 40) * std::min(1.0f, meter * 2), 24);
    // As an oscilloscope: from the first rising zero crossing, so a steady tone stands still.
    size_t from = 1;
    while (from < copy.size() / 2 && !(copy[from - 1] < 0 && copy[from] >= 0)) ++from;
    const size_t shown = copy.size() / 2;
    ofSetColor(200, 240, 200);
    for (size_t i = 1; i < shown; ++i) {
      const float x0 = 20 + (w - 40) * (i - 1) / shown, x1 = 20 + (w - 40) * i / shown;
      ofLine(x0, 280 - copy[from + i - 1] * 150, x1, 280 - copy[from + i] * 150);
    }
    ofSetColor(ofColor(230));
    ofDrawBitmapString("input level " + ofToString(meter, 3), 20, 40);
  }

 private:
  std::mutex copyLock;
  std::array<float, 512> wave{};
  float rms = 0, meter = 0;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofRunApp(new InputApp());
}
