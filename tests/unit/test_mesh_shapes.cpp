// The solids as meshes: counts, closed outward-facing surfaces, normals that
// agree with the faces, texture coordinates in range, and refused input.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ofMain.h"

namespace {

// Passed to box as a size, to check that NaN dimensions are refused.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

ofVec3f vertex(const ofMesh& m, unsigned i) { return m.getVertex(i); }

// One solid under test: make builds it, and outward gives, for a triangle's centre, a direction
// that the face's cross product must have a positive dot product with.
struct Shape {
  const char* name;
  std::function<ofMesh()> make;
  // Where "outward" points from, for each triangle's centre: the centre of the
  // solid, or (torus) the middle of the tube.
  std::function<ofVec3f(const ofVec3f&)> outward;
};

ofVec3f fromOrigin(const ofVec3f& p) { return p; }

std::vector<Shape> shapes() {
  return {
      {"box", [] { return ofMesh::box(2, 4, 6); }, fromOrigin},
      {"sphere", [] { return ofMesh::sphere(3, 8); }, fromOrigin},
      {"cylinder", [] { return ofMesh::cylinder(1, 3, 12, 2); }, fromOrigin},
      {"cone", [] { return ofMesh::cone(1, 3, 12, 2); }, fromOrigin},
      {"icosphere", [] { return ofMesh::icosphere(2, 2); }, fromOrigin},
      {"torus", [] { return ofMesh::torus(3, 1, 8, 12); },
       [](const ofVec3f& p) {
         // The tube's centre line is the ring of radius 3 in the xy plane. Scaling the point's xy
         // projection to length 3 finds the nearest point on that ring, and subtracting it points
         // away from the tube's middle. For example, p = (4, 0, 0) gives the ring point (3, 0, 0)
         // and outward (1, 0, 0).
         ofVec3f ring(p.x, p.y, 0);
         return p - ring.getScaled(3);
       }},
      {"plane", [] { return ofMesh::plane(4, 2, 5, 3); },
       [](const ofVec3f&) { return ofVec3f(0, 0, 1); }},
  };
}

}  // namespace

TEST(MeshShapes, EveryTriangleFacesOutwardAndItsNormalsAgree) {
  for (const Shape& s : shapes()) {
    const ofMesh m = s.make();
    ASSERT_GT(m.getNumIndices(), 0u) << s.name;
    ASSERT_EQ(m.getNumIndices() % 3, 0u) << s.name;
    EXPECT_EQ(m.getNumNormals(), m.getNumVertices()) << s.name;
    EXPECT_EQ(m.getNumTexCoords(), m.getNumVertices()) << s.name;
    int inward = 0, disagree = 0, degenerate = 0;
    for (std::size_t k = 0; k < m.getNumIndices(); k += 3) {
      const unsigned a = m.getIndex(k), b = m.getIndex(k + 1), c = m.getIndex(k + 2);
      ASSERT_LT(std::max({a, b, c}), m.getNumVertices()) << s.name;
      const ofVec3f pa = vertex(m, a), pb = vertex(m, b), pc = vertex(m, c);
      // By the right-hand rule, the cross product of the two edges points along the triangle's
      // winding. Its length is twice the area, so a triangle under 1e-6 is counted as degenerate
      // and skipped before its direction is tested.
      const ofVec3f face = (pb - pa).getCrossed(pc - pa);
      if (face.length() < 1e-6f) {
        degenerate++;
        continue;
      }
      const ofVec3f centre = (pa + pb + pc) / 3.0f;
      // A dot product at or below zero means the face points inward or edge-on. The loop counts
      // failures instead of asserting, so each shape reports its totals.
      inward += face.dot(s.outward(centre)) <= 0.0f;
      // Each corner's stored normal must lie on the face's side of its plane. Smooth normals may
      // lean away from the face normal, but they must not point behind it.
      for (unsigned i : {a, b, c}) disagree += face.dot(m.getNormal(i)) <= 0.0f;
    }
    EXPECT_EQ(inward, 0) << s.name;
    EXPECT_EQ(disagree, 0) << s.name;
    EXPECT_EQ(degenerate, 0) << s.name;
    for (std::size_t i = 0; i < m.getNumVertices(); i++) {
      EXPECT_NEAR(ofVec3f(m.getNormal(i)).length(), 1.0f, 1e-4f) << s.name << " " << i;
      const ofPoint t = m.getTexCoord(i);
      // Texture coordinates must lie in the closed range 0 to 1 on both axes.
      EXPECT_TRUE(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1) << s.name << " " << i;
    }
  }
}

