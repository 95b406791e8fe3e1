#include "ofAppRunner.h"

#include <cstdlib>

#include "ofAppGlutWindow.h"
#include "ofEventUtils.h"
#include "ofGraphicsDetail.h"
#include "ofMath.h"
#include "ofPlatform.h"
#include "ofRecordingDetail.h"
#include "ofUtils.h"
#include "ofWindowHooks.h"

// Module state of the runner.
static ofAppBaseWindow* window = nullptr;           // set by ofSetupOpenGL; never owned
static ofBaseApp* OFSAptr = nullptr;                // set by ofRunApp; owned from then on
static ofEventArgs voidEventArgs;                   // passed with the exit event
static bool bAppOnStack = false;                    // set by ofRunApp; such an app is never deleted
static const ofLiveCatcher* liveCatcher = nullptr;  // a live host running a module's main()

void ofLiveSetCatcher(const ofLiveCatcher* catcher) { liveCatcher = catcher; }
bool ofLiveCatching() { return liveCatcher != nullptr; }

// The drawing layer measures the window through this, so it never includes the runner.
// Before ofSetupOpenGL that is ofGetWidth's one error line, and no second one.
static void windowSize(int& width, int& height) {
  width = ofGetWidth();
  height = window ? ofGetHeight() : 0;
}
[[maybe_unused]] static const bool sizeSourceInstalled =
    (ofGraphicsDetail::setWindowSizeSource(windowSize), true);

void ofSetupOpenGL(ofAppBaseWindow* windowPtr, int w, int h, int screenMode) {
  if (!windowPtr) {
    ofLog(OF_LOG_ERROR,
          "ofSetupOpenGL called with no window: pass a window, or use the form "
          "without one");
    return;
  }
  if (liveCatcher) {
    liveCatcher->setupOpenGL(w, h, screenMode);
    return;
  }
  window = windowPtr;
  window->setupOpenGL(w, h, screenMode);
}

void ofSetupOpenGL(int w, int h, int screenMode) {
  if (liveCatcher) {
    liveCatcher->setupOpenGL(w, h, screenMode);
    return;
  }
  // Lives until the process ends, like a window the entry keeps.
  window = new ofAppGlutWindow();
  window->setupOpenGL(w, h, screenMode);
}

void ofRunApp(ofBaseApp* OFSA) {
  if (liveCatcher) {
    liveCatcher->runApp(OFSA);
    return;
  }
  if (!window) {
    ofLog(OF_LOG_FATAL_ERROR, "ofRunApp called before ofSetupOpenGL: call ofSetupOpenGL first");
    // Ours from the call on, even when it never runs.
    if (!ofPlatformIsOnStack(OFSA)) delete OFSA;
    std::exit(1);
  }
  OFSAptr = OFSA;
  // Deleting an app that lives on the stack aborts the exit; run it and leave it be.
  bAppOnStack = OFSA && ofPlatformIsOnStack(OFSA);
  if (bAppOnStack) {
    ofLog(OF_LOG_WARNING,
          "ofRunApp was given an app on the stack: create it with new, the runner "
          "deletes it at exit");
  }
  if (OFSAptr) {
    OFSAptr->mouseX = 0;
    OFSAptr->mouseY = 0;
  }
  // Registered after the static objects exist, so it runs before they go.
  std::atexit(ofExitCallback);
  window->initializeWindow();
  ofSeedRandom();
  ofResetElapsedTimeCounter();
  ofRecordingStartFromEnvironment();
  window->runAppViaInfiniteLoop(OFSAptr);
}

void ofExitCallback() {
  // No sound, movie or image module is ever started, so there is nothing
  // to release before the application goes.
  if (OFSAptr) OFSAptr->exit();
  ofNotifyEvent(ofEvents.exit, voidEventArgs);
  if (OFSAptr && !bAppOnStack) delete OFSAptr;
  OFSAptr = nullptr;
}

// True, after one error line naming the call, when no window was set up: the
// accessors then return a neutral value instead of following a null pointer.
// On the normal path this is the one pointer test.
static inline bool noWindow(const char* call) {
  if (__builtin_expect(window != nullptr, 1)) return false;
  ofLog(OF_LOG_ERROR, "%s called before ofSetupOpenGL: call ofSetupOpenGL first", call);
  return true;
}

int ofGetFrameNum() { return noWindow("ofGetFrameNum") ? 0 : window->getFrameNum(); }
float ofGetFrameRate() { return noWindow("ofGetFrameRate") ? 0.0f : window->getFrameRate(); }
void ofSetFrameRate(int targetRate) {
  if (noWindow("ofSetFrameRate")) return;
  window->setFrameRate(static_cast<float>(targetRate));
  ofRecordingSetTargetRate(targetRate);
}
void ofHideCursor() {
  if (!noWindow("ofHideCursor")) window->hideCursor();
}
void ofShowCursor() {
  if (!noWindow("ofShowCursor")) window->showCursor();
}
void ofSetWindowPosition(int x, int y) {
  if (!noWindow("ofSetWindowPosition")) window->setWindowPosition(x, y);
}
void ofSetWindowShape(int width, int height) {
  if (!noWindow("ofSetWindowShape")) window->setWindowShape(width, height);
}
int ofGetWindowPositionX() {
  if (noWindow("ofGetWindowPositionX")) return 0;
  return static_cast<int>(window->getWindowPosition().x);
}
int ofGetWindowPositionY() {
  if (noWindow("ofGetWindowPositionY")) return 0;
  return static_cast<int>(window->getWindowPosition().y);
}
int ofGetScreenWidth() {
  if (noWindow("ofGetScreenWidth")) return 0;
  return static_cast<int>(window->getScreenSize().x);
}
int ofGetScreenHeight() {
  if (noWindow("ofGetScreenHeight")) return 0;
  return static_cast<int>(window->getScreenSize().y);
}
int ofGetWidth() {
  if (noWindow("ofGetWidth")) return 0;
  return static_cast<int>(window->getWindowSize().x);
}
int ofGetHeight() {
  if (noWindow("ofGetHeight")) return 0;
  return static_cast<int>(window->getWindowSize().y);
}
void ofSetWindowTitle(std::string title) {
  if (!noWindow("ofSetWindowTitle")) window->setWindowTitle(title);
}
void ofEnableSetupScreen() {
  if (!noWindow("ofEnableSetupScreen")) window->enableSetupScreen();
}
void ofDisableSetupScreen() {
  if (!noWindow("ofDisableSetupScreen")) window->disableSetupScreen();
}
void ofToggleFullscreen() {
  if (!noWindow("ofToggleFullscreen")) window->toggleFullscreen();
}
void ofSetFullscreen(bool fullscreen) {
  if (!noWindow("ofSetFullscreen")) window->setFullscreen(fullscreen);
}
int ofGetWindowMode() { return noWindow("ofGetWindowMode") ? 0 : window->getWindowMode(); }

void ofSetVerticalSync(bool bSync) {
  if (noWindow("ofSetVerticalSync")) return;
  // Silently left to the driver where no swap-control extension exists.
  ofPlatformSetSwapInterval(bSync ? 1 : 0);
}

void ofSleepMillis(int millis) { ofPlatformSleepMillis(millis); }
