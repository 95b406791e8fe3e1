// The window on freeglut: opens it, runs the loop (update, then a display pass
// that clears, sets the pixel projection, draws and swaps, paced to the frame
// rate) and turns GLUT's input callbacks into the app's handlers and the core
// events. The layers above it (the GUI) draw and take input through the hooks
// of internal/ofWindowHooks.h.

#include "ofAppGlutWindow.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "ofBaseApp.h"
#include "ofEventUtils.h"
#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofPlatform.h"
#include "ofRecording.h"
#include "ofRecordingDetail.h"
#include "ofSoundDetail.h"
#include "ofSteppedClock.h"
#include "ofUtils.h"
#include "ofWindowHooks.h"

// Where the real window stands in a switch between window and full screen.
// freeglut applies glutFullScreen in its next pass, but glutLeaveFullScreen
// only queues the size from before full screen, which the pass after that
// applies; a request handled in between must not be undone by it.
enum class ScreenState {
  Window,             // a window, nothing queued
  FullScreen,         // full screen, nothing queued
  LeavingFullScreen,  // left, or about to; freeglut's own restore size queued
};

// Module state of the window, one instance per process; the initial values
// are these and nowhere else.
struct WindowState {
  int windowMode = OF_SCREEN_WINDOW;  // screen mode in force or requested
  bool bNewScreenMode = true;         // the next display pass applies windowMode
  int requestedWidth = 0;             // size to restore when leaving full screen
  int requestedHeight = 0;
  int nonFullScreenX = -1;  // position saved on entering full screen
  int nonFullScreenY = -1;
  ScreenState screenState = ScreenState::Window;  // where freeglut's window stands
  int nFrameCount = 0;                            // frames displayed so far
  int nFramesForFPS = 0;                          // frames since the last frame-rate measurement
  float timeNow = 0;                              // elapsed seconds at this frame
  float timeThen = 0;                             // elapsed seconds at the last measurement
  float fps = 0;                                  // rate over the last measurement interval
  float frameRate = 0;             // target rate until the first frame, then smoothed measurement
  bool bFrameRateSet = false;      // pacing on
  int millisForFrame = 0;          // least duration of one loop pass
  int prevMillis = 0;              // elapsed ms when the last update began
  int diffMillis = 0;              // ms from the last update's start to this idle pass
  int buttonInUse = 0;             // button of the last press or release, reported with drags
  bool bEnableSetupScreen = true;  // the display pass sets the pixel projection
  bool inDisplay = false;          // a display pass is under way
  bool passSizeKnown = false;      // passWidth/passHeight measured in this pass
  int passWidth = 0;
  int passHeight = 0;
};
static WindowState win;
static ofBaseApp* ofAppPtr = nullptr;  // the application; the constructor leaves it

// One argument record per notification site, overwritten before each use.
static ofEventArgs setupArgs, updateArgs, drawArgs;
static ofMouseEventArgs mouseButtonArgs, mouseDragArgs, mouseMoveArgs;
static ofKeyEventArgs keyPressArgs, keyReleaseArgs, specialPressArgs, specialReleaseArgs;
static ofResizeEventArgs resizeArgs;

// The layer above that draws over the frame and may take input first.
static const ofWindowHooks* hooks = nullptr;

void ofWindowSetHooks(const ofWindowHooks* h) { hooks = h; }

ofAppGlutWindow::ofAppGlutWindow() {
  // A live host runs a new version's main() under the open window: its window object
  // must not reset the real one.
  if (!ofLiveCatching()) win = WindowState{};
}

