#pragma once

#include "ofAppBaseWindow.h"

// The GLUT window: owns the main loop, paces it, and turns every GLUT
// callback into a call of the application followed by its core event.
// All state is module state shared by every instance; the constructor
// resets it.
class ofAppGlutWindow : public ofAppBaseWindow {
 public:
  ofAppGlutWindow();
  ~ofAppGlutWindow() override {}

  void setupOpenGL(int w, int h, int screenMode) override;
  void initializeWindow() override;
  void runAppViaInfiniteLoop(ofBaseApp* appPtr) override;

  void hideCursor() override;
  void showCursor() override;

  void setWindowPosition(int x, int y) override;
  void setWindowShape(int w, int h) override;

  int getFrameNum() override;
  float getFrameRate() override;

  ofPoint getWindowPosition() override;
  ofPoint getWindowSize() override;
  ofPoint getScreenSize() override;

  void setFrameRate(float targetRate) override;
  void setWindowTitle(std::string title) override;

  int getWindowMode() override;

  void setFullscreen(bool fullscreen) override;
  void toggleFullscreen() override;

  void enableSetupScreen() override;
  void disableSetupScreen() override;

  // GLUT callbacks, registered by initializeWindow.
  static void display();
  static void idle_cb();
  static void mouse_cb(int button, int state, int x, int y);
  static void motion_cb(int x, int y);
  static void passive_motion_cb(int x, int y);
  static void keyboard_cb(unsigned char key, int x, int y);
  static void keyboard_up_cb(unsigned char key, int x, int y);
  static void special_key_cb(int key, int x, int y);
  static void special_key_up_cb(int key, int x, int y);
  static void resize_cb(int w, int h);

  [[noreturn]] static void exitApp();

  // The start of runAppViaInfiniteLoop without the main loop: sets the
  // application, runs setup and the first update and notifies both. For
  // loops driven from outside (tests, benchmarks) with glutMainLoopEvent.
  static void startApp(ofBaseApp* appPtr);
};
