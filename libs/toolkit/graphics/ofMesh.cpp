// Keeps a mesh's per-vertex data in flat arrays (three floats a vertex or normal, two a texture
// coordinate, one packed 32-bit word a colour, plus an index list), with bulk adders, checked
// setters and getters, face normals and drawing. Each adder checks room first and logs through
// tooMany, reporting each bad index, non-finite point or count mismatch through a once-per-mesh
// flag. Setters report their changed range through markChanged. computeNormals walks triangles
// with forEachTriangle and may first rebuild the mesh with unshareTriangles. drawAs points
// OpenGL's client arrays at sources(), drops out-of-range indices through keepValidIndices, draws,
// then puts GL state back in reverse order.
#define GL_GLEXT_PROTOTYPES 1  // buffer objects and instanced draws
#include "ofMesh.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofUtils.h"

// The smoothing bracket of ofLine, shared by the drawing module (ofGraphics.cpp).

static GLenum glMode(ofPrimitiveMode mode) {
  // Triangles, and any value not listed, fall through to GL_TRIANGLES.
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
  // Written as a difference so count plus the current size cannot wrap around; a request with no
  // room logs and adds nothing.
  if (count > getMaxVertices() - getNumVertices()) return tooMany("addVertices", count);
  try {
    // Three floats a vertex; an allocation that fails is reported as no room, before anything is
    // added.
    vertices_.reserve(vertices_.size() + 3 * count);
  } catch (const std::bad_alloc&) {
    return tooMany("addVertices", count);
  }
  for (std::size_t i = 0; i < count; i++) addVertex(points[i]);
}

void ofMesh::addColors(const ofColor* colors, std::size_t count) {
  // Colours are checked against their own count, not the vertex count, so a mesh may hold more or
  // fewer colours than vertices.
  if (count > getMaxVertices() - colors_.size()) return tooMany("addColors", count);
  try {
    colors_.reserve(colors_.size() + count);
  } catch (const std::bad_alloc&) {
    return tooMany("addColors", count);
  }
  for (std::size_t i = 0; i < count; i++) colors_.push_back(pack(colors[i]));
}

void ofMesh::addNormals(const std::vector<ofPoint>& normals) {
  if (normals.size() > getMaxVertices() - getNumNormals())
    return tooMany("addNormals", normals.size());
  // Three floats a normal, as addNormal stores them.
  normals_.reserve(normals_.size() + 3 * normals.size());
  for (const ofPoint& n : normals) addNormal(n);
}

void ofMesh::addTexCoords(const std::vector<ofPoint>& texCoords) {
  if (texCoords.size() > getMaxVertices() - getNumTexCoords())
    return tooMany("addTexCoords", texCoords.size());
  // Two floats a texture coordinate: only x and y of each point are kept.
  texCoords_.reserve(texCoords_.size() + 2 * texCoords.size());
  for (const ofPoint& t : texCoords) addTexCoord(t);
}

void ofMesh::addIndices(const unsigned* indices, std::size_t count) {
  if (count > getMaxVertices() - indices_.size()) return tooMany("addIndices", count);
  try {
    indices_.reserve(indices_.size() + count);
  } catch (const std::bad_alloc&) {
    return tooMany("addIndices", count);
  }
  for (std::size_t i = 0; i < count; i++) addIndex(indices[i]);
}

// True, after an error line, when i is past the end; every miss logs, with no once-only flag, and
// the caller then returns or reads nothing.
bool ofMesh::noSuch(const char* call, const char* what, std::size_t i, std::size_t count) const {
  if (i < count) return false;
  ofLog(OF_LOG_ERROR, "ofMesh::%s: no %s %zu, the mesh has %zu", call, what, i, count);
  return true;
}

void ofMesh::setVertex(std::size_t i, const ofPoint& p) {
  if (noSuch("setVertex", "vertex", i, getNumVertices())) return;
  // The negated test also catches NaN, whose comparisons are all false; the point is still stored
  // after the log.
  if (!(std::abs(p.x) <= kFinite && std::abs(p.y) <= kFinite && std::abs(p.z) <= kFinite))
    notFinite("setVertex", i, p.x, p.y, p.z);
  vertices_[3 * i] = p.x;
  vertices_[3 * i + 1] = p.y;
  vertices_[3 * i + 2] = p.z;
  // The changed range is half-open: just vertex i.
  markChanged(kVertices, i, i + 1);
}

void ofMesh::setColor(std::size_t i, const ofColor& c) {
  if (noSuch("setColor", "colour", i, colors_.size())) return;
  colors_[i] = pack(c);
  markChanged(kColors, i, i + 1);
}

