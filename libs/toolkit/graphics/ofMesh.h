#pragma once

/// @file
/// Meshes: many vertices, optionally one colour, normal and texture coordinate each, drawn in
/// one call, with or without indices. The way to put tens of thousands of shapes on the screen
/// a frame; rebuilding a mesh every frame is cheap.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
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

/// Vertices with optional per-vertex colours, normals and texture coordinates, optional
/// indices, and a primitive mode, drawn in one call.
///
/// With one colour per vertex the colours replace the current colour (and the current colour
/// is in force again after draw); with no colours the mesh draws in the current colour. Alpha
/// shows with ofEnableAlphaBlending, as everywhere. Any other number of colours is a mistake:
/// draw logs one OF_ERROR line for the mesh and draws it in the current colour. Normals and
/// texture coordinates work the same way: one per vertex or none, any other count logs one
/// line and draws without them. Normals reach GL (and a shader) as gl_Normal; texture
/// coordinates (0-1, (0, 0) at the top-left of the picture as drawn) as gl_MultiTexCoord0,
/// and they texture the mesh when a texture is bound around the draw. Like the other
/// primitives the mesh follows the current transform; its lines take the line width and, with
/// ofEnableSmoothing, are smoothed as ofLine's are; points are one pixel.
/// Vertices left over after the last whole primitive (a fourth vertex of TRIANGLES) are not
/// drawn. A vertex that is not a finite number logs one OF_ERROR line for the mesh; it is
/// kept, and the primitives it belongs to do not show.
///
/// With indices the mesh draws its primitives from the vertices they name (glDrawElements),
/// so a vertex shared by several triangles is stored once. An index past the last vertex logs
/// one OF_ERROR line for the mesh; the triangles, lines or points that use it are left out
/// (a strip or fan stops before it) and the rest is drawn.
class ofMesh {
 public:
  /// An empty mesh of triangles.
  ofMesh() = default;
  /// An empty mesh that joins its vertices by @p mode.
  explicit ofMesh(ofPrimitiveMode mode) : mode_(mode) {}
  /// Copies the arrays and the mode.
  ofMesh(const ofMesh&) = default;
  /// Copies the arrays and the mode.
  ofMesh& operator=(const ofMesh&) = default;
  /// Takes the arrays over.
  ofMesh(ofMesh&&) = default;
  /// Takes the arrays over.
  ofMesh& operator=(ofMesh&&) = default;
  /// Virtual, for ofVboMesh.
  virtual ~ofMesh() = default;

  /// How draw joins the vertices; the vertices and colours stay.
  void setMode(ofPrimitiveMode mode) { mode_ = mode; }
  /// The mode set last; OF_PRIMITIVE_TRIANGLES unless set.
  ofPrimitiveMode getMode() const { return mode_; }

