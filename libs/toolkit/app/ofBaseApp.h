#pragma once

/// @file
/// The class a sketch derives from.

#include "ofSoundHandler.h"

/// Base of every application. The frame calls these handlers and keeps mouseX and mouseY
/// current; every handler does nothing unless overridden. After each call the frame notifies
/// the matching event of ofEvents, so other objects can follow along. Pointer input starts
/// once the first frame has been drawn.
///
/// Create the application with `new` and hand it to ofRunApp, which deletes it at exit.
class ofBaseApp : public ofBaseSoundHandler {
 public:
  /// Starts with the pointer at (0, 0).
  ofBaseApp() : mouseX(0), mouseY(0) {}
  /// Called by ofRunApp's exit sequence, after exit.
  ~ofBaseApp() override {}

  /// Called once, before the first update. The window is open, but what is drawn here is
  /// never shown: the first frame clears it. Draw in draw.
  virtual void setup() {}
  /// Called once per loop pass, before draw; change the sketch's state here.
  virtual void update() {}
  /// Called once per frame after the canvas was cleared (see ofSetBackgroundAuto) and the
  /// projection set; what it draws is shown when it returns.
  virtual void draw() {}
  /// Called once as the program ends (Esc, or the window closed), before the app is deleted.
  virtual void exit() {}

  /// The drawing area is now @p w x @p h pixels.
  virtual void windowResized(int /*w*/, int /*h*/) {}

  /// A key went down: the character's code, or an OF_KEY_ constant for function, cursor and
  /// modifier keys (OF_KEY_SHIFT and the others arrive on their own, as they go down). Esc
  /// (OF_KEY_ESC) reaches here and then ends the program.
  virtual void keyPressed(int /*key*/) {}
  /// A key came up; codes as for keyPressed.
  virtual void keyReleased(int /*key*/) {}

  /// The pointer moved with no button held; window pixels, y down.
  virtual void mouseMoved(int /*x*/, int /*y*/) {}
  /// The pointer moved with @p button held (OF_MOUSE_BUTTON_LEFT, _MIDDLE or _RIGHT: 0, 1, 2).
  virtual void mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}
  /// @p button went down at (@p x, @p y); a turn of the wheel is OF_MOUSE_WHEEL_UP or
  /// OF_MOUSE_WHEEL_DOWN, pressed and released at once.
  virtual void mousePressed(int /*x*/, int /*y*/, int /*button*/) {}
  /// A button came up; called after the form with position and button.
  virtual void mouseReleased() {}
  /// @p button came up at (@p x, @p y). An app that overrides only this form adds
  /// `using ofBaseApp::mouseReleased;` beside it, so the other form stays visible (and
  /// `-Woverloaded-virtual` stays quiet).
  virtual void mouseReleased(int /*x*/, int /*y*/, int /*button*/) {}

  /// Sound input, @p bufferSize frames of @p nChannels interleaved floats; called only after
  /// ofSoundStreamSetup asked for input, and on the audio thread (see ofSoundStream.h).
  void audioReceived(float* /*input*/, int /*bufferSize*/, int /*nChannels*/) override {}
  /// Sound output: fill @p output, @p bufferSize frames of @p nChannels interleaved floats in
  /// [-1, 1] (it arrives silent). Called only after ofSoundStreamSetup asked for output, and
  /// on the audio thread, not the drawing thread (see ofSoundStream.h).
  void audioRequested(float* /*output*/, int /*bufferSize*/, int /*nChannels*/) override {}

  int mouseX;  ///< Last pointer x the frame reported, window pixels from the left.
  int mouseY;  ///< Last pointer y, from the top, growing downwards.
};
