#pragma once

#include <vector>

#include "ofxVectorMath.h"
#include "segment.h"

// A chain of equal segments whose head follows the head point and whose
// other segments each follow the end of the one ahead.
class Tentacle {
 public:
  Tentacle(float _length, int _segments);
  ~Tentacle();
  Tentacle(const Tentacle&) = delete;
  Tentacle& operator=(const Tentacle&) = delete;

  // Appends segments collapsed at the current anchor; a count of zero or
  // less appends nothing.
  void createSegments(int numSegments);
  void update();
  void draw();

  void setPosition(int x, int y);
  void setPosition(float x, float y);
  void setPosition(ofxPoint2f _pos);
  void setPositionOffset(ofxVec2f _posOffset);
  void setRotation(float _rotation);

  ofxPoint2f getPosition() const { return pos; }
  // The anchor plus the offset, turned about the anchor by the rotation.
  ofxPoint2f getHeadPoint() const;
  int getNumSegments() const { return static_cast<int>(segments.size()); }
  const Segment& getSegment(int i) const { return *segments[static_cast<size_t>(i)]; }

 private:
  float length;  // of the whole chain
  ofxPoint2f pos;
  ofxVec2f posOffset;              // head point relative to pos, before rotation
  float rotation;                  // degrees, clockwise on screen
  std::vector<Segment*> segments;  // owned; index 0 is the head
};
