/*
 * Builds a chain of equal segments, held as owned raw pointers, and moves the whole chain on each
 * update. The head point is the anchor plus the offset, turned about the anchor. Each segment in
 * turn is placed on the end the segment before it has just been given. The setters only store
 * values: nothing moves until update runs, and draw shows where the last update left the chain.
 */
#include "tentacle.h"

Tentacle::Tentacle(float _length, int _segments)
    : length(_length), pos(0, 0), posOffset(0, 0), rotation(0) {
  createSegments(_segments);
}

Tentacle::~Tentacle() {
  for (Segment* segment : segments) delete segment;
}

void Tentacle::createSegments(int numSegments) {
  if (numSegments <= 0) return;
  // A 400 length split into 40 segments gives segments 10 long.
  float segmentLength = length / numSegments;
  segments.reserve(segments.size() + static_cast<size_t>(numSegments));
  for (int i = 0; i < numSegments; i++) {
    segments.push_back(new Segment(pos, segmentLength, 1.0f, 0xFFFFFF));
  }
}

ofxPoint2f Tentacle::getHeadPoint() const {
  ofxPoint2f head = pos + posOffset;
  head.rotate(rotation, pos);
  return head;
}

void Tentacle::update() {
  // One pass head to tail: each segment chases the end its predecessor has
  // just been given.
  ofxPoint2f target = getHeadPoint();
  for (Segment* segment : segments) {
    segment->rotateToPoint(target);
    target = segment->getEndPosition();
  }
}

void Tentacle::draw() {
  for (Segment* segment : segments) segment->draw();
}

void Tentacle::setPosition(int x, int y) { pos.set(static_cast<float>(x), static_cast<float>(y)); }

void Tentacle::setPosition(float x, float y) { pos.set(x, y); }

void Tentacle::setPosition(ofxPoint2f _pos) { pos = _pos; }

void Tentacle::setPositionOffset(ofxVec2f _posOffset) { posOffset = _posOffset; }

void Tentacle::setRotation(float _rotation) { rotation = _rotation; }
