#include "ofMesh.h"

#include <new>

#include "ofGraphics.h"
#include "ofUtils.h"

// The smoothing bracket of ofLine, shared by the drawing module (ofGraphics.cpp).
namespace ofGraphicsDetail {
void beginSmoothing();
void finishSmoothing();
void endTextureBatch();
}  // namespace ofGraphicsDetail

static GLenum glMode(ofPrimitiveMode mode) {
  switch (mode) {
    case OF_PRIMITIVE_TRIANGLE_STRIP:
      return GL_TRIANGLE_STRIP;
    case OF_PRIMITIVE_TRIANGLE_FAN:
      return GL_TRIANGLE_FAN;
    case OF_PRIMITIVE_LINES:
      return GL_LINES;
    case OF_PRIMITIVE_LINE_STRIP:
      return GL_LINE_STRIP;
    case OF_PRIMITIVE_POINTS:
      return GL_POINTS;
    case OF_PRIMITIVE_TRIANGLES:
      break;
  }
  return GL_TRIANGLES;
}

void ofMesh::addVertices(const ofPoint* points, std::size_t count) {
  if (count > getMaxVertices() - getNumVertices()) return tooMany("addVertices", count);
  try {
    vertices_.reserve(vertices_.size() + 3 * count);
  } catch (const std::bad_alloc&) {
    return tooMany("addVertices", count);
  }
  for (std::size_t i = 0; i < count; i++) addVertex(points[i]);
}

void ofMesh::addColors(const ofColor* colors, std::size_t count) {
  if (count > getMaxVertices() - colors_.size()) return tooMany("addColors", count);
  try {
    colors_.reserve(colors_.size() + count);
  } catch (const std::bad_alloc&) {
    return tooMany("addColors", count);
  }
  for (std::size_t i = 0; i < count; i++) colors_.push_back(pack(colors[i]));
}

void ofMesh::reserve(std::size_t numVertices) {
  if (numVertices > getMaxVertices()) return tooMany("reserve", numVertices);
  try {
    vertices_.reserve(3 * numVertices);
    colors_.reserve(numVertices);
  } catch (const std::bad_alloc&) {
    tooMany("reserve", numVertices);
  }
}

void ofMesh::tooMany(const char* call, std::size_t count) {
  // Adding one at a time past the limit would log a line per vertex.
  if (count == 1 && loggedTooMany_) return;
  loggedTooMany_ = true;
  ofLog(OF_LOG_ERROR,
        "ofMesh::%s: no room for %zu more (the mesh holds %zu vertices and %zu colours, at most "
        "%zu each, as memory allows); nothing was added. Draw in several meshes",
        call, count, getNumVertices(), getNumColors(), getMaxVertices());
}

void ofMesh::notFinite(float x, float y, float z) {
  if (loggedNotFinite_) return;
  loggedNotFinite_ = true;
  ofLog(OF_LOG_ERROR,
        "ofMesh::addVertex: vertex %zu is (%g, %g, %g), not a finite point; the primitives it "
        "belongs to will not show. Check the coordinates before adding them",
        getNumVertices(), static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}

ofPoint ofMesh::getVertex(std::size_t i) const {
  if (i >= getNumVertices()) {
    ofLog(OF_LOG_ERROR, "ofMesh::getVertex: no vertex %zu, the mesh has %zu", i, getNumVertices());
    return ofPoint();
  }
  return ofPoint(vertices_[3 * i], vertices_[3 * i + 1], vertices_[3 * i + 2]);
}

ofColor ofMesh::getColor(std::size_t i) const {
  ofColor c;
  if (i >= colors_.size()) {
    ofLog(OF_LOG_ERROR, "ofMesh::getColor: no colour %zu, the mesh has %zu", i, colors_.size());
    return c;
  }
  uint8_t bytes[4];
  std::memcpy(bytes, &colors_[i], 4);
  c.r = bytes[0];
  c.g = bytes[1];
  c.b = bytes[2];
  c.a = bytes[3];
  return c;
}

void ofMesh::draw() const {
  const std::size_t n = getNumVertices();
  if (n == 0) return;
  ofGraphicsDetail::endTextureBatch();
  const bool colored = colors_.size() == n;
  if (!colors_.empty() && !colored && !loggedCountMismatch_) {
    loggedCountMismatch_ = true;
    ofLog(OF_LOG_ERROR,
          "ofMesh::draw: %zu colours for %zu vertices; drawn in the current colour. Add one "
          "colour per vertex, or none",
          colors_.size(), n);
  }
  const GLenum mode = glMode(mode_);
  const ofStyle& style = ofGetStyle();
  // Smoothed as ofLine smooths, saving the blending it turns on.
  const bool smooth = style.smoothing && (mode == GL_LINES || mode == GL_LINE_STRIP);
  if (smooth) ofGraphicsDetail::beginSmoothing();

  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices_.data());
  if (colored) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors_.data());
  }
  glDrawArrays(mode, 0, static_cast<GLsizei>(n));
  if (colored) {
    glDisableClientState(GL_COLOR_ARRAY);
    // A colour array leaves the current colour undefined: the style's is put back.
    glColor4f(style.color.r / 255.0f, style.color.g / 255.0f, style.color.b / 255.0f,
              style.color.a / 255.0f);
  }
  if (smooth) ofGraphicsDetail::finishSmoothing();
}
