// Noise: a flow field whose arrows turn with 2-D noise, and a landscape of ridges, each a line
// whose height is 1-D noise. ofNoise gives the same values on every run, so this picture never
// changes; press a key to move through the noise in time.
#include <cmath>

#include "ofMain.h"

class NoiseApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(ofColor(12, 16, 28)); }

  void keyPressed(int /*key*/) override { time += 0.25f; }

  void draw() override {
    drawFlowField();
    drawRidges();
  }

 private:
  float time = 0.0f;  // the third noise coordinate, moved by key presses

  // Each short line points where the noise turns it; its brightness is the noise itself.
  void drawFlowField() {
    const float spacing = 16, scale = 0.004f;
    ofSetLineWidth(2);
    for (float y = 8; y < 420; y += spacing) {
      for (float x = 8; x < 1024; x += spacing) {
        const float n = ofNoise(x * scale, y * scale, time);
        const float angle = ofDegToRad(n * 720.0f);
        ofSetColor(ofColor::fromHsb(120 + n * 100, 140, 140 + n * 115));
        ofLine(x, y, x + std::cos(angle) * spacing * 0.8f, y + std::sin(angle) * spacing * 0.8f);
      }
    }
    ofSetLineWidth(1);
  }

  // Ridges from far (pale, smooth) to near (dark, rough): more octaves nearer.
  void drawRidges() {
    for (int layer = 0; layer < 5; layer++) {
      const float base = 480 + layer * 55;
      const ofColor colour = ofColor(120, 140, 190).getLerped(ofColor(20, 30, 40), layer / 4.0f);
      ofSetColor(colour);
      float lastY = 0;
      for (int x = 0; x <= 1024; x += 4) {
        float height = 0, amplitude = 90, frequency = 0.004f;
        for (int octave = 0; octave <= layer; octave++) {
          height += ofSignedNoise(x * frequency, layer * 10.0f + time) * amplitude;
          amplitude *= 0.5f;
          frequency *= 2.0f;
        }
        const float y = base + height;
        // Filled below the ridge line with thin rectangles, so nearer layers hide farther ones.
        ofRect(static_cast<float>(x), y, 4, 768 - y);
        if (x > 0) {
          ofSetColor(colour.getLerped(ofColor(255), 0.3f));
          ofLine(static_cast<float>(x - 4), lastY, static_cast<float>(x), y);
          ofSetColor(colour);
        }
        lastY = y;
      }
    }
  }
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(30);
  ofRunApp(new NoiseApp());
}
