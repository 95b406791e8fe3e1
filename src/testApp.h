#pragma once

#include "ofMain.h"
#include "tentacle.h"

// The demo: a tentacle that follows the pointer, under a help box that any
// key hides.
class testApp : public ofBaseApp {
 public:
  ~testApp() override;

  void setup() override;
  void update() override;
  void draw() override;

  void keyPressed(int key) override;
  void keyReleased(int key) override;
  void mouseMoved(int x, int y) override;
  void mouseDragged(int x, int y, int button) override;
  void mousePressed(int x, int y, int button) override;
  using ofBaseApp::mouseReleased;
  void mouseReleased(int x, int y, int button) override;

  void toggleFullscreen();

  // Given their real values in setup; these only make a controller that
  // has not been set up safe to delete.
  bool bFullscreen = false;  // last request, never read back from the window
  bool paused = false;
  bool showSplash = true;
  Tentacle* tentacle = nullptr;  // owned
};
