#pragma once

// The paths layer's insides. Every ofPolyline::draw and ofPath::draw ends in
// one of the two draw functions below, so a writer of another format (SVG,
// PDF) can see each drawing with the style in force by registering a sink;
// the window's drawing follows. Then the stroker they draw through.

#include <cstddef>
#include <vector>

#include "ofTypes.h"
#include "ofVec3f.h"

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

// The stroker, for the draw functions and whoever writes strokes elsewhere.

// Triangles over shared vertices.
struct StrokeMesh {
  std::vector<float> xyz;         // x, y, z of each vertex
  std::vector<unsigned> indices;  // three a triangle
};

// Appends the triangles that stroke the line @p width wide in the plane with
// the style's join, cap and miter limit. Round parts get as many sides as a
// curve @p pixelsPerUnit times the size needs on screen. The triangles
// overlap at joins: draw them with drawTrianglesOnce.
void strokeTriangles(const ofVec3f* pts, std::size_t count, bool closed, float width,
                     const ofStyle& style, double pixelsPerUnit, StrokeMesh& out);

// Draws triangles so each pixel they cover is drawn once.
void drawTrianglesOnce(const StrokeMesh& mesh);

// Strokes every line in one go (thin GL lines at a width of 1 or less).
void strokeLines(const std::vector<const ofPolyline*>& lines, float width);

}  // namespace ofPathsDetail