void ofAppGlutWindow::setupOpenGL(int w, int h, int screenMode) {
  ofPlatformTuneAllocator();
  int argc = 1;
  char name[] = "toolkit";
  char* argv[] = {name, nullptr};
  if (!ofPlatformHasDisplay()) {
    // On standard error, next to the windowing library's own message.
    std::fputs(
        "OF_ERROR: no X display to open a window on: set DISPLAY, or run under "
        "scripts/headless.sh\n",
        stderr);
  }
  glutInit(&argc, argv);
  const unsigned int displayMode = GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH;
  glutInitDisplayMode(displayMode);

  win.windowMode = screenMode;
  win.bNewScreenMode = true;
  win.screenState = ScreenState::Window;

  if (win.windowMode != OF_SCREEN_GAME_MODE) {
    glutInitWindowSize(w, h);
    glutCreateWindow("");
    ofSetupGraphicDefaults();
    win.requestedWidth = glutGet(GLUT_WINDOW_WIDTH);
    win.requestedHeight = glutGet(GLUT_WINDOW_HEIGHT);
  } else {
    glutInitDisplayMode(displayMode);
    char gameStr[64];
    std::snprintf(gameStr, sizeof(gameStr), "%dx%d:%d@%d", w, h, 32, 60);
    glutGameModeString(gameStr);
    if (!glutGameModeGet(GLUT_GAME_MODE_POSSIBLE)) {
      ofLog(OF_LOG_ERROR, "game mode error: selected format (%s) not available \n", gameStr);
    }
    glutEnterGameMode();
  }
}

void ofAppGlutWindow::initializeWindow() {
  glutMouseFunc(mouse_cb);
  glutMotionFunc(motion_cb);
  glutPassiveMotionFunc(passive_motion_cb);
  glutIdleFunc(idle_cb);
  glutDisplayFunc(display);
  glutKeyboardFunc(keyboard_cb);
  glutKeyboardUpFunc(keyboard_up_cb);
  glutSpecialFunc(special_key_cb);
  glutSpecialUpFunc(special_key_up_cb);
  glutReshapeFunc(resize_cb);
}

void ofAppGlutWindow::runAppViaInfiniteLoop(ofBaseApp* appPtr) {
  startApp(appPtr);
  glutMainLoop();
}

void ofAppGlutWindow::startApp(ofBaseApp* appPtr) {
  ofAppPtr = appPtr;
  if (ofAppPtr) {
    ofAppPtr->setup();
    ofAppPtr->update();
  }
  ofNotifyEvent(ofEvents.setup, setupArgs);
  ofNotifyEvent(ofEvents.update, updateArgs);
  ofSoundFrameUpdated();
}

void ofAppGlutWindow::hideCursor() { glutSetCursor(GLUT_CURSOR_NONE); }
void ofAppGlutWindow::showCursor() { glutSetCursor(GLUT_CURSOR_LEFT_ARROW); }

void ofAppGlutWindow::setWindowPosition(int x, int y) { glutPositionWindow(x, y); }

void ofAppGlutWindow::setWindowShape(int w, int h) {
  glutReshapeWindow(w, h);
  win.requestedWidth = w;
  win.requestedHeight = h;
}

int ofAppGlutWindow::getFrameNum() { return win.nFrameCount; }
float ofAppGlutWindow::getFrameRate() { return win.frameRate; }

ofPoint ofAppGlutWindow::getWindowPosition() {
  return ofPoint(glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), 0);
}
// Each glutGet is an X round trip. freeglut applies size requests between
// passes, so within one display pass the first answer holds.
static void measureWindow(int& w, int& h) {
  if (win.passSizeKnown) {
    w = win.passWidth;
    h = win.passHeight;
    return;
  }
  w = glutGet(GLUT_WINDOW_WIDTH);
  h = glutGet(GLUT_WINDOW_HEIGHT);
  if (win.inDisplay) {
    win.passWidth = w;
    win.passHeight = h;
    win.passSizeKnown = true;
  }
}

ofPoint ofAppGlutWindow::getWindowSize() {
  int w, h;
  measureWindow(w, h);
  return ofPoint(w, h, 0);
}
ofPoint ofAppGlutWindow::getScreenSize() {
  return ofPoint(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT), 0);
}

void ofAppGlutWindow::setFrameRate(float targetRate) {
  if (targetRate == 0) {
    win.bFrameRateSet = false;
    return;
  }
  win.bFrameRateSet = true;
  // The float reciprocal, scaled in double, decides the result at exact
  // divisors of 1000: 100 win.fps gives 9 ms, not 10.
  const float durationOfFrame = 1.0f / targetRate;
  win.millisForFrame = static_cast<int>(durationOfFrame * 1000.0);
  win.frameRate = targetRate;
}

