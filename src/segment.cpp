#include "segment.h"

#include <cmath>

#include "ofMain.h"

Segment::Segment(ofxPoint2f _pos, float _length, float _width, int _color)
    : pos(_pos), endPos(_pos), length(_length), width(_width), color(_color) {}

void Segment::rotateToPoint(ofxPoint2f _targetPos) {
  if (!(pos != _targetPos)) return;

  if (_targetPos == endPos) {
    // The target sits on our own end, so there is no direction from it back
    // to the end: keep the segment's own heading and slide along it. The old
    // start differs from the target here (checked above), so the heading
    // exists. Taken in double so tiny or huge segments neither underflow
    // nor overflow.
    double dx = static_cast<double>(endPos.x) - pos.x;
    double dy = static_cast<double>(endPos.y) - pos.y;
    double d = std::hypot(dx, dy);
    pos = _targetPos;
    endPos.x = static_cast<float>(pos.x + length * dx / d);
    endPos.y = static_cast<float>(pos.y + length * dy / d);
    return;
  }

  // The perpendicular is the unit direction from the target towards the old
  // end, turned a quarter turn; (offset.y, -offset.x) turns it back.
  ofxVec2f offset = _targetPos.getPerpendicular(endPos) * length;
  pos = _targetPos;
  endPos.x = pos.x + offset.y;
  endPos.y = pos.y - offset.x;
}

void Segment::draw() {
  ofSetColor(color);
  ofNoFill();
  ofSetLineWidth(width);
  ofLine(pos.x, pos.y, endPos.x, endPos.y);

  // Joint markers: a ring at the trailing end, a dot at the start.
  ofSetLineWidth(1.0f);
  ofSetColor(0xFF0080);
  ofCircle(endPos.x, endPos.y, 3.0f);
  ofFill();
  ofCircle(pos.x, pos.y, 1.5f);
}
