#include "SketchApp.h"
#include "ofMain.h"

int main() {
  ofAppGlutWindow window;  // lives as long as the program
  ofSetupOpenGL(&window, 800, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // From here on the runner owns the app and deletes it at exit: create it
  // with new, never on the stack. ofRunApp does not return.
  ofRunApp(new SketchApp());
}
