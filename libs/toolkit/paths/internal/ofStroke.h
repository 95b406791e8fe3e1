#pragma once

// The stroker, for the paths layer and whoever writes strokes elsewhere.

#include <cstddef>
#include <vector>

#include "ofTypes.h"
#include "ofVec3f.h"

class ofPolyline;

namespace ofPathsDetail {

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
