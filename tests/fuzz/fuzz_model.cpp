// Arbitrary bytes as a model file, in the format the first byte picks: what
// loads must be a mesh that draws within its arrays, and a failure must leave
// the mesh as it was.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ofMain.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_model: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ofSetLogLevel(OF_LOG_FATAL_ERROR);  // one line per refused file is expected, not news
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const formats[] = {"ply", "obj", "stl", "glb", "gltf", "off"};
  const char* format = formats[data[0] % 6];
  ofMesh mesh = ofMesh::box(1, 1, 1);
  const std::size_t before = mesh.getNumVertices();
  if (!mesh.loadFromMemory(data + 1, size - 1, format)) {
    if (mesh.getNumVertices() != before) fail("a failed load changed the mesh");
    return 0;
  }
  const std::size_t n = mesh.getNumVertices();
  if (n == 0 || mesh.getNumIndices() == 0 || mesh.getNumIndices() % 3 != 0)
    fail("a loaded mesh without whole triangles");
  for (std::size_t i = 0; i < mesh.getNumIndices(); i++)
    if (mesh.getIndex(i) >= n) fail("an index past the vertices");
  for (std::size_t count : {mesh.getNumNormals(), mesh.getNumColors(), mesh.getNumTexCoords()})
    if (count != 0 && count != n) fail("an attribute array of another length");
  return 0;
}
