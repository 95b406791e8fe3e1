#pragma once

#include "ofMain.h"

class SketchApp : public ofBaseApp {
 public:
  void setup() override;   // once, before the first frame (nothing drawn here shows)
  void update() override;  // every frame, before draw: change your state here
  void draw() override;    // every frame, on a freshly cleared window

  void keyPressed(
      int key) override;  // Esc ends the program after this (unless typing in the panel)
  void keyReleased(int key) override;
  void mouseMoved(int x, int y) override;
  void mouseDragged(int x, int y, int button) override;
  void mousePressed(int x, int y, int button) override;
  using ofBaseApp::mouseReleased;  // keeps the form without arguments visible
  void mouseReleased(int x, int y, int button) override;
  void windowResized(int w, int h) override;
  void exit() override;  // once, at the end

 private:
  float radius = 40;  // of the disc in the middle, breathing around `size`
  bool pressed = false;

  // Parameters: numbers to tune while the sketch runs. Each is a name, a value and (for
  // numbers) a range; it reads as its value. The group is what the panel shows and what
  // settings.json keeps (Save and Load on the panel).
  ofParameter<float> size{"size", 40, 5, 200};
  ofParameter<float> speed{"speed", 2, 0, 10};
  ofParameter<ofColor> colour{"colour", ofColor(64, 160, 255)};
  ofParameterGroup params{"@NAME@"};
};