void ofAppGlutWindow::setWindowTitle(std::string title) { glutSetWindowTitle(title.c_str()); }

int ofAppGlutWindow::getWindowMode() { return win.windowMode; }

void ofAppGlutWindow::setFullscreen(bool fullscreen) {
  if (win.windowMode == OF_SCREEN_GAME_MODE) return;
  if (fullscreen && win.windowMode != OF_SCREEN_FULLSCREEN) {
    win.bNewScreenMode = true;
    win.windowMode = OF_SCREEN_FULLSCREEN;
  } else if (!fullscreen && win.windowMode != OF_SCREEN_WINDOW) {
    win.bNewScreenMode = true;
    win.windowMode = OF_SCREEN_WINDOW;
  }
}

void ofAppGlutWindow::toggleFullscreen() {
  if (win.windowMode == OF_SCREEN_GAME_MODE) return;
  win.windowMode = win.windowMode == OF_SCREEN_WINDOW ? OF_SCREEN_FULLSCREEN : OF_SCREEN_WINDOW;
  win.bNewScreenMode = true;
}

void ofAppGlutWindow::enableSetupScreen() { win.bEnableSetupScreen = true; }
void ofAppGlutWindow::disableSetupScreen() { win.bEnableSetupScreen = false; }

static void enterFullScreen() {
  win.nonFullScreenX = glutGet(GLUT_WINDOW_X);
  win.nonFullScreenY = glutGet(GLUT_WINDOW_Y);
  glutFullScreen();
}

static void restoreWindow() {
  glutReshapeWindow(win.requestedWidth, win.requestedHeight);
  if (win.nFrameCount > 0) glutPositionWindow(win.nonFullScreenX, win.nonFullScreenY);
}

// A requested switch between window and full screen happens in the display
// pass after the request, never inside the request itself, one step of
// freeglut's per pass.
static void applyScreenMode() {
  if (win.windowMode == OF_SCREEN_GAME_MODE || !win.bNewScreenMode) return;
  // A window that went full screen behind our back (freeglut's own calls)
  // is left the way full screen is.
  if (win.screenState == ScreenState::Window && glutGet(GLUT_FULL_SCREEN))
    win.screenState = ScreenState::FullScreen;
  switch (win.screenState) {
    case ScreenState::Window:
      if (win.windowMode == OF_SCREEN_FULLSCREEN) {
        enterFullScreen();
        win.screenState = ScreenState::FullScreen;
      } else {
        restoreWindow();
      }
      win.bNewScreenMode = false;
      break;
    case ScreenState::FullScreen:
      if (win.windowMode == OF_SCREEN_WINDOW) {
        glutLeaveFullScreen();
        win.screenState = ScreenState::LeavingFullScreen;
      } else {
        win.bNewScreenMode = false;
      }
      break;
    case ScreenState::LeavingFullScreen:
      // Asked again while freeglut is still in full screen, as the
      // request reached it before it had entered.
      if (glutGet(GLUT_FULL_SCREEN)) {
        glutLeaveFullScreen();
        break;
      }
      // Our reshape replaces freeglut's queued size before it is applied.
      // Full screen asked meanwhile waits a pass: entering now, the queued
      // size would shrink the window again right after.
      restoreWindow();
      win.screenState = ScreenState::Window;
      win.bNewScreenMode = win.windowMode != OF_SCREEN_WINDOW;
      break;
  }
}

// The display pass, step by step.

