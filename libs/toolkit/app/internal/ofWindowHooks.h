#pragma once

/// @file
/// What a layer above the window (the GUI) hooks into its passes; not installed.

/// The hooks; each may be null. An input hook returns true when it takes the event: the
/// application's handlers and the core events then do not see it.
struct ofWindowHooks {
  /// After draw and the draw event, before the recorder reads the frame.
  void (*beforeRecording)() = nullptr;
  /// After the recorder read the frame, before the swap.
  void (*afterRecording)() = nullptr;
  /// A button press (down) or release; OF_MOUSE_WHEEL_UP and _DOWN are the wheel.
  bool (*mouseButton)(int button, bool down, int x, int y) = nullptr;
  /// Pointer motion, with a button held (drag) or not.
  bool (*mouseMotion)(int x, int y, bool dragging) = nullptr;
  /// A key as the application would get it, with GLUT's modifier bits.
  bool (*key)(int key, bool down, int modifiers) = nullptr;
};

/// Installs the hooks (a pointer to a record that outlives the window), or none.
void ofWindowSetHooks(const ofWindowHooks* hooks);

// How a live host runs a sketch's own main() from a module: while a catcher is set,
// ofSetupOpenGL and ofRunApp hand it their arguments and return instead of opening a window
// and running the loop.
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