  /// Adds a vertex at @p p (window pixels, as every primitive).
  void addVertex(const ofPoint& p) { addVertex(p.x, p.y, p.z); }
  /// Adds a vertex at (@p x, @p y, @p z).
  void addVertex(float x, float y, float z = 0.0f) {
    if (!(std::abs(x) <= kFinite && std::abs(y) <= kFinite && std::abs(z) <= kFinite))
      notFinite("addVertex", getNumVertices(), x, y, z);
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
  /// Moves vertex @p i to @p p; one OF_ERROR line and no change when there is no such vertex.
  /// A point that is not finite is logged as addVertex logs it, and kept.
  void setVertex(std::size_t i, const ofPoint& p);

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
  /// Sets colour @p i, clamped and rounded as addColor stores it; one OF_ERROR line and no
  /// change when there is no such colour.
  void setColor(std::size_t i, const ofColor& c);

  /// Adds the normal of the next vertex without one. Used as given (not normalised); lighting
  /// and shaders usually want unit length.
  void addNormal(float x, float y, float z) {
    if (getNumNormals() >= getMaxVertices()) return tooMany("addNormal", 1);
    normals_.push_back(x);
    normals_.push_back(y);
    normals_.push_back(z);
  }
  /// Adds the normal @p n.
  void addNormal(const ofPoint& n) { addNormal(n.x, n.y, n.z); }
  /// Adds the normals of @p normals; all of them, or none (with one OF_ERROR line).
  void addNormals(const std::vector<ofPoint>& normals);
  /// Sets normal @p i; one OF_ERROR line and no change when there is no such normal.
  void setNormal(std::size_t i, const ofPoint& n);

  /// Adds the texture coordinate of the next vertex without one: 0-1 across the picture, (0, 0)
  /// at its top-left as drawn, whatever its size in pixels. Outside 0-1 the texture's wrap
  /// decides.
  void addTexCoord(float u, float v) {
    if (getNumTexCoords() >= getMaxVertices()) return tooMany("addTexCoord", 1);
    texCoords_.push_back(u);
    texCoords_.push_back(v);
  }
  /// Adds the texture coordinate (@p t.x, @p t.y); z is ignored.
  void addTexCoord(const ofPoint& t) { addTexCoord(t.x, t.y); }
  /// Adds the texture coordinates of @p texCoords (x and y of each); all, or none.
  void addTexCoords(const std::vector<ofPoint>& texCoords);
  /// Sets texture coordinate @p i; one OF_ERROR line and no change when there is none.
  void setTexCoord(std::size_t i, float u, float v);

  /// Adds an index: the next primitive corner is vertex @p i. An index may be added before its
  /// vertex; one still past the last vertex at draw time is logged there and left out.
  void addIndex(unsigned i) {
    if (getNumIndices() >= getMaxVertices()) return tooMany("addIndex", 1);
    indices_.push_back(i);
    if (i > maxIndex_) maxIndex_ = i;
  }
  /// Adds the indices of @p indices; all, or none (with one OF_ERROR line).
  void addIndices(const std::vector<unsigned>& indices) {
    addIndices(indices.data(), indices.size());
  }
  /// Adds @p count indices from @p indices; all, or none (with one OF_ERROR line).
  void addIndices(const unsigned* indices, std::size_t count);
  /// Adds the three indices of the triangle @p a, @p b, @p c (for OF_PRIMITIVE_TRIANGLES).
  void addTriangle(unsigned a, unsigned b, unsigned c) {
    addIndex(a);
    addIndex(b);
    addIndex(c);
  }
  /// Sets index @p i to @p vertex; one OF_ERROR line and no change when there is no index @p i.
  void setIndex(std::size_t i, unsigned vertex);

  /// Makes room for @p numVertices vertices and as many colours, so that adding them does not
  /// allocate. A count beyond getMaxVertices logs one OF_ERROR line and reserves nothing.
  void reserve(std::size_t numVertices);

  /// Vertices added since the last clear.
  std::size_t getNumVertices() const { return vertices_.size() / 3; }
  /// Colours added since the last clear.
  std::size_t getNumColors() const { return colors_.size(); }
  /// Normals added since the last clear.
  std::size_t getNumNormals() const { return normals_.size() / 3; }
  /// Texture coordinates added since the last clear.
  std::size_t getNumTexCoords() const { return texCoords_.size() / 2; }
  /// Indices added since the last clear; 0 for a mesh drawn straight from its vertices.
  std::size_t getNumIndices() const { return indices_.size(); }
  /// Vertex @p i; the origin, after one OF_ERROR line, when there is no such vertex.
  ofPoint getVertex(std::size_t i) const;
  /// Colour @p i as stored (whole steps); opaque white, after one OF_ERROR line, when there
  /// is no such colour.
  ofColor getColor(std::size_t i) const;
  /// Normal @p i; (0, 0, 0), after one OF_ERROR line, when there is no such normal.
  ofPoint getNormal(std::size_t i) const;
  /// Texture coordinate @p i as (u, v, 0); the origin, after one OF_ERROR line, when there is
  /// none.
  ofPoint getTexCoord(std::size_t i) const;
  /// Index @p i; 0, after one OF_ERROR line, when there is no such index.
  unsigned getIndex(std::size_t i) const;
  /// The most vertices a mesh holds (what one OpenGL draw call takes); adding more logs one
  /// OF_ERROR line and adds nothing. The same bound holds for each other array.
  static constexpr std::size_t getMaxVertices() { return 0x7fffffff; }

  /// Removes the vertices, colours, normals, texture coordinates and indices, keeping the mode
  /// and the memory for the next ones.
  void clear() {
    vertices_.clear();
    colors_.clear();
    normals_.clear();
    texCoords_.clear();
    indices_.clear();
    maxIndex_ = 0;
    changed_.all();
  }

  /// Fills the normals from the triangles, replacing any there were: each triangle's normal is
  /// (b - a) x (c - a) normalised (so counter-clockwise corners, seen from the side it points
  /// to, face the viewer). With @p smooth each vertex takes the area-weighted average of the
  /// triangles around it, vertices at the same position counting as one, so a surface built
  /// of separate triangles still shades smoothly. Flat normals need a vertex per triangle
  /// corner: an indexed, strip or fan mesh is first turned into a plain triangle list (more
  /// vertices, the same picture, colours and texture coordinates copied along). A vertex on no
  /// proper triangle gets (0, 0, 1). A mesh of lines or points has no faces: one OF_ERROR line.
  void computeNormals(bool smooth = true);

  /// Draws the mesh in one call, in its colours or the current colour, through the current
  /// transform. Nothing happens for an empty mesh.
  void draw() const { drawAs(Fill, 0); }
  /// Draws the faces, as draw.
  void drawFaces() const { drawAs(Fill, 0); }
  /// Draws the edges of the triangles as lines (the line width and smoothing apply); a mesh of
  /// lines or points draws as draw does. Shared edges are drawn once per triangle.
  void drawWireframe() const { drawAs(Wireframe, 0); }
  /// Draws every vertex as a one-pixel point, whatever the mode and the indices.
  void drawVertices() const { drawAs(Vertices, 0); }

  /// @name Model files
  /// Read and written through Assimp. Positions, normals, vertex colours, the first set of
  /// texture coordinates (turned to the top-left rule: v = 0 at a picture's top) and the
  /// triangles (as indices) are kept; polygons are split into fans from their first corner,
  /// lines and points left out, and every mesh of a file is joined into this one, placed as
  /// the file's node transforms say. Materials are not read: an OBJ's .mtl colours do not
  /// become vertex colours. On failure: one OF_ERROR line naming the file and the reason,
  /// false, and this mesh unchanged.
  /// @{
  /// Loads @p path (PLY ASCII or binary, OBJ, STL, glTF 2 and whatever else Assimp reads,
  /// told by content and extension), replacing this mesh's arrays; the mode becomes
  /// triangles. A relative path is taken from the data folder (ofToDataPath).
  bool load(const std::string& path);
  /// Loads a model held in memory; @p extension (such as "ply" or "obj") hints the format.
  bool loadFromMemory(const void* data, std::size_t size, const std::string& extension);
  /// Saves as the extension of @p path says: .ply (ASCII), .obj, .stl (ASCII), .gltf or
  /// .glb. Only a mesh of OF_PRIMITIVE_TRIANGLES (indexed or not) with vertices is saved; the
  /// others are refused. A relative path is taken from the data folder (ofToDataPath).
  bool save(const std::string& path) const;
  /// @}

  /// @name Solids as meshes
  /// Indexed triangles centred on the origin, with outward normals, counter-clockwise
  /// winding seen from outside and texture coordinates (0, 0 at the top-left of a picture as
  /// drawn). Sizes must be finite and above 0 and counts within the stated range: otherwise
  /// one OF_ERROR line and an empty mesh.
  /// @{
  /// A box @p w wide (x), @p h high (y) and @p d deep (z); each face maps the whole picture.
  static ofMesh box(float w, float h, float d);
  /// A sphere of @p radius with @p resolution bands from pole to pole (2 to 1024) and twice as
  /// many around; v = 0 at the north (+y) pole and u going round from +z towards +x, so a
  /// picture maps upright.
  static ofMesh sphere(float radius, int resolution = 20);
  /// A rectangle @p w by @p h in the x-y plane facing +z, as a grid of @p columns by @p rows
  /// vertices (2 to 10000 each; 2 x 2 is one quad).
  static ofMesh plane(float w, float h, int columns = 2, int rows = 2);
  /// A cylinder along y, from -height / 2 to height / 2: @p radiusSegments around (3 to
  /// 4096), @p heightSegments along (1 to 4096), with end discs when @p capped.
  static ofMesh cylinder(float radius, float height, int radiusSegments = 24,
                         int heightSegments = 1, bool capped = true);
  /// A cone along y with its tip at +height / 2 and its base of @p radius at -height / 2;
  /// counts as cylinder, and a base disc when @p capped.
  static ofMesh cone(float radius, float height, int radiusSegments = 24, int heightSegments = 1,
                     bool capped = true);
  /// A sphere of @p radius from an icosahedron whose triangles are split in four @p iterations
  /// times (0, the plain icosahedron, to 7); texture coordinates as sphere's, with a seam.
  static ofMesh icosphere(float radius, int iterations = 2);
  /// A ring in the x-y plane about the z axis (facing the default camera): @p radius to the
  /// middle of the tube, @p tubeRadius of the tube (below @p radius), @p sides around the tube
  /// and @p rings around the ring (3 to 4096 each).
  static ofMesh torus(float radius, float tubeRadius, int sides = 24, int rings = 48);
  /// @}

 private:
  // ofVboMesh keeps the arrays in buffers and draws through drawAs.
  friend class ofVboMesh;

  // The arrays, in the order of the change records.
  enum Array { kVertices, kColors, kNormals, kTexCoords, kIndices, kArrays };
  // What changed in place since ofVboMesh last uploaded, in elements of each array. Elements
  // appended are found from the count uploaded, so adding costs nothing here.
  static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
  struct Changed {
    std::size_t from = kAll, to = 0;
  };
  // Where a draw takes each array from: buffer object @c buffer at offset 0, or with buffer 0
  // the memory at @c pointer.
  struct Source {
    GLuint buffer = 0;
    const void* pointer = nullptr;
  };
  struct Sources {
    Source of[kArrays];
  };
  enum DrawKind { Fill, Wireframe, Vertices };

  // The arrays a draw takes; a plain mesh hands its own memory.
  virtual Sources sources() const;
  // One draw of the mesh, @p instances times with glDraw*Instanced when above 0.
  void drawAs(DrawKind kind, int instances) const;

  const float* vertexData() const { return vertices_.data(); }
  const uint32_t* colorData() const { return colors_.data(); }
  const float* normalData() const { return normals_.data(); }
  const float* texCoordData() const { return texCoords_.data(); }
  const unsigned* indexData() const { return indices_.data(); }
  void markChanged(Array a, std::size_t from, std::size_t to) {
    Changed& c = changed_.of[a];
    if (from < c.from) c.from = from;
    if (to > c.to) c.to = to;
  }

  // A copy is new to whatever buffers will hold it, so copying marks everything changed;
  // assigning a mesh to an ofVboMesh through an ofMesh reference is then safe too. A move
  // takes the buffers along with the arrays (ofVboMesh), so it keeps the record.
  struct ChangeLog {
    Changed of[kArrays];
    ChangeLog() = default;
    ChangeLog(ChangeLog&&) = default;
    ChangeLog& operator=(ChangeLog&&) = default;
    ChangeLog(const ChangeLog&) { all(); }
    ChangeLog& operator=(const ChangeLog&) {
      all();
      return *this;
    }
    void all() {
      for (Changed& c : of) c = Changed{0, kAll};
    }
  };
  mutable ChangeLog changed_;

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

  // The slow paths, out of line: one OF_ERROR line each.
  void tooMany(const char* call, std::size_t count);
  void notFinite(const char* call, std::size_t i, float x, float y, float z);
  bool noSuch(const char* call, const char* what, std::size_t i, std::size_t count) const;
  // The indices that name existing vertices, by whole primitives, into validIndices_.
  void keepValidIndices(GLenum mode) const;
  // Turns an indexed, strip or fan mesh into a plain triangle list.
  void unshareTriangles();

  ofPrimitiveMode mode_ = OF_PRIMITIVE_TRIANGLES;
  std::vector<float> vertices_;   // x, y, z of each vertex
  std::vector<uint32_t> colors_;  // packed RGBA, one per vertex
  std::vector<float> normals_;    // x, y, z of each vertex
  std::vector<float> texCoords_;  // u, v of each vertex
  std::vector<unsigned> indices_;
  mutable unsigned maxIndex_ = 0;  // at least the largest index since the last clear
  mutable std::vector<unsigned> validIndices_;
  // Each mistake is logged once per mesh, not once per vertex or frame.
  mutable bool loggedCountMismatch_ = false;
  mutable bool loggedNormalMismatch_ = false;
  mutable bool loggedTexCoordMismatch_ = false;
  mutable bool loggedBadIndex_ = false;
  mutable bool loggedNoFaces_ = false;
  bool loggedNotFinite_ = false;
  bool loggedTooMany_ = false;
};
