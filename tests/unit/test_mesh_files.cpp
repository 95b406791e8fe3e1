// Model files: what survives a save and a load in each format, texture
// coordinates the right way up, and files that are empty, cut short, of
// another kind or missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ofMain.h"

namespace {

class MeshFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/mesh_files_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
  std::string dir;
};

// A small coloured, textured sphere: every attribute differs from vertex to vertex.
ofMesh sample() {
  ofMesh m = ofMesh::sphere(2, 4);
  for (std::size_t i = 0; i < m.getNumVertices(); i++)
    m.addColor(ofColor(static_cast<float>(i * 5 % 256), 100, static_cast<float>(255 - i % 256)));
  return m;
}

std::string captureLog(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(MeshFiles, EachFormatKeepsItsTrianglesAndWhatItCanHold) {
  const ofMesh original = sample();
  const struct Case {
    const char* ext;
    bool normals, colors, texCoords;
  } cases[] = {{"ply", true, true, true},
               {"obj", true, false, true},
               {"stl", true, false, false},
               {"glb", true, true, true}};
  for (const Case& c : cases) {
    const std::string path = dir + "/model." + c.ext;
    ASSERT_TRUE(original.save(path)) << c.ext;
    ofMesh back;
    ASSERT_TRUE(back.load(path)) << c.ext;
    ASSERT_EQ(back.getNumIndices(), original.getNumIndices()) << c.ext;
    EXPECT_EQ(back.getMode(), OF_PRIMITIVE_TRIANGLES);
    // Triangle by triangle, corner by corner, the same points and attributes.
    for (std::size_t k = 0; k < original.getNumIndices(); k++) {
      const unsigned a = original.getIndex(k), b = back.getIndex(k);
      const ofVec3f pa = original.getVertex(a), pb = back.getVertex(b);
      ASSERT_LT(pa.distance(pb), 1e-4f) << c.ext << " corner " << k;
      // STL keeps one normal a face, not the smooth ones.
      if (c.normals && back.getNumNormals() == back.getNumVertices() &&
          c.ext != std::string("stl")) {
        EXPECT_LT(ofVec3f(original.getNormal(a)).distance(back.getNormal(b)), 1e-3f) << c.ext;
      }
      if (c.colors) {
        ASSERT_EQ(back.getNumColors(), back.getNumVertices()) << c.ext;
        EXPECT_NEAR(original.getColor(a).r, back.getColor(b).r, 1.0f) << c.ext;
        EXPECT_NEAR(original.getColor(a).b, back.getColor(b).b, 1.0f) << c.ext;
      }
      if (c.texCoords) {
        ASSERT_EQ(back.getNumTexCoords(), back.getNumVertices()) << c.ext;
        EXPECT_NEAR(original.getTexCoord(a).x, back.getTexCoord(b).x, 1e-4f) << c.ext;
        EXPECT_NEAR(original.getTexCoord(a).y, back.getTexCoord(b).y, 1e-4f) << c.ext;
      }
    }
    if (c.normals) {
      EXPECT_EQ(back.getNumNormals(), back.getNumVertices()) << c.ext;
    }
  }
}

TEST_F(MeshFiles, ObjTextureCoordinatesCountFromTheTop) {
  // OBJ's v counts from the bottom: a vertex at v = 1 is at the picture's top.
  const std::string path = dir + "/quad.obj";
  std::ofstream(path) << "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                         "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                         "f 1/1 2/2 3/3 4/4\n";
  ofMesh m;
  ASSERT_TRUE(m.load(path));
  EXPECT_EQ(m.getNumIndices(), 6u);  // the quad split in two
  for (std::size_t i = 0; i < m.getNumVertices(); i++)
    EXPECT_FLOAT_EQ(m.getTexCoord(i).y, 1.0f - m.getVertex(i).y) << i;
}

TEST_F(MeshFiles, BadFilesGiveOneLineAndLeaveTheMeshAlone) {
  const std::string good = dir + "/good.ply";
  ASSERT_TRUE(sample().save(good));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty.ply", ""},
      {"cut.ply", bytes.substr(0, bytes.size() / 3)},
      {"picture.obj", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"noise.stl", std::string(300, '\xff')},
      {"lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n"},
      // A list property without its types, on which Assimp's reader loops (found by fuzzing).
      {"hostile.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
       "property float z\nelement face 1\nproperty list uchar 0 0 255\n3 0 1 2\n"},
      {"endless.ply", "ply\nformat ascii 1.0\nelement vertex 3\n"},
      {"badstart.ply", "ply?\nformat ascii 1.0"},
      // A binary face list counted in shorts: a count of 0xffff... asked for 34 GB.
      {"widelist.ply",
       std::string("ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
                   "property float y\nproperty float z\nelement face 1\n"
                   "property list short int vertex_indices\nend_header\n") +
           std::string(36, '\0') + std::string("\xff\xff", 2)},
      // Two billion vertices declared in a few bytes: Assimp would reserve them first.
      {"greedy.ply",
       std::string("ply\nformat binary_little_endian 1.0\nelement vertex 1999999999\n"
                   "property float x\nproperty float y\nproperty float z\nend_header\n") +
           std::string(24, '\0')},
  };
  const ofMesh before = ofMesh::box(1, 2, 3);
  for (const Case& c : cases) {
    const std::string path = dir + "/" + c.name;
    std::ofstream(path, std::ios::binary) << c.content;
    ofMesh m = before;
    bool ok = true;
    const std::string log = captureLog([&] { ok = m.load(path); });
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(log.find("OF_ERROR"), log.rfind("OF_ERROR")) << log;
    EXPECT_NE(log.find("ofMesh::load"), std::string::npos) << c.name << ": " << log;
    EXPECT_EQ(m.getNumVertices(), before.getNumVertices()) << c.name;
    EXPECT_EQ(m.getNumIndices(), before.getNumIndices()) << c.name;
    if (std::string(c.name) == "greedy.ply") {
      EXPECT_NE(log.find("declares 1999999999 elements, more than the 24 bytes"), std::string::npos)
          << log;
    }
  }
  ofMesh m;
  std::string log = captureLog([&] { EXPECT_FALSE(m.load(dir + "/missing.ply")); });
  EXPECT_NE(log.find("missing.ply"), std::string::npos) << log;
  log = captureLog([&] { EXPECT_FALSE(m.loadFromMemory(nullptr, 0, "ply")); });
  EXPECT_NE(log.find("OF_ERROR"), std::string::npos);

  // Saving: an unknown extension, a mesh of lines, an empty mesh, a folder that is not there.
  ofMesh lines(OF_PRIMITIVE_LINES);
  lines.addVertex(0, 0);
  lines.addVertex(1, 1);
  for (const auto& call : std::vector<std::function<bool()>>{
           [&] { return sample().save(dir + "/model.xyz"); },
           [&] { return lines.save(dir + "/l.ply"); },
           [&] { return ofMesh().save(dir + "/e.ply"); },
           [&] { return sample().save(dir + "/no/such/folder/m.ply"); }}) {
    bool ok = true;
    log = captureLog([&] { ok = call(); });
    EXPECT_FALSE(ok);
    EXPECT_NE(log.find("ofMesh::save"), std::string::npos) << log;
  }
}
