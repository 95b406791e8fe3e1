#pragma once

/// @file
/// The window interface the runner talks to.

#include <string>

#include "ofTypes.h"

class ofBaseApp;

/// What the runner needs of a window. Every operation has a do-nothing body (getters return
/// 0), so a recording or headless window overrides only what it uses. ofAppGlutWindow is the
/// real one; the accessors of ofAppRunner.h forward here.
class ofAppBaseWindow {
 public:
  ofAppBaseWindow() {}           ///< Does nothing.
  virtual ~ofAppBaseWindow() {}  ///< Does nothing.

  /// Opens the window (@p w x @p h, a screen mode) and its OpenGL context; ofSetupOpenGL.
  virtual void setupOpenGL(int /*w*/, int /*h*/, int /*screenMode*/) {}
  /// Connects input, idle and display handling; ofRunApp calls it before running.
  virtual void initializeWindow() {}
  /// Runs the application: setup, update, then the main loop, which never returns.
  virtual void runAppViaInfiniteLoop(ofBaseApp* /*appPtr*/) {}

  virtual void hideCursor() {}  ///< See ofHideCursor.
  virtual void showCursor() {}  ///< See ofShowCursor.

  virtual void setWindowPosition(int /*x*/, int /*y*/) {}  ///< See ofSetWindowPosition.
  virtual void setWindowShape(int /*w*/, int /*h*/) {}     ///< See ofSetWindowShape.

  virtual int getFrameNum() { return 0; }     ///< See ofGetFrameNum.
  virtual float getFrameRate() { return 0; }  ///< See ofGetFrameRate.

  /// Window position on the screen in x and y; see ofGetWindowPositionX.
  virtual ofPoint getWindowPosition() { return ofPoint(); }
  /// Drawing-area size in x and y; see ofGetWidth.
  virtual ofPoint getWindowSize() { return ofPoint(); }
  /// Screen size in x and y; see ofGetScreenWidth.
  virtual ofPoint getScreenSize() { return ofPoint(); }

  virtual void setFrameRate(float /*targetRate*/) {}     ///< See ofSetFrameRate.
  virtual void setWindowTitle(std::string /*title*/) {}  ///< See ofSetWindowTitle.

  virtual int getWindowMode() { return 0; }  ///< See ofGetWindowMode.

  virtual void setFullscreen(bool /*fullscreen*/) {}  ///< See ofSetFullscreen.
  virtual void toggleFullscreen() {}                  ///< See ofToggleFullscreen.

  virtual void enableSetupScreen() {}   ///< See ofEnableSetupScreen.
  virtual void disableSetupScreen() {}  ///< See ofDisableSetupScreen.
};
