// Typography: TrueType fonts found by name through fontconfig, at several
// sizes; lines centred and right-aligned by measuring them; text turned by
// the transforms; a right-to-left line shaped as its script needs. Nothing
// moves; Esc ends it.
#include <string>

#include "ofMain.h"

class TypographyApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(250, 246, 236);
    title.loadFont("DejaVu Serif:bold", 44);
    body.loadFont("DejaVu Serif", 18);
    mono.loadFont("monospace", 14);
    // DejaVu Serif has no Hebrew or Arabic; the sans face has both.
    rtl.loadFont("DejaVu Sans", 22);
    for (int i = 0; i < 4; i++) sizes[i].loadFont("DejaVu Sans", kSizes[i]);
  }

  void draw() override {
    const float w = static_cast<float>(ofGetWidth());

    // Centred: half the measured width to the left of the middle.
    const std::string heading = "Shaped like a book";
    ofSetColor(40, 40, 60);
    title.drawString(heading, (w - title.stringWidth(heading)) / 2, 70);

    // The ink box the measures give, around the text they measured.
    const std::string boxed = "fi fl AV To \xe2\x80\x94 measured ink";
    const ofRectangle box = body.getStringBoundingBox(boxed, 40, 130);
    ofSetColor(220, 120, 90);
    ofNoFill();
    ofRect(box.x - 1, box.y - 1, box.width + 2, box.height + 2);
    ofFill();
    ofSetColor(30, 30, 30);
    body.drawString(boxed, 40, 130);

    // Right-aligned: each line ends 40 pixels from the right edge.
    const std::string lines[] = {"right-aligned", "by stringWidth", "and arithmetic"};
    for (int i = 0; i < 3; i++) {
      ofSetColor(60, 90, 150);
      body.drawString(lines[i], w - 40 - body.stringWidth(lines[i]), 110 + 26 * i);
    }

    // Sizes: the em size is the size in pixels; lines one line height apart.
    float y = 180;
    for (int i = 0; i < 4; i++) {
      y += sizes[i].getLineHeight();
      ofSetColor(30, 30, 30);
      sizes[i].drawString(std::to_string(kSizes[i]) + " px  Hamburgefonts", 40, y);
    }

    // Turned text follows the current transform.
    for (int i = 0; i < 6; i++) {
      ofPushMatrix();
      ofTranslate(620, 330);
      ofRotate(-75.0f + 30.0f * i);
      ofSetColor(40 + 35 * i, 80, 200 - 25 * i);
      body.drawString("rotated", 30, 6);
      ofPopMatrix();
    }

    // Right to left: Hebrew and Arabic, shaped and put in display order.
    ofSetColor(120, 40, 60);
    const std::string hebrew = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d";
    const std::string arabic =
        "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 "
        "\xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85";
    const std::string both = hebrew + "   " + arabic;
    rtl.drawString(both, w - 40 - rtl.stringWidth(both), 470);

    // Translucent text blends once alpha blending is on.
    ofEnableAlphaBlending();
    ofSetColor(30, 30, 30, 90);
    mono.drawString("monospace, 14 px, alpha 90\nsecond line: '\\n' starts it", 40, 470);
    ofDisableAlphaBlending();
  }

 private:
  static constexpr int kSizes[4] = {12, 20, 32, 52};
  ofTrueTypeFont title, body, mono, rtl;
  ofTrueTypeFont sizes[4];
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 520, OF_SCREEN_WINDOW);
  ofSetFrameRate(30);
  ofRunApp(new TypographyApp());
}