TEST(MeshShapes, SizesAndCounts) {
  // Box: 6 faces of 4 corners; its extent is its size.
  ofMesh box = ofMesh::box(2, 4, 6);
  // 24 vertices are 6 faces × 4 corners, with no corner shared between faces. 36 indices are 6
  // faces × 2 triangles × 3.
  EXPECT_EQ(box.getNumVertices(), 24u);
  EXPECT_EQ(box.getNumIndices(), 36u);
  float maxAbs[3] = {0, 0, 0};
  for (std::size_t i = 0; i < box.getNumVertices(); i++)
    for (int k = 0; k < 3; k++) maxAbs[k] = std::fmax(maxAbs[k], std::fabs(box.getVertex(i).v[k]));
  // Sizes 2, 4 and 6 centred on the origin give half-extents of 1, 2 and 3. These halves are exact
  // in float, so exact equality is used.
  EXPECT_EQ(maxAbs[0], 1.0f);
  EXPECT_EQ(maxAbs[1], 2.0f);
  EXPECT_EQ(maxAbs[2], 3.0f);

  // Sphere: every vertex on the radius; v = 0 at the north (+y) pole, 1 at the south.
  ofMesh s = ofMesh::sphere(3, 8);
  // With 8 as the count argument, the test expects (8 + 1) × (2·8 + 1) = 153 vertices.
  EXPECT_EQ(s.getNumVertices(), 9u * 17u);
  for (std::size_t i = 0; i < s.getNumVertices(); i++) {
    EXPECT_NEAR(ofVec3f(s.getVertex(i)).length(), 3.0f, 1e-4f);
    // The expected height is y = r·cos(π·v). For example, v = 0 gives 3, v = 0.5 gives 0 and v = 1
    // gives −3.
    EXPECT_NEAR(s.getVertex(i).y, 3.0f * std::cos(PI * s.getTexCoord(i).y), 1e-4f);
  }

  // Icosphere: 12 vertices and 20 faces, each iteration four times the faces.
  EXPECT_EQ(ofMesh::icosphere(1, 0).getNumVertices(), 12u);
  // 60 indices are 20 triangles × 3. Each iteration quadruples the faces, so 3 iterations give
  // 60·4³ = 60·64 indices.
  EXPECT_EQ(ofMesh::icosphere(1, 0).getNumIndices(), 60u);
  EXPECT_EQ(ofMesh::icosphere(1, 3).getNumIndices(), 60u * 64u);

  // Plane: columns x rows vertices; the top-left corner maps the picture's top-left.
  ofMesh p = ofMesh::plane(4, 2, 5, 3);
  // 5 columns × 3 rows give 15 vertices. The 4 × 2 cells each hold two triangles of 3 indices,
  // which makes 48 indices.
  EXPECT_EQ(p.getNumVertices(), 15u);
  EXPECT_EQ(p.getNumIndices(), 4u * 2u * 6u);
  // A 4 × 2 plane centred on the origin with y up puts its top-left corner at (−2, 1), and that
  // corner gets texture coordinate (0, 0).
  EXPECT_EQ(ofVec3f(p.getVertex(0)), ofVec3f(-2, 1, 0));
  EXPECT_EQ(ofVec3f(p.getTexCoord(0)), ofVec3f(0, 0, 0));

  // Cone: the tip at +height / 2, the base at -height / 2; uncapped has no disc.
  ofMesh c = ofMesh::cone(1, 3, 12, 1, false);
  float top = -10, bottom = 10;
  for (std::size_t i = 0; i < c.getNumVertices(); i++) {
    top = std::fmax(top, c.getVertex(i).y);
    bottom = std::fmin(bottom, c.getVertex(i).y);
  }
  // A height of 3 puts the tip at 1.5 and the base at −1.5, both exact in float.
  EXPECT_EQ(top, 1.5f);
  EXPECT_EQ(bottom, -1.5f);
  // Capping adds the base disc's own vertices, so the capped cone has more.
  EXPECT_LT(c.getNumVertices(), ofMesh::cone(1, 3, 12, 1, true).getNumVertices());
}

TEST(MeshShapes, BadSizesAndCountsGiveOneLineAndAnEmptyMesh) {
  const struct Case {
    const char* call;
    std::function<ofMesh()> make;
  } cases[] = {
      {"box", [] { return ofMesh::box(0, 1, 1); }},
      {"box", [] { return ofMesh::box(1, kNaN, 1); }},
      {"sphere", [] { return ofMesh::sphere(-1, 10); }},
      {"sphere", [] { return ofMesh::sphere(1, 1); }},
      {"sphere", [] { return ofMesh::sphere(1, 1000000); }},
      {"plane", [] { return ofMesh::plane(1, 1, 1, 2); }},
      {"cylinder", [] { return ofMesh::cylinder(1, 1, 2); }},
      {"cone", [] { return ofMesh::cone(1, 0); }},
      {"icosphere", [] { return ofMesh::icosphere(1, 8); }},
      {"torus", [] { return ofMesh::torus(1, 2); }},
      {"torus", [] { return ofMesh::torus(2, 1, 1000000); }},
  };
  // Each bad argument must give an empty mesh and at most one OF_ERROR line. find and rfind agree
  // both when there is exactly one such line and when there is none (both npos). The EXPECT_NE
  // after it is what demands a line naming the factory.
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const ofMesh m = c.make();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m.getNumVertices(), 0u) << c.call;
    EXPECT_EQ(log.find("OF_ERROR"), log.rfind("OF_ERROR")) << log;  // one line
    EXPECT_NE(log.find(std::string("ofMesh::") + c.call), std::string::npos) << log;
  }
}
