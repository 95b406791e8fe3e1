#pragma once

#include <Poco/FIFOEvent.h>

// Listeners run in the order they were registered.
template <typename T>
using ofEvent = Poco::FIFOEvent<T>;

class ofEventArgs {};

class ofKeyEventArgs : public ofEventArgs {
 public:
  int key = 0;
};

class ofMouseEventArgs : public ofEventArgs {
 public:
  int x = 0;
  int y = 0;
  int button = 0;
};

class ofResizeEventArgs : public ofEventArgs {
 public:
  int width = 0;
  int height = 0;
};

class ofAudioEventArgs : public ofEventArgs {
 public:
  float* buffer = nullptr;
  int bufferSize = 0;
  int nChannels = 0;
};

// One event per call the frame makes on the application, notified right
// after that call, so other objects can follow the frame.
class ofCoreEvents {
 public:
  ofEvent<ofEventArgs> setup;
  ofEvent<ofEventArgs> update;
  ofEvent<ofEventArgs> draw;
  ofEvent<ofEventArgs> exit;
  ofEvent<ofResizeEventArgs> windowResized;

  ofEvent<ofKeyEventArgs> keyPressed;
  ofEvent<ofKeyEventArgs> keyReleased;

  ofEvent<ofMouseEventArgs> mouseMoved;
  ofEvent<ofMouseEventArgs> mouseDragged;
  ofEvent<ofMouseEventArgs> mousePressed;
  ofEvent<ofMouseEventArgs> mouseReleased;

  ofEvent<ofAudioEventArgs> audioReceived;
  ofEvent<ofAudioEventArgs> audioRequested;

};

extern ofCoreEvents ofEvents;
