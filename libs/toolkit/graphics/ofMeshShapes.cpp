// The solids as meshes. Every curved surface is a grid of (rows + 1) x
// (columns + 1) vertices with a duplicated seam, so texture coordinates run
// 0 to 1 without wrapping; the quads of a grid are wound one way for all.

#include <cmath>
#include <map>
#include <utility>

#include "ofMesh.h"
#include "ofUtils.h"
#include "ofUtilsDetail.h"

namespace {

constexpr float kTwoPi = static_cast<float>(2.0 * PI);

// Both ends are inclusive, so inRange(2, 2, 1024) holds and a resolution of exactly 2 is accepted.
bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Quads of a grid whose vertex (i, j) is first + i * (columns + 1) + j, where i
// runs down the picture and j across it: counter-clockwise seen from the side
// the normals point to when i x j does. Triangles with two corners on one
// point (at a pole or tip) are left out through the two flags.
void gridIndices(ofMesh& m, unsigned first, int rows, int columns, bool pointAtTop = false,
                 bool pointAtBottom = false) {
  // Each row holds columns + 1 vertices because the seam column is repeated. For example, with 3
  // columns the stride is 4, and vertex (1, 2) is first + 6.
  const unsigned stride = static_cast<unsigned>(columns) + 1;
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < columns; j++) {
      const unsigned a = first + static_cast<unsigned>(i) * stride + static_cast<unsigned>(j);
      // a is the quad's upper-left corner, b the one below it, c below-right, and d to its right.
      // All three are derived from a, so the grid must be laid out row after row with no gaps.
      const unsigned b = a + stride, c = b + 1, d = a + 1;
      // On the last row of a shape that ends in a point, b and c both sit on that point, so a, b,
      // c would have no area. On the first row of a pointed top, a and d coincide instead, which
      // is why a, c, d is skipped there.
      if (!(pointAtBottom && i == rows - 1)) m.addTriangle(a, b, c);
      if (!(pointAtTop && i == 0)) m.addTriangle(a, c, d);
    }
}

// A disc at height y facing up (+1) or down (-1), for cylinder and cone ends.
void disc(ofMesh& m, float radius, float y, float facing, int segments) {
  // The centre's index is the current vertex count, so the disc is appended after whatever the
  // mesh already holds and its indices stay valid.
  const unsigned centre = static_cast<unsigned>(m.getNumVertices());
  m.addVertex(0, y, 0);
  m.addNormal(0, facing, 0);
  m.addTexCoord(0.5f, 0.5f);
  // This adds segments + 1 rim vertices: j = 0 and j = segments land on the same point, giving the
  // seam its own texture coordinates like the grids have.
  for (int j = 0; j <= segments; j++) {
    const float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
    m.addVertex(radius * std::sin(phi), y, radius * std::cos(phi));
    m.addNormal(0, facing, 0);
    // v follows cos(phi) for an upward disc and runs against it for a downward one, mirroring the
    // picture between the two ends.
    m.addTexCoord(0.5f + 0.5f * std::sin(phi), 0.5f + 0.5f * facing * std::cos(phi));
  }
  for (int j = 0; j < segments; j++) {
    const unsigned a = centre + 1 + static_cast<unsigned>(j);
    // A downward disc reverses the order of its corners, so the triangle's winding still agrees
    // with its normal.
    if (facing > 0)
      m.addTriangle(centre, a, a + 1);
    else
      m.addTriangle(centre, a + 1, a);
  }
}

// The side of a cylinder (tip 0) or cone (tip 1) along y.
ofMesh roundSide(float radius, float height, int around, int along, bool capped, bool cone) {
  ofMesh m;
  const float h2 = height / 2.0f;
  // A cone's side leans in: its normal tilts up by the slope.
  const float slope = cone ? radius / height : 0.0f;
  const float nl = std::sqrt(1.0f + slope * slope);
  for (int i = 0; i <= along; i++) {
    const float t = static_cast<float>(i) / static_cast<float>(along);
    // t runs from 0 at the top to 1 at the bottom. A cone's radius therefore grows from 0 at its
    // tip, at y = +height/2, to the full radius at its base.
    const float r = cone ? radius * t : radius;
    for (int j = 0; j <= around; j++) {
      const float u = static_cast<float>(j) / static_cast<float>(around);
      const float phi = kTwoPi * u;
      m.addVertex(r * std::sin(phi), h2 - height * t, r * std::cos(phi));
      m.addNormal(std::sin(phi) / nl, slope / nl, std::cos(phi) / nl);
      m.addTexCoord(u, t);
    }
  }
  // For a cone, the first row meets at the tip, so the grid drops its degenerate top triangles
  // there.
  gridIndices(m, 0, along, around, cone, false);
  if (capped) {
    // A cone gets no top disc because its side already closes in the tip.
    if (!cone) disc(m, radius, h2, 1.0f, around);
    disc(m, radius, -h2, -1.0f, around);
  }
  return m;
}

