#pragma once

#include "ofxVectorMath.h"

// One rigid link of a tentacle: a start that is put on a target and an end
// that trails one length behind it.
class Segment {
 public:
  Segment(ofxPoint2f _pos, float _length, float _width, int _color);
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;

  // Puts the start on the target and lays the end one length back towards
  // where it was.
  void rotateToPoint(ofxPoint2f _targetPos);
  void draw();

  ofxPoint2f getPosition() const { return pos; }
  ofxPoint2f getEndPosition() const { return endPos; }
  float getLength() const { return length; }
  float getWidth() const { return width; }
  int getColor() const { return color; }

  void setColor(int _color) { color = _color; }
  void setWidth(float _width) { width = _width; }

 private:
  ofxPoint2f pos;     // towards the head of the chain
  ofxPoint2f endPos;  // towards the tail
  float length;
  float width;  // line width in pixels
  int color;    // 0xRRGGBB
};
