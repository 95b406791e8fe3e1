#pragma once

/// @file
/// The core events: one per call the frame makes on the application.

#include <Poco/FIFOEvent.h>

/// An event with arguments of type @p T. Listeners (Poco delegates, added with `+=` and
/// removed with `-=`) run in the order they were registered.
template <typename T>
using ofEvent = Poco::FIFOEvent<T>;

/// Arguments of the events that carry none (setup, update, draw, exit).
class ofEventArgs {};

/// Arguments of the key events.
class ofKeyEventArgs : public ofEventArgs {
 public:
  int key = 0;  ///< As ofBaseApp::keyPressed receives it.
};

/// Arguments of the pointer events.
class ofMouseEventArgs : public ofEventArgs {
 public:
  int x = 0;       ///< Window pixels from the left.
  int y = 0;       ///< Window pixels from the top.
  int button = 0;  ///< 0 left, 1 middle, 2 right; for a drag the one last pressed.
};

/// Arguments of the resize event.
class ofResizeEventArgs : public ofEventArgs {
 public:
  int width = 0;   ///< New width of the drawing area.
  int height = 0;  ///< New height of the drawing area.
};

/// Arguments of the sound events, notified by the sound stream on the audio thread.
class ofAudioEventArgs : public ofEventArgs {
 public:
  float* buffer = nullptr;  ///< Interleaved samples.
  int bufferSize = 0;       ///< Samples per channel.
  int nChannels = 0;        ///< Channels in the buffer.
};

/// One event per call the frame makes on the application, notified right after that call,
/// so other objects can follow the frame without being the application.
class ofCoreEvents {
 public:
  ofEvent<ofEventArgs> setup;                ///< After ofBaseApp::setup.
  ofEvent<ofEventArgs> update;               ///< After ofBaseApp::update.
  ofEvent<ofEventArgs> draw;                 ///< After ofBaseApp::draw, before the swap.
  ofEvent<ofEventArgs> exit;                 ///< After ofBaseApp::exit.
  ofEvent<ofResizeEventArgs> windowResized;  ///< After ofBaseApp::windowResized.

  ofEvent<ofKeyEventArgs> keyPressed;   ///< After ofBaseApp::keyPressed.
  ofEvent<ofKeyEventArgs> keyReleased;  ///< After ofBaseApp::keyReleased.

  ofEvent<ofMouseEventArgs> mouseMoved;     ///< After ofBaseApp::mouseMoved.
  ofEvent<ofMouseEventArgs> mouseDragged;   ///< After ofBaseApp::mouseDragged.
  ofEvent<ofMouseEventArgs> mousePressed;   ///< After ofBaseApp::mousePressed.
  ofEvent<ofMouseEventArgs> mouseReleased;  ///< After both forms of ofBaseApp::mouseReleased.

  ofEvent<ofAudioEventArgs> audioReceived;   ///< After ofBaseApp::audioReceived (audio thread).
  ofEvent<ofAudioEventArgs> audioRequested;  ///< After ofBaseApp::audioRequested (audio thread).
};

/// The program's core events.
extern ofCoreEvents ofEvents;