// Every rejected argument goes through here: one error line is logged and an empty mesh is
// returned, so callers get a mesh either way.
ofMesh refused(const char* call, const char* rule) {
  ofLog(OF_LOG_ERROR, "ofMesh::%s: %s; the mesh is empty", call, rule);
  return ofMesh();
}

}  // namespace

ofMesh ofMesh::box(float w, float h, float d) {
  if (!ofUtilsDetail::allPositive({w, h, d}))
    return refused("box", "give a width, height and depth above 0");
  ofMesh m;
  const float half[3] = {w / 2.0f, h / 2.0f, d / 2.0f};
  // Each face: its normal, and the axes its picture runs along (u across, v up), n = u x v.
  const float faces[6][3][3] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& f : faces) {
    const unsigned first = static_cast<unsigned>(m.getNumVertices());
    for (const auto& c : corners) {
      float p[3];
      // Each corner is the face centre (the normal times half) moved ±1 along the face's u and v
      // axes, then scaled per axis. For example, the +z face's corner (1, 1) becomes (w/2, h/2,
      // d/2).
      for (int k = 0; k < 3; k++) p[k] = (f[0][k] + f[1][k] * c[0] + f[2][k] * c[1]) * half[k];
      m.addVertex(p[0], p[1], p[2]);
      m.addNormal(f[0][0], f[0][1], f[0][2]);
      // v is 0 where c[1] is +1, so the picture's top row lies on the face's upper edge.
      m.addTexCoord((c[0] + 1.0f) / 2.0f, (1.0f - c[1]) / 2.0f);
    }
    // Corners go round counter-clockwise in u, v, and n = u × v, so both triangles face outward.
    m.addTriangle(first, first + 1, first + 2);
    m.addTriangle(first, first + 2, first + 3);
  }
  return m;
}

ofMesh ofMesh::sphere(float radius, int resolution) {
  if (!ofUtilsDetail::allPositive({radius})) return refused("sphere", "give a radius above 0");
  if (!inRange(resolution, 2, 1024)) return refused("sphere", "give a resolution of 2 to 1024");
  ofMesh m;
  // Twice as many columns as rows spans 360° around against 180° from pole to pole, which keeps
  // the quads near the equator roughly square.
  const int around = resolution * 2;
  m.reserve(static_cast<std::size_t>(resolution + 1) * static_cast<std::size_t>(around + 1));
  for (int i = 0; i <= resolution; i++) {
    const float v = static_cast<float>(i) / static_cast<float>(resolution);
    // theta is 0 at the top pole (y = +radius) and π at the bottom pole. Both poles are whole rows
    // of coinciding vertices, hence both flags in the call below.
    const float theta = static_cast<float>(PI) * v;
    for (int j = 0; j <= around; j++) {
      const float u = static_cast<float>(j) / static_cast<float>(around);
      const float phi = kTwoPi * u;
      const float n[3] = {std::sin(theta) * std::sin(phi), std::cos(theta),
                          std::sin(theta) * std::cos(phi)};
      m.addVertex(n[0] * radius, n[1] * radius, n[2] * radius);
      m.addNormal(n[0], n[1], n[2]);
      m.addTexCoord(u, v);
    }
  }
  gridIndices(m, 0, resolution, around, true, true);
  return m;
}

ofMesh ofMesh::plane(float w, float h, int columns, int rows) {
  if (!ofUtilsDetail::allPositive({w, h}))
    return refused("plane", "give a width and height above 0");
  if (!inRange(columns, 2, 10000) || !inRange(rows, 2, 10000))
    return refused("plane", "give 2 to 10000 columns and rows of vertices");
  ofMesh m;
  // Here columns and rows count vertices rather than quads. This means 2 × 2 gives one quad and
  // there is no seam to duplicate.
  m.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; i++) {
    const float v = static_cast<float>(i) / static_cast<float>(rows - 1);
    for (int j = 0; j < columns; j++) {
      const float u = static_cast<float>(j) / static_cast<float>(columns - 1);
      // y is h × (0.5 − v), so row 0 is the top edge, in line with the grid's rule that i runs
      // down the picture.
      m.addVertex(w * (u - 0.5f), h * (0.5f - v), 0.0f);
      m.addNormal(0, 0, 1);
      m.addTexCoord(u, v);
    }
  }
  gridIndices(m, 0, rows - 1, columns - 1);
  return m;
}

ofMesh ofMesh::cylinder(float radius, float height, int radiusSegments, int heightSegments,
                        bool capped) {
  if (!ofUtilsDetail::allPositive({radius, height}))
    return refused("cylinder", "give a radius and height above 0");
  if (!inRange(radiusSegments, 3, 4096) || !inRange(heightSegments, 1, 4096))
    return refused("cylinder", "give 3 to 4096 segments around and 1 to 4096 along");
  return roundSide(radius, height, radiusSegments, heightSegments, capped, false);
}

