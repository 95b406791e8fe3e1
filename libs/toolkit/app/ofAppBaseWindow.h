#pragma once

#include <string>

#include "ofTypes.h"

class ofBaseApp;

// What the runner needs of a window. Every operation has a do-nothing body
// so a recording or headless window overrides only what it uses.
class ofAppBaseWindow {
 public:
  ofAppBaseWindow() {}
  virtual ~ofAppBaseWindow() {}

  virtual void setupOpenGL(int /*w*/, int /*h*/, int /*screenMode*/) {}
  virtual void initializeWindow() {}
  virtual void runAppViaInfiniteLoop(ofBaseApp* /*appPtr*/) {}

  virtual void hideCursor() {}
  virtual void showCursor() {}

  virtual void setWindowPosition(int /*x*/, int /*y*/) {}
  virtual void setWindowShape(int /*w*/, int /*h*/) {}

  virtual int getFrameNum() { return 0; }
  virtual float getFrameRate() { return 0; }

  virtual ofPoint getWindowPosition() { return ofPoint(); }
  virtual ofPoint getWindowSize() { return ofPoint(); }
  virtual ofPoint getScreenSize() { return ofPoint(); }

  virtual void setFrameRate(float /*targetRate*/) {}
  virtual void setWindowTitle(std::string /*title*/) {}

  virtual int getWindowMode() { return 0; }

  virtual void setFullscreen(bool /*fullscreen*/) {}
  virtual void toggleFullscreen() {}

  virtual void enableSetupScreen() {}
  virtual void disableSetupScreen() {}
};
