// Colour as a value: a hue-saturation wheel and brightness strip built with ofColor::fromHsb,
// gradients from getLerped, colours from hex, and the one trap of a single number.
#include <cmath>

#include "ofMain.h"

class ColourApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(ofColor(24)); }

  void draw() override {
    drawWheel(230, 250, 200);
    drawGradients(480, 60);
    drawSingleNumberTrap(480, 560);
  }

 private:
  // Hue goes round the wheel, saturation out from the grey centre, all at full brightness.
  void drawWheel(float cx, float cy, float radius) {
    ofSetCircleResolution(8);
    const int rings = 24, hues = 128;
    for (int ring = 0; ring <= rings; ring++) {
      const float sat = 255.0f * ring / rings;
      const float dist = radius * ring / rings;
      const int steps = ring == 0 ? 1 : hues;
      for (int i = 0; i < steps; i++) {
        const float hue = 256.0f * i / steps;
        ofSetColor(ofColor::fromHsb(hue, sat, 255));
        const float angle = ofDegToRad(360.0f * i / steps);
        ofCircle(cx + dist * std::cos(angle), cy + dist * std::sin(angle), 6);
      }
    }
    // Below it, one hue from black to full brightness.
    for (int x = 0; x < 400; x += 4) {
      ofSetColor(ofColor::fromHsb(150, 200, 255.0f * x / 400));
      ofRect(cx - 200 + x, cy + radius + 40, 4, 40);
    }
    ofSetColor(ofColor(220));
    ofDrawBitmapString("ofColor::fromHsb(hue, saturation, brightness)", cx - 200,
                       cy + radius + 100);
  }

  // Each band blends two colours across its width.
  void drawGradients(float x, float y) {
    const ofColor pairs[][2] = {
        {ofColor(255, 0, 0), ofColor(0, 0, 255)},
        {ofColor::fromHex(0xFFD700), ofColor::fromHex(0x006400)},
        {ofColor(0), ofColor(255)},
        {ofColor::fromHsb(0, 255, 255), ofColor::fromHsb(128, 255, 255)},
    };
    const float width = 500, height = 70;
    for (int band = 0; band < 4; band++) {
      for (int i = 0; i < width; i += 2) {
        ofSetColor(pairs[band][0].getLerped(pairs[band][1], i / width));
        ofRect(x + i, y + band * (height + 30), 2, height);
      }
    }
    // A translucent colour over the bands: alpha is the fourth channel.
    ofEnableAlphaBlending();
    ofSetColor(ofColor(255, 255, 255, 90));
    ofRect(x + 150, y - 20, 200, 4 * (height + 30) + 10);
    ofDisableAlphaBlending();
    ofSetColor(ofColor(220));
    ofDrawBitmapString("a.getLerped(b, t)", x, y + 4 * (height + 30) + 20);
  }

  // One number is a hex colour: 255 is 0x0000FF, pure blue. A grey is ofColor(grey).
  void drawSingleNumberTrap(float x, float y) {
    ofSetColor(255);  // blue!
    ofRect(x, y, 150, 60);
    ofSetColor(ofColor(255));  // white
    ofRect(x + 250, y, 150, 60);
    ofSetColor(ofColor(220));
    ofDrawBitmapString("ofSetColor(255): hex, blue", x, y + 80);
    ofDrawBitmapString("ofSetColor(ofColor(255)): white", x + 250, y + 80);
  }
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(30);
  ofRunApp(new ColourApp());
}
