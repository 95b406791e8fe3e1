#pragma once

/// @file
/// The GLUT window.

#include "ofAppBaseWindow.h"

/// The GLUT window: owns the main loop, paces it, and turns every GLUT callback into a call
/// of the application followed by its core event.
///
/// Each frame it applies a requested screen-mode switch, clears the canvas to the background
/// colour (a window always; full screen and game mode only while automatic clearing is on,
/// or during the first three frames), sets the pixel projection, calls draw and swaps.
/// All state is module state shared by every instance; the constructor resets it.
class ofAppGlutWindow : public ofAppBaseWindow {
 public:
  /// Resets the shared window state to that of a window not yet opened.
  ofAppGlutWindow();
  ~ofAppGlutWindow() override {}  ///< Leaves the window open.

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

  /// @name GLUT callbacks
  /// Registered by initializeWindow; public so that a test can drive the frame without GLUT.
  /// @{

  /// The display pass: screen mode, clear, projection, draw, swap, frame count and rate.
  static void display();
  /// The idle pass: sleeps out the rest of the frame when a rate is set, then update.
  static void idle_cb();
  /// A button went down or up.
  static void mouse_cb(int button, int state, int x, int y);
  /// The pointer moved with a button held.
  static void motion_cb(int x, int y);
  /// The pointer moved with no button held.
  static void passive_motion_cb(int x, int y);
  /// A character key went down; Esc then ends the program.
  static void keyboard_cb(unsigned char key, int x, int y);
  /// A character key came up.
  static void keyboard_up_cb(unsigned char key, int x, int y);
  /// A function or cursor key went down; passed on plus OF_KEY_MODIFIER.
  static void special_key_cb(int key, int x, int y);
  /// A function or cursor key came up.
  static void special_key_up_cb(int key, int x, int y);
  /// The drawing area changed size.
  static void resize_cb(int w, int h);
  /// @}

  /// Ends the program with status 0 (what Esc does); the exit sequence runs.
  [[noreturn]] static void exitApp();

  /// The start of runAppViaInfiniteLoop without the main loop: sets the application, runs
  /// setup and the first update and notifies both. For loops driven from outside (tests,
  /// benchmarks) with glutMainLoopEvent.
  static void startApp(ofBaseApp* appPtr);
};
