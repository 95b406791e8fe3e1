// Bitmap text: the built-in 8x13 font, line breaks, colours, and every
// printable character. The pointer carries a label. Esc ends it.
#include <cstdio>

#include "ofMain.h"

class TextApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(250, 246, 235); }

  void draw() override {
    ofSetColor(20, 20, 20);
    // (x, y) is the baseline of the first line; "\n" starts the next one.
    ofDrawBitmapString(
        "The built-in font is 8 x 13 pixels.\n"
        "Each line is 13 pixels below the last.\n"
        "Text takes the current colour:",
        20, 30);
    const int colours[] = {0xc0392b, 0x27ae60, 0x2980b9, 0x8e44ad};
    const char* names[] = {"red", "green", "blue", "purple"};
    for (int i = 0; i < 4; i++) {
      ofSetColor(colours[i]);
      ofDrawBitmapString(names[i], 20 + i * 80, 80);
    }

    // Every printable character, sixteen to a row, on a panel.
    ofSetColor(40, 44, 52);
    ofRect(20, 110, 16 * 20 + 20, 6 * 22 + 16);
    ofSetColor(230, 230, 230);
    for (int code = 32; code < 128; code++) {
      const int col = code % 16, row = code / 16 - 2;
      ofDrawBitmapString(std::string(1, static_cast<char>(code)), 30 + col * 20, 132 + row * 22);
    }

    // Large text is small text drawn again and again: a bold look by offsets.
    ofSetColor(200, 60, 20);
    for (int dx = 0; dx < 2; dx++) ofDrawBitmapString("Bold by drawing twice", 380 + dx, 140);

    // Numbers are formatted before they are drawn.
    char line[64];
    std::snprintf(line, sizeof line, "pointer at %d, %d", mouseX, mouseY);
    ofSetColor(20, 20, 20);
    ofDrawBitmapString(line, 20, 300);
    ofDrawBitmapString("label", mouseX + 12, mouseY);
  }
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new TextApp());
}
