#include "ofAppRunner.h"

#include <cstdlib>

#include "ofAppGlutWindow.h"
#include "ofEventUtils.h"
#include "ofMath.h"
#include "ofPlatform.h"
#include "ofUtils.h"

// Module state of the runner.
static ofAppBaseWindow* window = nullptr;  // set by ofSetupOpenGL; never owned
static ofBaseApp* OFSAptr = nullptr;       // set by ofRunApp; owned from then on
static ofEventArgs voidEventArgs;          // passed with the exit event

void ofSetupOpenGL(ofAppBaseWindow* windowPtr, int w, int h, int screenMode) {
  window = windowPtr;
  window->setupOpenGL(w, h, screenMode);
}

void ofSetupOpenGL(int w, int h, int screenMode) {
  // Lives until the process ends, like a window the entry keeps.
  window = new ofAppGlutWindow();
  window->setupOpenGL(w, h, screenMode);
}

void ofRunApp(ofBaseApp* OFSA) {
  OFSAptr = OFSA;
  if (OFSAptr) {
    OFSAptr->mouseX = 0;
    OFSAptr->mouseY = 0;
  }
  // Registered after the static objects exist, so it runs before they go.
  std::atexit(ofExitCallback);
  window->initializeWindow();
  ofSeedRandom();
  ofResetElapsedTimeCounter();
  window->runAppViaInfiniteLoop(OFSAptr);
}

void ofExitCallback() {
  // No sound, movie or image module is ever started, so there is nothing
  // to release before the application goes.
  if (OFSAptr) OFSAptr->exit();
  ofNotifyEvent(ofEvents.exit, voidEventArgs);
  if (OFSAptr) delete OFSAptr;
  OFSAptr = nullptr;
}

int ofGetFrameNum() { return window->getFrameNum(); }
float ofGetFrameRate() { return window->getFrameRate(); }
void ofSetFrameRate(int targetRate) { window->setFrameRate(static_cast<float>(targetRate)); }
void ofHideCursor() { window->hideCursor(); }
void ofShowCursor() { window->showCursor(); }
void ofSetWindowPosition(int x, int y) { window->setWindowPosition(x, y); }
void ofSetWindowShape(int width, int height) { window->setWindowShape(width, height); }
int ofGetWindowPositionX() { return static_cast<int>(window->getWindowPosition().x); }
int ofGetWindowPositionY() { return static_cast<int>(window->getWindowPosition().y); }
int ofGetScreenWidth() { return static_cast<int>(window->getScreenSize().x); }
int ofGetScreenHeight() { return static_cast<int>(window->getScreenSize().y); }
int ofGetWidth() { return static_cast<int>(window->getWindowSize().x); }
int ofGetHeight() { return static_cast<int>(window->getWindowSize().y); }
void ofSetWindowTitle(std::string title) { window->setWindowTitle(title); }
void ofEnableSetupScreen() { window->enableSetupScreen(); }
void ofDisableSetupScreen() { window->disableSetupScreen(); }
void ofToggleFullscreen() { window->toggleFullscreen(); }
void ofSetFullscreen(bool fullscreen) { window->setFullscreen(fullscreen); }
int ofGetWindowMode() { return window->getWindowMode(); }

void ofSetVerticalSync(bool bSync) {
  // Silently left to the driver where no swap-control extension exists.
  ofPlatformSetSwapInterval(bSync ? 1 : 0);
}

void ofSleepMillis(int millis) { ofPlatformSleepMillis(millis); }
