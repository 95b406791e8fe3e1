#pragma once

// Every ofPolyline::draw and ofPath::draw ends in one of the two functions
// below, so a writer of another format (SVG, PDF) can see each drawing with
// the style in force by registering a sink; the window's drawing follows.

class ofPolyline;
class ofPath;

namespace ofPathsDetail {

class DrawSink {
 public:
  virtual ~DrawSink() = default;
  // The line as ofPolyline::draw draws it, with ofGetStyle() in force.
  virtual void polyline(const ofPolyline& line) = 0;
  // The path as ofPath::draw(x, y) draws it (its own colours and width).
  virtual void path(const ofPath& path, float x, float y) = 0;
};

// One sink at a time; nullptr removes it.
void setDrawSink(DrawSink* sink);
DrawSink* drawSink();

void drawPolyline(const ofPolyline& line);
void drawPath(const ofPath& path, float x, float y);

}  // namespace ofPathsDetail
