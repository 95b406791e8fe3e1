#pragma once

/// @file
/// Meshes: many vertices, optionally one colour each, drawn in one call. The way to put tens of
/// thousands of shapes on the screen a frame; rebuilding a mesh every frame is cheap.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ofConstants.h"
#include "ofTypes.h"

/// How ofMesh::draw joins its vertices, as OpenGL's primitive modes do.
enum ofPrimitiveMode {
  OF_PRIMITIVE_TRIANGLES,       ///< Each three vertices a triangle (the default).
  OF_PRIMITIVE_TRIANGLE_STRIP,  ///< Each vertex after the second a triangle with the two before.
  OF_PRIMITIVE_TRIANGLE_FAN,    ///< Each vertex after the second a triangle with the first and
                                ///< the one before.
  OF_PRIMITIVE_LINES,           ///< Each two vertices a line.
  OF_PRIMITIVE_LINE_STRIP,      ///< One line through all vertices, open.
  OF_PRIMITIVE_POINTS           ///< Each vertex a point of one pixel.
};

/// Vertices with optional per-vertex colours and a primitive mode, drawn in one call.
///
/// With one colour per vertex the colours replace the current colour (and the current colour
/// is in force again after draw); with no colours the mesh draws in the current colour. Alpha
/// shows with ofEnableAlphaBlending, as everywhere. Any other number of colours is a mistake:
/// draw logs one OF_ERROR line for the mesh and draws it in the current colour. Like the other
/// primitives the mesh follows the current transform; its lines take the line width and, with
/// ofEnableSmoothing, are smoothed as ofLine's are; points are one pixel.
/// Vertices left over after the last whole primitive (a fourth vertex of TRIANGLES) are not
/// drawn. A vertex that is not a finite number logs one OF_ERROR line for the mesh; it is
/// kept, and the primitives it belongs to do not show.
class ofMesh {
 public:
  /// An empty mesh of triangles.
  ofMesh() = default;
  /// An empty mesh that joins its vertices by @p mode.
  explicit ofMesh(ofPrimitiveMode mode) : mode_(mode) {}

  /// How draw joins the vertices; the vertices and colours stay.
  void setMode(ofPrimitiveMode mode) { mode_ = mode; }
  /// The mode set last; OF_PRIMITIVE_TRIANGLES unless set.
  ofPrimitiveMode getMode() const { return mode_; }

  /// Adds a vertex at @p p (window pixels, as every primitive).
  void addVertex(const ofPoint& p) { addVertex(p.x, p.y, p.z); }
  /// Adds a vertex at (@p x, @p y, @p z).
  void addVertex(float x, float y, float z = 0.0f) {
    if (!(std::abs(x) <= kFinite && std::abs(y) <= kFinite && std::abs(z) <= kFinite))
      notFinite(x, y, z);
    if (getNumVertices() >= getMaxVertices()) return tooMany("addVertex", 1);
    vertices_.push_back(x);
    vertices_.push_back(y);
    vertices_.push_back(z);
  }
  /// Adds @p count vertices from @p points; all of them, or none (with one OF_ERROR line) when
  /// they would not fit.
  void addVertices(const ofPoint* points, std::size_t count);
  /// Adds the vertices of @p points.
  void addVertices(const std::vector<ofPoint>& points) {
    addVertices(points.data(), points.size());
  }

  /// Adds the colour of the next vertex without a colour (0-255 each, clamped). Stored as four
  /// bytes, so a fraction of a step is rounded. A count beyond getMaxVertices logs one
  /// OF_ERROR line and adds nothing, as for vertices.
  void addColor(const ofColor& c) {
    if (colors_.size() >= getMaxVertices()) return tooMany("addColor", 1);
    colors_.push_back(pack(c));
  }
  /// Adds @p count colours from @p colors; all of them, or none (with one OF_ERROR line).
  void addColors(const ofColor* colors, std::size_t count);
  /// Adds the colours of @p colors.
  void addColors(const std::vector<ofColor>& colors) { addColors(colors.data(), colors.size()); }

  /// Makes room for @p numVertices vertices and as many colours, so that adding them does not
  /// allocate. A count beyond getMaxVertices logs one OF_ERROR line and reserves nothing.
  void reserve(std::size_t numVertices);

  /// Vertices added since the last clear.
  std::size_t getNumVertices() const { return vertices_.size() / 3; }
  /// Colours added since the last clear.
  std::size_t getNumColors() const { return colors_.size(); }
  /// Vertex @p i; the origin, after one OF_ERROR line, when there is no such vertex.
  ofPoint getVertex(std::size_t i) const;
  /// Colour @p i as stored (whole steps); opaque white, after one OF_ERROR line, when there
  /// is no such colour.
  ofColor getColor(std::size_t i) const;
  /// The most vertices a mesh holds (what one OpenGL draw call takes); adding more logs one
  /// OF_ERROR line and adds nothing.
  static constexpr std::size_t getMaxVertices() { return 0x7fffffff; }

  /// Removes the vertices and colours, keeping the mode and the memory for the next ones.
  void clear() {
    vertices_.clear();
    colors_.clear();
  }

  /// Draws the mesh in one call, in its colours or the current colour, through the current
  /// transform. Nothing happens for an empty mesh.
  void draw() const;

 private:
  // Beyond this, or NaN, a coordinate is not a finite float.
  static constexpr float kFinite = 3.402823466e+38f;

  // Four bytes in memory order r, g, b, a, as glColorPointer takes them.
  static uint32_t pack(const ofColor& c) {
    const auto byte = [](float v) -> uint32_t {
      // NaN goes to 0 by failing the first test.
      return v > 0.0f ? (v < 255.0f ? static_cast<uint32_t>(v + 0.5f) : 255u) : 0u;
    };
    const uint8_t bytes[4] = {static_cast<uint8_t>(byte(c.r)), static_cast<uint8_t>(byte(c.g)),
                              static_cast<uint8_t>(byte(c.b)), static_cast<uint8_t>(byte(c.a))};
    uint32_t packed;
    std::memcpy(&packed, bytes, 4);
    return packed;
  }

  // The slow paths of adding, out of line: one OF_ERROR line each.
  void tooMany(const char* call, std::size_t count);
  void notFinite(float x, float y, float z);

  ofPrimitiveMode mode_ = OF_PRIMITIVE_TRIANGLES;
  std::vector<float> vertices_;   // x, y, z of each vertex
  std::vector<uint32_t> colors_;  // packed RGBA, one per vertex
  // Each mistake is logged once per mesh, not once per vertex or frame.
  mutable bool loggedCountMismatch_ = false;
  bool loggedNotFinite_ = false;
  bool loggedTooMany_ = false;
};
