// Spectrum: a looped chord drawn as bands of its spectrum
// (ofSoundGetSpectrum, the lowest 64 of 512) in a ring around a disc that swells with the level
// (ofSoundGetLevel). S plays a sine sweep across the bands, D a drum hit.
// Esc ends it.
#include <cmath>

#include "ofMain.h"

namespace {
// 512 bands of 43 Hz; the ring shows the lowest 64 (to 2.8 kHz), where the chord is.
constexpr int kAll = 512, kBands = 64;
}  // namespace

class SpectrumApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(10, 10, 18);
    ofSetFrameRate(60);
    chord.loadSound("chord.ogg");
    chord.setLoop(true);
    chord.play();
    sweep.loadSound("sweep.flac");
    drum.loadSound("drum.wav");
    drum.setMultiPlay(true);
    for (float& s : smooth) s = 0;
  }

  void keyPressed(int key) override {
    if (key == 's' || key == 'S') sweep.play();
    if (key == 'd' || key == 'D') drum.play();
  }

  void update() override {
    // Bands fall slowly and jump up at once, so the ring reads steadily at 60 fps.
    const float* bands = ofSoundGetSpectrum(kAll);
    for (int i = 0; i < kBands; ++i) smooth[i] = std::max(bands[i], smooth[i] * 0.9f);
    level = std::max(ofSoundGetLevel(), level * 0.9f);
  }

  void draw() override {
    const float cx = ofGetWidth() / 2.0f, cy = ofGetHeight() / 2.0f;
    ofSetColor(60, 80, 160);
    ofCircle(cx, cy, 40 + 300 * level);
    for (int i = 0; i < kBands; ++i) {
      const float a = TWO_PI * i / kBands;
      const float len = 20 + 400 * std::sqrt(smooth[i]);
      ofSetColor(ofColor::fromHsb(i * 255 / kBands, 200, 255));
      ofLine(cx + 150 * std::cos(a), cy + 150 * std::sin(a), cx + (150 + len) * std::cos(a),
             cy + (150 + len) * std::sin(a));
    }
    ofSetColor(ofColor(230));
    ofDrawBitmapString("level " + ofToString(level, 3) + "   S: sweep   D: drum", 20, 30);
  }

 private:
  ofSoundPlayer chord, sweep, drum;
  float smooth[kBands];
  float level = 0;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 640, OF_SCREEN_WINDOW);
  ofRunApp(new SpectrumApp());
}