void ofMesh::setNormal(std::size_t i, const ofPoint& n) {
  if (noSuch("setNormal", "normal", i, getNumNormals())) return;
  normals_[3 * i] = n.x;
  normals_[3 * i + 1] = n.y;
  normals_[3 * i + 2] = n.z;
  markChanged(kNormals, i, i + 1);
}

void ofMesh::setTexCoord(std::size_t i, float u, float v) {
  if (noSuch("setTexCoord", "texture coordinate", i, getNumTexCoords())) return;
  texCoords_[2 * i] = u;
  texCoords_[2 * i + 1] = v;
  markChanged(kTexCoords, i, i + 1);
}

void ofMesh::setIndex(std::size_t i, unsigned vertex) {
  if (noSuch("setIndex", "index", i, indices_.size())) return;
  indices_[i] = vertex;
  // A smaller value may leave the maximum too high; the next draw finds the true one.
  if (vertex > maxIndex_) maxIndex_ = vertex;
  markChanged(kIndices, i, i + 1);
}

// Only vertex and colour storage is reserved; on a failed allocation the earlier capacity stays.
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

void ofMesh::notFinite(const char* call, std::size_t i, float x, float y, float z) {
  // Logged once per mesh, whatever vertex comes next.
  if (loggedNotFinite_) return;
  loggedNotFinite_ = true;
  ofLog(OF_LOG_ERROR,
        "ofMesh::%s: vertex %zu is (%g, %g, %g), not a finite point; the primitives it "
        "belongs to will not show. Check the coordinates before adding them",
        call, i, static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}

ofPoint ofMesh::getVertex(std::size_t i) const {
  if (noSuch("getVertex", "vertex", i, getNumVertices())) return ofPoint();
  return ofPoint(vertices_[3 * i], vertices_[3 * i + 1], vertices_[3 * i + 2]);
}

ofColor ofMesh::getColor(std::size_t i) const {
  ofColor c;
  if (noSuch("getColor", "colour", i, colors_.size())) return c;
  // The packed word is read back in memory byte order as red, green, blue, alpha.
  uint8_t bytes[4];
  std::memcpy(bytes, &colors_[i], 4);
  c.r = bytes[0];
  c.g = bytes[1];
  c.b = bytes[2];
  c.a = bytes[3];
  return c;
}

ofPoint ofMesh::getNormal(std::size_t i) const {
  if (noSuch("getNormal", "normal", i, getNumNormals())) return ofPoint();
  return ofPoint(normals_[3 * i], normals_[3 * i + 1], normals_[3 * i + 2]);
}

ofPoint ofMesh::getTexCoord(std::size_t i) const {
  if (noSuch("getTexCoord", "texture coordinate", i, getNumTexCoords())) return ofPoint();
  return ofPoint(texCoords_[2 * i], texCoords_[2 * i + 1]);
}

unsigned ofMesh::getIndex(std::size_t i) const {
  if (noSuch("getIndex", "index", i, indices_.size())) return 0;
  return indices_[i];
}

// ---- triangles and normals --------------------------------------------------

namespace {

struct Vec3 {
  double x, y, z;
};

// Calls f(a, b, c) with the vertex numbers of each triangle the mode makes of @p corners
// (@p count of them, through @p index), skipping corners past @p n.
template <typename Index, typename F>
void forEachTriangle(ofPrimitiveMode mode, std::size_t count, std::size_t n, Index index, F f) {
  // Corners are looked up through index; a triangle with any corner at or past n is skipped whole.
  const auto emit = [&](std::size_t i, std::size_t j, std::size_t k) {
    const std::size_t a = index(i), b = index(j), c = index(k);
    if (a < n && b < n && c < n) f(a, b, c);
  };
  if (mode == OF_PRIMITIVE_TRIANGLES) {
    // A trailing one or two corners make no triangle: seven corners give (0,1,2) and (3,4,5) and
    // drop corner 6.
    for (std::size_t i = 0; i + 2 < count; i += 3) emit(i, i + 1, i + 2);
  } else if (mode == OF_PRIMITIVE_TRIANGLE_STRIP) {
    // Every other triangle of a strip is wound the other way round.
    for (std::size_t i = 0; i + 2 < count; i++)
      i % 2 ? emit(i + 1, i, i + 2) : emit(i, i + 1, i + 2);
  } else if (mode == OF_PRIMITIVE_TRIANGLE_FAN) {
    // Five corners give (0,1,2), (0,2,3), (0,3,4); line and point modes give no triangle.
    for (std::size_t i = 1; i + 1 < count; i++) emit(0, i, i + 1);
  }
}

// The sum is NaN or infinite when any component is.
bool finite(const Vec3& v) { return std::isfinite(v.x + v.y + v.z); }

}  // namespace

// Gives every triangle three corners of its own: an indexed quad of four vertices and six indices
// becomes six vertices. Colours and texture coordinates are copied only when there is one per
// vertex, and normals are not rebuilt here.
void ofMesh::unshareTriangles() {
  const std::size_t n = getNumVertices();
  const bool colored = colors_.size() == n, textured = getNumTexCoords() == n;
  std::vector<float> vertices, texCoords;
  std::vector<uint32_t> colors;
  const auto corner = [&](std::size_t v) {
    vertices.insert(vertices.end(), &vertices_[3 * v], &vertices_[3 * v] + 3);
    if (colored) colors.push_back(colors_[v]);
    if (textured) texCoords.insert(texCoords.end(), &texCoords_[2 * v], &texCoords_[2 * v] + 2);
  };
  const auto each = [&](std::size_t a, std::size_t b, std::size_t c) {
    corner(a);
    corner(b);
    corner(c);
  };
  // Without indices the corner number is the vertex number.
  if (indices_.empty())
    forEachTriangle(
        mode_, n, n, [](std::size_t i) { return i; }, each);
  else
    forEachTriangle(
        mode_, indices_.size(), n, [&](std::size_t i) { return indices_[i]; }, each);
  vertices_.swap(vertices);
  if (colored) colors_.swap(colors);
  if (textured) texCoords_.swap(texCoords);
  indices_.clear();
  maxIndex_ = 0;
  mode_ = OF_PRIMITIVE_TRIANGLES;
  changed_.all();
}

void ofMesh::computeNormals(bool smooth) {
  if (mode_ != OF_PRIMITIVE_TRIANGLES && mode_ != OF_PRIMITIVE_TRIANGLE_STRIP &&
      mode_ != OF_PRIMITIVE_TRIANGLE_FAN) {
    if (!loggedNoFaces_)
      ofLog(OF_LOG_ERROR,
            "ofMesh::computeNormals: a mesh of lines or points has no faces; its normals are "
            "unchanged. Set a triangle mode first, or add normals with addNormal");
    loggedNoFaces_ = true;
    return;
  }
  // Flat normals need corners no other face shares, so indexed, strip and fan meshes are rebuilt
  // as plain triangles first; the mesh stays rebuilt.
  if (!smooth && (!indices_.empty() || mode_ != OF_PRIMITIVE_TRIANGLES)) unshareTriangles();

  const std::size_t n = getNumVertices();
  const auto at = [&](std::size_t v) {
    return Vec3{vertices_[3 * v], vertices_[3 * v + 1], vertices_[3 * v + 2]};
  };
  // Twice the triangle's area, along its normal.
  const auto face = [&](std::size_t a, std::size_t b, std::size_t c) {
    // The cross product u x v follows the corner order, so the winding decides which way the
    // normal points.
    const Vec3 p = at(a), q = at(b), r = at(c);
    const Vec3 u{q.x - p.x, q.y - p.y, q.z - p.z}, v{r.x - p.x, r.y - p.y, r.z - p.z};
    return Vec3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  };

  // Each vertex's share of the sums: its own, or with smooth the one of its position.
  std::vector<std::size_t> group(n);
  // Without smooth each vertex is its own group.
  std::size_t groups = n;
  if (smooth) {
    struct Key {
      float x, y, z;
      bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct Hash {
      std::size_t operator()(const Key& k) const {
        uint32_t b[3];
        std::memcpy(b, &k, sizeof b);
        // Hashes the bit patterns; after the + 0.0f below, equal keys have equal bits.
        return (b[0] * 0x9E3779B1u) ^ (b[1] * 0x85EBCA77u) ^ (b[2] * 0xC2B2AE3Du);
      }
    };
    std::unordered_map<Key, std::size_t, Hash> seen;
    seen.reserve(n);
    groups = 0;
    for (std::size_t v = 0; v < n; v++) {
      // + 0.0f makes -0 and 0 one key.
      const Key k{vertices_[3 * v] + 0.0f, vertices_[3 * v + 1] + 0.0f,
                  vertices_[3 * v + 2] + 0.0f};
      // A repeated position gets its first group: positions A, B, A give groups 0, 1, 0 and groups
      // ends at 2.
      group[v] = seen.emplace(k, groups).first->second;
      if (group[v] == groups) groups++;
    }
  } else {
    for (std::size_t v = 0; v < n; v++) group[v] = v;
  }

  std::vector<Vec3> sum(groups, Vec3{0, 0, 0});
  const auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
    const Vec3 f = face(a, b, c);
    // A face whose cross product overflowed or is NaN adds nothing; a zero-area face adds zero.
    if (!finite(f)) return;
    // A position two corners share counts once.
    const std::size_t g[3] = {group[a], group[b], group[c]};
    for (int k = 0; k < 3; k++) {
      // Skips a corner whose group an earlier corner already took, so each group gets the face at
      // most once.
      if ((k > 0 && g[k] == g[0]) || (k > 1 && g[k] == g[1])) continue;
      sum[g[k]].x += f.x;
      sum[g[k]].y += f.y;
      sum[g[k]].z += f.z;
    }
  };
  if (indices_.empty())
    forEachTriangle(
        mode_, n, n, [](std::size_t i) { return i; }, add);
  else
    forEachTriangle(
        mode_, indices_.size(), n, [&](std::size_t i) { return indices_[i]; }, add);

  // Any earlier normals are overwritten, one per vertex.
  normals_.resize(3 * n);
  for (std::size_t v = 0; v < n; v++) {
    const Vec3& s = sum[group[v]];
    const double len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    // A vertex with no usable face, or whose faces cancel, gets (0, 0, 1).
    const bool ok = len > 0 && std::isfinite(len);
    normals_[3 * v] = ok ? static_cast<float>(s.x / len) : 0.0f;
    normals_[3 * v + 1] = ok ? static_cast<float>(s.y / len) : 0.0f;
    normals_[3 * v + 2] = ok ? static_cast<float>(s.z / len) : 1.0f;
  }
  markChanged(kNormals, 0, kAll);
}

// ---- drawing ------------------------------------------------------------------

ofMesh::Sources ofMesh::sources() const {
  // Each array's client pointer.
  Sources s;
  s.of[kVertices].pointer = vertices_.data();
  s.of[kColors].pointer = colors_.data();
  s.of[kNormals].pointer = normals_.data();
  s.of[kTexCoords].pointer = texCoords_.data();
  s.of[kIndices].pointer = indices_.data();
  return s;
}

// Also resets maxIndex_ to the true largest index.
void ofMesh::keepValidIndices(GLenum mode) const {
  const std::size_t n = getNumVertices(), count = indices_.size();
  validIndices_.clear();
  std::size_t firstBad = count;
  unsigned largest = 0;
  for (std::size_t i = 0; i < count; i++) {
    if (indices_[i] >= n && firstBad == count) firstBad = i;
    largest = std::max(largest, indices_[i]);
  }
  maxIndex_ = largest;  // setIndex may have left it too high
  if (firstBad == count) {
    validIndices_ = indices_;
    return;
  }
  if (!loggedBadIndex_) {
    loggedBadIndex_ = true;
    ofLog(OF_LOG_ERROR,
          "ofMesh::draw: index %zu is %u, past the last vertex (the mesh has %zu); the "
          "primitives that use it are not drawn. Add indices below getNumVertices()",
          firstBad, indices_[firstBad], n);
  }
  // Strips, fans and line strips have no fixed primitive size.
  const std::size_t per = mode == GL_TRIANGLES ? 3
                          : mode == GL_LINES   ? 2
                          : mode == GL_POINTS  ? 1
                                               : 0;
  if (per == 0) {  // a strip or fan: up to the first bad corner
    // A strip or fan keeps only the corners before the first bad one: indices 0, 1, 2, 9, 3 with
    // four vertices keep 0, 1, 2.
    validIndices_.assign(indices_.begin(), indices_.begin() + firstBad);
    return;
  }
  // Whole primitives with a bad corner are dropped: triangles (0,1,2)(0,2,9) with four vertices
  // keep (0,1,2), and a trailing partial group is dropped.
  for (std::size_t i = 0; i + per <= count; i += per) {
    bool ok = true;
    for (std::size_t j = i; j < i + per; j++) ok = ok && indices_[j] < n;
    if (ok) validIndices_.insert(validIndices_.end(), &indices_[i], &indices_[i] + per);
  }
}

void ofMesh::drawAs(DrawKind kind, int instances) const {
  const std::size_t n = getNumVertices();
  // An empty mesh draws nothing and leaves GL untouched.
  if (n == 0) return;
  // Puts back any texturing left by pictures before the arrays are set.
  ofGraphicsDetail::endTextureBatch();
  // Each array is used only with exactly one entry per vertex; otherwise it is left off, with one
  // log line per mesh and kind.
  const bool colored = colors_.size() == n;
  if (!colors_.empty() && !colored && !loggedCountMismatch_) {
    loggedCountMismatch_ = true;
    ofLog(OF_LOG_ERROR,
          "ofMesh::draw: %zu colours for %zu vertices; drawn in the current colour. Add one "
          "colour per vertex, or none",
          colors_.size(), n);
  }
  const bool withNormals = getNumNormals() == n;
  if (!normals_.empty() && !withNormals && !loggedNormalMismatch_) {
    loggedNormalMismatch_ = true;
    ofLog(OF_LOG_ERROR,
          "ofMesh::draw: %zu normals for %zu vertices; drawn without normals. Add one normal "
          "per vertex, or none",
          getNumNormals(), n);
  }
  const bool textured = getNumTexCoords() == n;
  if (!texCoords_.empty() && !textured && !loggedTexCoordMismatch_) {
    loggedTexCoordMismatch_ = true;
    ofLog(OF_LOG_ERROR,
          "ofMesh::draw: %zu texture coordinates for %zu vertices; drawn without them. Add one "
          "per vertex, or none",
          getNumTexCoords(), n);
  }

  // Drawn as vertices, the mesh is points and its indices are ignored.
  GLenum mode = kind == Vertices ? GL_POINTS : glMode(mode_);
  const Sources src = sources();
  const bool indexed = kind != Vertices && !indices_.empty();
  Source index = src.of[kIndices];
  std::size_t count = indexed ? indices_.size() : n;
  // maxIndex_ may be too high after setIndex, so this rescan can find nothing bad and draw all
  // indices.
  if (indexed && maxIndex_ >= n) {
    keepValidIndices(mode);
    index = Source{0, validIndices_.data()};
    count = validIndices_.size();
    // Returns before any GL state is changed.
    if (count == 0) return;
  }
  const bool triangles =
      mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN;
  const bool wire = kind == Wireframe && triangles;
  const ofStyle& style = ofGetStyle();
  // Smoothed as ofLine smooths, saving the blending it turns on.
  const bool smooth = style.smoothing && (wire || mode == GL_LINES || mode == GL_LINE_STRIP);
  if (smooth) ofGraphicsDetail::beginSmoothing();

  // A pointer is taken relative to the buffer bound when it is set.
  bool buffers = false;
  // Binds the source's buffer, or rebinds 0 for a client array after a buffer-backed one, so the
  // pointer is read as an offset into the buffer or as a client address.
  const auto from = [&](const Source& s) {
    if (s.buffer || buffers) glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    buffers = buffers || s.buffer;
    return s.pointer;
  };
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, from(src.of[kVertices]));
  if (colored) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, from(src.of[kColors]));
  }
  if (withNormals) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, from(src.of[kNormals]));
  }
  if (textured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, from(src.of[kTexCoords]));
  }
  // Pointers keep the buffer they were set with, so unbinding now leaves them intact.
  if (buffers) glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Wireframe draws the same triangles as lines; 1115 restores filled polygons.
  if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

  const GLsizei glCount = static_cast<GLsizei>(count);
  if (indexed) {
    // The index buffer is bound only around the draw call.
    if (index.buffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index.buffer);
    // A positive instance count draws that many copies; zero or less draws once.
    if (instances > 0)
      glDrawElementsInstanced(mode, glCount, GL_UNSIGNED_INT, index.pointer, instances);
    else
      glDrawElements(mode, glCount, GL_UNSIGNED_INT, index.pointer);
    if (index.buffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  } else if (instances > 0) {
    glDrawArraysInstanced(mode, 0, glCount, instances);
  } else {
    glDrawArrays(mode, 0, glCount);
  }

  if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // GL leaves the current colour, normal and texture coordinate undefined after their arrays:
  // the style's colour and GL's initial normal and coordinate are put back.
  if (colored) {
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(style.color.r / 255.0f, style.color.g / 255.0f, style.color.b / 255.0f,
              style.color.a / 255.0f);
  }
  if (withNormals) {
    glDisableClientState(GL_NORMAL_ARRAY);
    glNormal3f(0, 0, 1);
  }
  if (textured) {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoord4f(0, 0, 0, 1);
  }
  // Smoothing ends last, after the arrays and current values are put back.
  if (smooth) ofGraphicsDetail::finishSmoothing();
}
