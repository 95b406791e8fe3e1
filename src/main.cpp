/*
 * Opens a 1024 by 768 window and runs the tentacle demo.
 */
#include "ofMain.h"
#include "testApp.h"

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(300);
  ofSetVerticalSync(false);
  ofRunApp(new testApp());
  return 0;
}