static void clearAndSetUp() {
  // Through the runner, which may hold a window of its own in place of this one.
  int width, height;
  ofGraphicsDetail::windowSize(width, height);
  // The pass's one size query: the projection, screen saves and the recorder read it here.
  ofGraphicsDetail::beginWindowPass(width, height);
  if (height < 1) height = 1;
  glViewport(0, 0, width, height);

  float* bgPtr = ofBgColorPtr();
  const bool bClearAuto = ofbClearBg();
  // A window is always cleared; full screen and game mode may keep the
  // previous picture, but only once the first three frames are out.
  if (bClearAuto || win.windowMode == OF_SCREEN_WINDOW || win.nFrameCount < 3) {
    glClearColor(bgPtr[0], bgPtr[1], bgPtr[2], bgPtr[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  if (win.bEnableSetupScreen) ofSetupScreen();
}

static void drawAndNotify() {
  const ofGraphicsDetail::StackDepths mark = ofGraphicsDetail::markStackDepths();
  if (ofAppPtr) ofAppPtr->draw();
  ofNotifyEvent(ofEvents.draw, drawArgs);
  ofGraphicsDetail::closeStacksAbove(mark);
  // Texturing left on by the last pictures goes back before the frame is read or swapped.
  ofResetGLState();
}

static void measureFrameRate() {
  win.timeNow = ofGetElapsedTimef();
  const float interval = win.timeNow - win.timeThen;
  if (interval > 0.05f || win.nFramesForFPS == 0) {
    // A first pass in the very millisecond the clock restarted has no
    // interval to measure: count it as 0 rather than 0/0.
    win.fps = interval > 0 ? static_cast<float>(win.nFramesForFPS) / interval : 0.0f;
    win.timeThen = win.timeNow;
    win.nFramesForFPS = 0;
    if (win.nFrameCount < 5) {
      win.frameRate = win.fps;
    } else {
      win.frameRate = 0.9f * win.frameRate + 0.1f * win.fps;
    }
  }
  win.nFramesForFPS++;
  win.nFrameCount++;
  // A recording's rate is exact: no measurement to smooth.
  if (ofClockSteppedRate() > 0) win.frameRate = static_cast<float>(ofClockSteppedRate());
}

void ofAppGlutWindow::display() {
  applyScreenMode();
  win.inDisplay = true;
  clearAndSetUp();
  drawAndNotify();
  if (hooks && hooks->beforeRecording) hooks->beforeRecording();
  const bool recordingDone = ofIsRecording() && ofRecordingFrameDrawn();
  // Drawn after the read, so recordings leave it out.
  if (hooks && hooks->afterRecording) hooks->afterRecording();
  win.inDisplay = win.passSizeKnown = false;
  ofGraphicsDetail::endWindowPass();
  glutSwapBuffers();
  measureFrameRate();
  if (recordingDone) exitApp();
}

void ofAppGlutWindow::idle_cb() {
  // A recording's clock steps per frame: pacing would only slow it down.
  if (win.nFrameCount != 0 && win.bFrameRateSet && ofClockSteppedRate() == 0) {
    win.diffMillis = ofGetElapsedTimeMillis() - win.prevMillis;
    // Sleep out the rest of the frame; a pass that ran long is not made up for.
    if (win.diffMillis <= win.millisForFrame) {
      const int waitMillis = win.millisForFrame - win.diffMillis;
      // Input ends the wait so GLUT handles it now (a key's note then sounds
      // within a buffer or two); the next pass waits out the rest.
      if (ofPlatformWaitForInput(waitMillis)) return;
    }
  }
  win.prevMillis = ofGetElapsedTimeMillis();

  if (ofAppPtr) ofAppPtr->update();
  ofNotifyEvent(ofEvents.update, updateArgs);
  ofSoundFrameUpdated();

  glutPostRedisplay();
}

void ofAppGlutWindow::mouse_cb(int button, int state, int x, int y) {
  // Nothing reaches the application before it has been drawn once.
  if (win.nFrameCount == 0) return;
  if (hooks && hooks->mouseButton && hooks->mouseButton(button, state == GLUT_DOWN, x, y)) {
    win.buttonInUse = button;
    return;
  }
  if (ofAppPtr) {
    ofAppPtr->mouseX = x;
    ofAppPtr->mouseY = y;
  }
  if (state == GLUT_DOWN) {
    if (ofAppPtr) ofAppPtr->mousePressed(x, y, button);
    mouseButtonArgs.x = x;
    mouseButtonArgs.y = y;
    mouseButtonArgs.button = button;
    ofNotifyEvent(ofEvents.mousePressed, mouseButtonArgs);
  } else if (state == GLUT_UP) {
    if (ofAppPtr) {
      ofAppPtr->mouseReleased(x, y, button);
      ofAppPtr->mouseReleased();
    }
    mouseButtonArgs.x = x;
    mouseButtonArgs.y = y;
    mouseButtonArgs.button = button;
    ofNotifyEvent(ofEvents.mouseReleased, mouseButtonArgs);
  }
  win.buttonInUse = button;
}

void ofAppGlutWindow::motion_cb(int x, int y) {
  if (win.nFrameCount == 0) return;
  if (hooks && hooks->mouseMotion && hooks->mouseMotion(x, y, true)) return;
  if (ofAppPtr) {
    ofAppPtr->mouseX = x;
    ofAppPtr->mouseY = y;
    ofAppPtr->mouseDragged(x, y, win.buttonInUse);
  }
  mouseDragArgs.x = x;
  mouseDragArgs.y = y;
  mouseDragArgs.button = win.buttonInUse;
  ofNotifyEvent(ofEvents.mouseDragged, mouseDragArgs);
}

void ofAppGlutWindow::passive_motion_cb(int x, int y) {
  if (win.nFrameCount == 0) return;
  if (hooks && hooks->mouseMotion && hooks->mouseMotion(x, y, false)) return;
  if (ofAppPtr) {
    ofAppPtr->mouseX = x;
    ofAppPtr->mouseY = y;
    ofAppPtr->mouseMoved(x, y);
  }
  mouseMoveArgs.x = x;
  mouseMoveArgs.y = y;
  ofNotifyEvent(ofEvents.mouseMoved, mouseMoveArgs);
}

// True when the layer above takes the key (typing into its text field).
static bool hookTakesKey(int key, bool down) {
  return hooks && hooks->key && hooks->key(key, down, glutGetModifiers());
}

void ofAppGlutWindow::keyboard_cb(unsigned char key, int, int) {
  // Taken keys include Esc: it ends the program only when the sketch gets it.
  if (hookTakesKey(key, true)) return;
  if (ofAppPtr) ofAppPtr->keyPressed(key);
  keyPressArgs.key = key;
  ofNotifyEvent(ofEvents.keyPressed, keyPressArgs);
  // Esc ends the program, after the application and listeners saw it.
  if (key == 27) exitApp();
}

void ofAppGlutWindow::keyboard_up_cb(unsigned char key, int, int) {
  if (hookTakesKey(key, false)) return;
  if (ofAppPtr) ofAppPtr->keyReleased(key);
  keyReleaseArgs.key = key;
  ofNotifyEvent(ofEvents.keyReleased, keyReleaseArgs);
}

// Special keys (function and cursor keys) arrive shifted up by 256.
void ofAppGlutWindow::special_key_cb(int key, int, int) {
  if (hookTakesKey(key + OF_KEY_MODIFIER, true)) return;
  if (ofAppPtr) ofAppPtr->keyPressed(key + OF_KEY_MODIFIER);
  specialPressArgs.key = key + OF_KEY_MODIFIER;
  ofNotifyEvent(ofEvents.keyPressed, specialPressArgs);
}

void ofAppGlutWindow::special_key_up_cb(int key, int, int) {
  if (hookTakesKey(key + OF_KEY_MODIFIER, false)) return;
  if (ofAppPtr) ofAppPtr->keyReleased(key + OF_KEY_MODIFIER);
  specialReleaseArgs.key = key + OF_KEY_MODIFIER;
  ofNotifyEvent(ofEvents.keyReleased, specialReleaseArgs);
}

void ofAppGlutWindow::resize_cb(int w, int h) {
  if (ofAppPtr) ofAppPtr->windowResized(w, h);
  resizeArgs.width = w;
  resizeArgs.height = h;
  ofNotifyEvent(ofEvents.windowResized, resizeArgs);
}

void ofAppGlutWindow::exitApp() {
  ofLog(OF_LOG_VERBOSE, "GLUT app is being terminated!");
  std::exit(0);
}
