// The window: title, position, size, full screen and cursor, from keys.
// Esc ends it.
#include <cstdio>

#include "ofMain.h"

class WindowApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(235, 240, 245);
    ofSetWindowTitle("window_control");
    ofSetWindowPosition(60, 40);
  }

  void draw() override {
    const int w = ofGetWidth(), h = ofGetHeight();
    // A frame along the edges shows the drawing area, whatever its size.
    ofNoFill();
    ofSetLineWidth(6);
    ofSetColor(40, 120, 200);
    ofRect(3, 3, w - 6, h - 6);
    ofSetLineWidth(1);
    ofFill();
    ofSetColor(210, 220, 230);
    ofRect(20, 20, 400, 170);

    char line[96];
    ofSetColor(20, 30, 40);
    int y = 40;
    auto show = [&](const char* text) {
      ofDrawBitmapString(text, 30, y);
      y += 16;
    };
    std::snprintf(line, sizeof line, "size        %d x %d", w, h);
    show(line);
    std::snprintf(line, sizeof line, "position    %d, %d", ofGetWindowPositionX(),
                  ofGetWindowPositionY());
    show(line);
    std::snprintf(line, sizeof line, "screen      %d x %d", ofGetScreenWidth(),
                  ofGetScreenHeight());
    show(line);
    show(ofGetWindowMode() == OF_SCREEN_FULLSCREEN ? "mode        full screen"
                                                   : "mode        window");
    std::snprintf(line, sizeof line, "cursor      %s", cursorShown ? "shown" : "hidden");
    show(line);
    std::snprintf(line, sizeof line, "title       %s", titles[title]);
    show(line);
    show("");
    show("F full screen   C cursor   T title");
    show("arrows move the window");
  }

  void keyPressed(int key) override {
    if (key == 'f' || key == 'F') ofToggleFullscreen();
    if (key == 'c' || key == 'C') {
      cursorShown = !cursorShown;
      if (cursorShown)
        ofShowCursor();
      else
        ofHideCursor();
    }
    if (key == 't' || key == 'T') {
      title = (title + 1) % 3;
      ofSetWindowTitle(titles[title]);
    }
    const int step = 20;
    const int x = ofGetWindowPositionX(), y = ofGetWindowPositionY();
    if (key == OF_KEY_LEFT) ofSetWindowPosition(x - step, y);
    if (key == OF_KEY_RIGHT) ofSetWindowPosition(x + step, y);
    if (key == OF_KEY_UP) ofSetWindowPosition(x, y - step);
    if (key == OF_KEY_DOWN) ofSetWindowPosition(x, y + step);
  }

 private:
  const char* titles[3] = {"window_control", "a new title", "and another"};
  int title = 0;            // index into titles
  bool cursorShown = true;  // as far as we have asked
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(30);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new WindowApp());
}
