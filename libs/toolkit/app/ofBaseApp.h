#pragma once

// Base of every application: the frame calls these, and keeps mouseX and
// mouseY current. Every handler does nothing unless overridden.
class ofBaseApp {
 public:
  ofBaseApp() : mouseX(0), mouseY(0) {}
  virtual ~ofBaseApp() {}

  virtual void setup() {}
  virtual void update() {}
  virtual void draw() {}
  virtual void exit() {}

  virtual void windowResized(int /*w*/, int /*h*/) {}

  virtual void keyPressed(int /*key*/) {}
  virtual void keyReleased(int /*key*/) {}

  virtual void mouseMoved(int /*x*/, int /*y*/) {}
  virtual void mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}
  virtual void mousePressed(int /*x*/, int /*y*/, int /*button*/) {}
  virtual void mouseReleased() {}
  virtual void mouseReleased(int /*x*/, int /*y*/, int /*button*/) {}

  virtual void audioReceived(float* /*input*/, int /*bufferSize*/, int /*nChannels*/) {}
  virtual void audioRequested(float* /*output*/, int /*bufferSize*/, int /*nChannels*/) {}

  int mouseX;  // last pointer x the frame reported, window pixels from the left
  int mouseY;  // last pointer y, from the top, growing downwards
};
