#pragma once

// How a live host runs a sketch's own main() from a module: while a catcher is
// set, ofSetupOpenGL and ofRunApp hand it their arguments and return instead of
// opening a window and running the loop. Not installed.

class ofBaseApp;
class ofAppBaseWindow;

struct ofLiveCatcher {
  // The window main() asked for; the catcher may open the real one with it.
  void (*setupOpenGL)(int w, int h, int screenMode) = nullptr;
  // The app main() made; the catcher owns it from then on.
  void (*runApp)(ofBaseApp* app) = nullptr;
};

// Sets the catcher (a record that outlives its use), or none.
void ofLiveSetCatcher(const ofLiveCatcher* catcher);
// True while a catcher is set.
bool ofLiveCatching();