ofMesh ofMesh::cone(float radius, float height, int radiusSegments, int heightSegments,
                    bool capped) {
  if (!ofUtilsDetail::allPositive({radius, height}))
    return refused("cone", "give a radius and height above 0");
  if (!inRange(radiusSegments, 3, 4096) || !inRange(heightSegments, 1, 4096))
    return refused("cone", "give 3 to 4096 segments around and 1 to 4096 along");
  return roundSide(radius, height, radiusSegments, heightSegments, capped, true);
}

ofMesh ofMesh::icosphere(float radius, int iterations) {
  if (!ofUtilsDetail::allPositive({radius})) return refused("icosphere", "give a radius above 0");
  if (!inRange(iterations, 0, 7)) return refused("icosphere", "give 0 to 7 iterations");
  // t is the golden ratio. The twelve points built from it are the corners of an icosahedron, and
  // the index list names its 20 triangles.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<ofPoint> pts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                              {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                              {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<unsigned> tris = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
  auto unit = [](const ofPoint& p) {
    const float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return ofPoint(p.x / l, p.y / l, p.z / l);
  };
  for (ofPoint& p : pts) p = unit(p);
  // Each pass splits every triangle into four. After 7 passes that is 20 × 4⁷ = 327,680 triangles
  // on 10 × 4⁷ + 2 = 163,842 vertices.
  for (int it = 0; it < iterations; it++) {
    // One midpoint per edge, shared by the two triangles on it.
    std::map<std::pair<unsigned, unsigned>, unsigned> mid;
    auto middle = [&](unsigned a, unsigned b) {
      // The key stores the smaller index first, so edge (a, b) and edge (b, a) find the same
      // midpoint and neighbouring triangles share it instead of doubling vertices.
      const auto key = std::make_pair(std::min(a, b), std::max(a, b));
      const auto found = mid.find(key);
      if (found != mid.end()) return found->second;
      const ofPoint& p = pts[a];
      const ofPoint& q = pts[b];
      pts.push_back(unit(ofPoint((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2)));
      return mid[key] = static_cast<unsigned>(pts.size() - 1);
    };
    std::vector<unsigned> next;
    next.reserve(tris.size() * 4);
    for (std::size_t k = 0; k < tris.size(); k += 3) {
      const unsigned a = tris[k], b = tris[k + 1], c = tris[k + 2];
      const unsigned ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      // This yields three corner triangles plus the middle one, each keeping the parent's winding.
      next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    tris.swap(next);
  }
  ofMesh m;
  m.reserve(pts.size());
  for (const ofPoint& p : pts) {
    m.addVertex(p.x * radius, p.y * radius, p.z * radius);
    m.addNormal(p);
    // u comes from the angle around the y axis and is 0.5 facing +z. The clamp keeps acos defined
    // when rounding puts y just beyond ±1.
    m.addTexCoord(0.5f + std::atan2(p.x, p.z) / kTwoPi,
                  std::acos(std::fmax(-1.0f, std::fmin(1.0f, p.y))) / static_cast<float>(PI));
  }
  m.addIndices(tris);
  return m;
}

ofMesh ofMesh::torus(float radius, float tubeRadius, int sides, int rings) {
  // The tube must be thinner than the ring's radius, otherwise the surface would pass through the
  // centre and intersect itself.
  if (!ofUtilsDetail::allPositive({radius, tubeRadius}) || tubeRadius >= radius)
    return refused("torus", "give radii above 0 with the tube's below the ring's");
  if (!inRange(sides, 3, 4096) || !inRange(rings, 3, 4096))
    return refused("torus", "give 3 to 4096 sides and rings");
  ofMesh m;
  m.reserve(static_cast<std::size_t>(rings + 1) * static_cast<std::size_t>(sides + 1));
  for (int i = 0; i <= rings; i++) {
    const float u = static_cast<float>(i) / static_cast<float>(rings);
    const float a = kTwoPi * u;
    for (int j = 0; j <= sides; j++) {
      const float v = static_cast<float>(j) / static_cast<float>(sides);
      const float b = kTwoPi * v;
      // The ring lies in the xy plane around the z axis, with a going around the ring and b around
      // the tube. n points from the tube's centre line out to the surface and doubles as the
      // normal.
      const float n[3] = {std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
      m.addVertex(radius * std::cos(a) + tubeRadius * n[0],
                  radius * std::sin(a) + tubeRadius * n[1], tubeRadius * n[2]);
      m.addNormal(n[0], n[1], n[2]);
      m.addTexCoord(u, v);
    }
  }
  // Rings are the grid's rows and sides its columns. Both are closed loops with duplicated seams
  // and no points, so no triangles are dropped.
  gridIndices(m, 0, rings, sides);
  return m;
}
