// Mirrors an ofMesh's five arrays (vertices, colours, normals, texture coordinates, indices) in GL
// buffer objects, one per array. sources() uploads on demand: it makes a buffer lazily, makes a
// new store when an array outgrows its capacity, and otherwise sends only the changed range. It
// then hands back the buffer handles for drawing. Moves pass the buffers on and leave the source
// holding none; copies take the mesh data and usage but keep their own buffers.
#define GL_GLEXT_PROTOTYPES 1  // buffer objects and instanced draws
#include "ofVboMesh.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "ofPlatform.h"
#include "ofUtils.h"

namespace {

bool hasInstancing() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // atof reads the leading number of the version string, so "4.6.0 ..." gives 4.6.
  if (version && std::atof(version) >= 3.1) return true;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && std::strstr(extensions, "GL_ARB_draw_instanced");
}

}  // namespace

// The handles, capacities and synced counts are zeroed in other, so its destructor deletes
// nothing.
ofVboMesh::ofVboMesh(ofVboMesh&& other) noexcept : ofMesh(std::move(other)), usage_(other.usage_) {
  std::copy(std::begin(other.buffers_), std::end(other.buffers_), buffers_);
  std::copy(std::begin(other.capacity_), std::end(other.capacity_), capacity_);
  std::copy(std::begin(other.synced_), std::end(other.synced_), synced_);
  std::fill(std::begin(other.buffers_), std::end(other.buffers_), 0);
  std::fill(std::begin(other.capacity_), std::end(other.capacity_), 0);
  std::fill(std::begin(other.synced_), std::end(other.synced_), 0);
  other.clear();
}

ofVboMesh& ofVboMesh::operator=(const ofVboMesh& other) {
  if (this == &other) return *this;
  ofMesh::operator=(other);
  if (usage_ != other.usage_) setUsage(other.usage_);
  return *this;
}

ofVboMesh& ofVboMesh::operator=(const ofMesh& mesh) {
  if (this == &mesh) return *this;
  ofMesh::operator=(mesh);
  return *this;
}

ofVboMesh& ofVboMesh::operator=(ofVboMesh&& other) noexcept {
  if (this == &other) return *this;
  // Release zeroes this mesh's arrays first; the swaps then leave those zeros in other, which ends
  // up owning no buffer.
  release();
  ofMesh::operator=(std::move(other));
  usage_ = other.usage_;
  std::swap(buffers_, other.buffers_);
  std::swap(capacity_, other.capacity_);
  std::swap(synced_, other.synced_);
  other.clear();
  return *this;
}

ofVboMesh::~ofVboMesh() { release(); }

void ofVboMesh::release() {
  // Without a context the buffers went with it; deleting would be a GL call into nothing.
  bool any = false;
  for (GLuint b : buffers_) any = any || b;
  // Deletes only when at least one array has a buffer.
  if (any && ofPlatformHasGLContext()) glDeleteBuffers(kArrays, buffers_);
  std::fill(std::begin(buffers_), std::end(buffers_), 0);
  std::fill(std::begin(capacity_), std::end(capacity_), 0);
  std::fill(std::begin(synced_), std::end(synced_), 0);
}

void ofVboMesh::setUsage(GLenum usage) {
  // Any other value is refused and the current usage is kept.
  if (usage != GL_STATIC_DRAW && usage != GL_DYNAMIC_DRAW && usage != GL_STREAM_DRAW) {
    ofLog(OF_LOG_ERROR,
          "ofVboMesh::setUsage: 0x%x is not a usage; kept 0x%x. Pass GL_STATIC_DRAW, "
          "GL_DYNAMIC_DRAW or GL_STREAM_DRAW",
          usage, usage_);
    return;
  }
  if (usage == usage_) return;
  usage_ = usage;
  // The hint is given when a buffer's store is made: make them anew.
  std::fill(std::begin(capacity_), std::end(capacity_), 0);
}

ofMesh::Sources ofVboMesh::sources() const {
  const struct {
    const void* data;
    std::size_t count, size;
  } arrays[kArrays] = {
      {vertexData(), getNumVertices(), 3 * sizeof(float)},
      {colorData(), getNumColors(), sizeof(uint32_t)},
      {normalData(), getNumNormals(), 3 * sizeof(float)},
      {texCoordData(), getNumTexCoords(), 2 * sizeof(float)},
      {indexData(), getNumIndices(), sizeof(unsigned)},
  };
  Sources s;
  for (int a = 0; a < kArrays; a++) {
    const std::size_t count = arrays[a].count, size = arrays[a].size;
    // An empty array gets no buffer and leaves its entry in s at its default.
    if (count == 0) continue;
    const GLenum target = a == kIndices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    const char* data = static_cast<const char*>(arrays[a].data);
    Changed& changed = changed_.of[a];
    if (!buffers_[a]) glGenBuffers(1, &buffers_[a]);
    // The first fill of 100 vertices makes a store of exactly 100 from data. Growing to 120 makes
    // a store of 180 (120 + 60), empty at first, then writes the 120 with glBufferSubData.
    if (count > capacity_[a]) {
      // A first fill is exact; growing leaves room, so appending a little stays cheap.
      const std::size_t capacity = capacity_[a] ? count + count / 2 : count;
      glBindBuffer(target, buffers_[a]);
      glBufferData(target, static_cast<GLsizeiptr>(capacity * size),
                   capacity == count ? data : nullptr, usage_);
      if (capacity != count)
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(count * size), data);
      capacity_[a] = capacity;
      uploads_++;
      uploadedBytes_ += count * size;
    } else {
      // Uploads from the lower of changed.from and synced_, up to changed.to. When the array grew
      // past synced_ it uploads up to count instead, never beyond count. With synced_ 100, count
      // 110 and a change over 40..50, elements 40..110 go up. With count at 100 or less, only
      // 40..50 goes up.
      const std::size_t from = std::min(changed.from, synced_[a]);
      const std::size_t to = std::min(std::max(changed.to, count > synced_[a] ? count : 0), count);
      if (from < to) {
        glBindBuffer(target, buffers_[a]);
        glBufferSubData(target, static_cast<GLintptr>(from * size),
                        static_cast<GLsizeiptr>((to - from) * size), data + from * size);
        uploads_++;
        uploadedBytes_ += (to - from) * size;
      }
    }
    glBindBuffer(target, 0);
    // The buffer now holds count valid elements, and the cleared range means the next call sends
    // only later edits.
    synced_[a] = count;
    changed = Changed{};
    s.of[a] = Source{buffers_[a], nullptr};
  }
  return s;
}

// A negative count logs and draws nothing, and zero draws nothing. Without instancing the mesh is
// drawn once, with the log written only the first time for this mesh.
void ofVboMesh::drawInstanced(int count) const {
  if (count < 0) {
    ofLog(OF_LOG_ERROR,
          "ofVboMesh::drawInstanced: a count of %d; nothing drawn. Pass how many copies to draw",
          count);
    return;
  }
  if (count == 0) return;
  // Probed once per process at the first call, which needs a current GL context.
  static const bool instancing = hasInstancing();
  if (!instancing) {
    if (!loggedInstancing_)
      ofLog(OF_LOG_ERROR,
            "ofVboMesh::drawInstanced: this OpenGL has no instanced drawing (it needs 3.1 or "
            "GL_ARB_draw_instanced); drawn once instead");
    loggedInstancing_ = true;
    return drawAs(Fill, 0);
  }
  drawAs(Fill, count);
}
