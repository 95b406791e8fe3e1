// Shapes and colour: filled and outlined shapes, line widths, circle
// resolution, alpha blending and smoothing. Nothing moves; Esc ends it.
#include "ofMain.h"

class ShapesApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(30, 32, 40); }

  void draw() override {
    // Filled rectangles in three ways of giving a colour.
    ofFill();
    ofSetColor(230, 80, 60);
    ofRect(20, 40, 120, 80);
    ofSetColor(0x3cb371);
    ofRect(160, 40, 120, 80);
    ofSetColor(70, 130, 230, 255);
    ofRect(300, 40, 120, 80);

    // Outlines take the line width.
    ofNoFill();
    ofSetColor(240, 240, 240);
    for (int i = 0; i < 3; i++) {
      ofSetLineWidth(1 + i * 3);
      ofRect(450 + i * 6, 40 + i * 6, 160 - i * 12, 80 - i * 12);
    }
    ofSetLineWidth(1);

    // Circle resolution: the number of sides a circle is drawn with.
    ofFill();
    const int resolutions[] = {3, 5, 8, 40};
    for (int i = 0; i < 4; i++) {
      ofSetCircleResolution(resolutions[i]);
      ofSetColor(250, 200, 40);
      ofCircle(80 + i * 150, 210, 50);
    }
    ofSetCircleResolution(40);

    // Blending: translucent discs mix where they overlap.
    ofEnableAlphaBlending();
    ofSetColor(255, 0, 0, 128);
    ofCircle(120, 360, 70);
    ofSetColor(0, 255, 0, 128);
    ofCircle(190, 360, 70);
    ofSetColor(0, 0, 255, 128);
    ofCircle(155, 420, 70);
    ofDisableAlphaBlending();

    // Smoothing: the same fan of lines, rough on the left, smooth on the right.
    ofSetColor(255, 255, 255);
    for (int half = 0; half < 2; half++) {
      if (half == 1) ofEnableSmoothing();
      for (int i = 0; i < 8; i++) ofLine(340 + half * 150, 300, 400 + half * 150, 300 + i * 20);
    }
    ofDisableSmoothing();

    ofSetColor(200, 200, 200);
    ofDrawBitmapString("fill, colour      outline, line width", 20, 20);
    ofDrawBitmapString("circle resolution 3, 5, 8, 40", 20, 285);
    ofDrawBitmapString("blending    rough | smooth lines", 260, 465);
  }
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new ShapesApp());
}
