// The solids: unit meshes in GPU buffers, made at first use and scaled by the
// transform, so a thousand boxes a frame build nothing.

#include "of3dPrimitives.h"

#include <GL/gl.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "of3dDetail.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "ofUtilsDetail.h"
#include "ofVboMesh.h"

namespace {

// Read at each ofSphere call as the cache key, so a change builds a new mesh at the next draw
// while meshes for earlier resolutions stay cached.
int sphereResolution = 20;

// Kept for the life of the program: the buffers go with the GL context.
ofVboMesh& cached(std::map<int, std::unique_ptr<ofVboMesh>>& cache, int key, ofMesh (*make)(int)) {
  // operator[] makes an empty slot on the first lookup of a key, so make runs once per key;
  // nothing here ever removes an entry.
  auto& slot = cache[key];
  if (!slot) slot = std::make_unique<ofVboMesh>(make(key));
  return *slot;
}

// The push, translate and scale turn the unit mesh into the requested size and place; the pop
// leaves the caller's transform unchanged.
void drawScaled(const ofMesh& mesh, float x, float y, float z, float sx, float sy, float sz) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(x, y, z);
  glScalef(sx, sy, sz);
  // Texture coordinates are used only while GL_TEXTURE_2D is on, as it is after a texture's
  // bind().
  const bool textured = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
  ofLightingDetail::prepareDraw(textured);
  // ofFill and ofNoFill choose between drawing the triangles and drawing the wireframe.
  if (ofGetStyle().bFill)
    mesh.draw();
  else
    mesh.drawWireframe();
  // A mesh the sketch draws lit next must not sample a texture it has not bound.
  if (textured) ofLightingDetail::prepareDraw(false);
  glPopMatrix();
}

const ofMesh& unitBox() {
  // Built on the first call and shared by all three ofBox overloads, since each one only scales
  // it.
  static ofVboMesh m(ofMesh::box(1, 1, 1));
  return m;
}

}  // namespace

void ofBox(float size) { ofBox(0, 0, 0, size); }

void ofBox(float x, float y, float z, float size) {
  if (!ofUtilsDetail::allFinite({x, y, z}) || !ofUtilsDetail::allPositive({size})) {
    ofLog(OF_LOG_ERROR, "ofBox: give finite coordinates and a size above 0; nothing drawn");
    return;
  }
  drawScaled(unitBox(), x, y, z, size, size, size);
}

void ofBox(float width, float height, float depth) {
  if (!ofUtilsDetail::allPositive({width, height, depth})) {
    ofLog(OF_LOG_ERROR, "ofBox: give a width, height and depth above 0; nothing drawn");
    return;
  }
  drawScaled(unitBox(), 0, 0, 0, width, height, depth);
}

void ofSphere(float radius) { ofSphere(0, 0, 0, radius); }

void ofSphere(float x, float y, float z, float radius) {
  if (!ofUtilsDetail::allFinite({x, y, z}) || !ofUtilsDetail::allPositive({radius})) {
    ofLog(OF_LOG_ERROR, "ofSphere: give finite coordinates and a radius above 0; nothing drawn");
    return;
  }
  static std::map<int, std::unique_ptr<ofVboMesh>> cache;
  // The lambda captures nothing, so it converts to the plain function pointer that cached takes.
  const ofMesh& m = cached(cache, sphereResolution, [](int res) { return ofMesh::sphere(1, res); });
  drawScaled(m, x, y, z, radius, radius, radius);
}

void ofSetSphereResolution(int resolution) {
  if (resolution < 2 || resolution > 1024) {
    ofLog(OF_LOG_ERROR, "ofSetSphereResolution: give 2 to 1024 bands; the resolution is kept");
    return;
  }
  sphereResolution = resolution;
}

int ofGetSphereResolution() { return sphereResolution; }

void ofCone(float radius, float height) {
  if (!ofUtilsDetail::allPositive({radius, height})) {
    ofLog(OF_LOG_ERROR, "ofCone: give a radius and height above 0; nothing drawn");
    return;
  }
  static ofVboMesh m(ofMesh::cone(1, 1));
  // The unit cone is scaled by height along y only and by radius along x and z.
  drawScaled(m, 0, 0, 0, radius, height, radius);
}

void ofCylinder(float radius, float height) {
  if (!ofUtilsDetail::allPositive({radius, height})) {
    ofLog(OF_LOG_ERROR, "ofCylinder: give a radius and height above 0; nothing drawn");
    return;
  }
  static ofVboMesh m(ofMesh::cylinder(1, 1));
  drawScaled(m, 0, 0, 0, radius, height, radius);
}

void ofPlane(float width, float height) {
  if (!ofUtilsDetail::allPositive({width, height})) {
    ofLog(OF_LOG_ERROR, "ofPlane: give a width and height above 0; nothing drawn");
    return;
  }
  static ofVboMesh m(ofMesh::plane(1, 1));
  // The plane is flat in z, so z is scaled by 1.
  drawScaled(m, 0, 0, 0, width, height, 1);
}

void ofIcoSphere(float radius, int iterations) {
  // Iterations are limited to 0 to 7, so this cache holds at most 8 meshes.
  if (!ofUtilsDetail::allPositive({radius}) || iterations < 0 || iterations > 7) {
    ofLog(OF_LOG_ERROR, "ofIcoSphere: give a radius above 0 and 0 to 7 iterations; nothing drawn");
    return;
  }
  static std::map<int, std::unique_ptr<ofVboMesh>> cache;
  const ofMesh& m = cached(cache, iterations, [](int it) { return ofMesh::icosphere(1, it); });
  drawScaled(m, 0, 0, 0, radius, radius, radius);
}

void ofTorus(float radius, float tubeRadius) {
  if (!ofUtilsDetail::allPositive({radius, tubeRadius}) || tubeRadius >= radius) {
    ofLog(OF_LOG_ERROR,
          "ofTorus: give radii above 0 with the tube's below the ring's; nothing drawn");
    return;
  }
  // Keyed by the ratio, in steps of 1/4096 of the ring's radius.
  static std::map<int, std::unique_ptr<ofVboMesh>> cache;
  // With a tube of 20 and a ring of 100: 0.2 × 4096 = 819.2, which rounds to 819, so the mesh uses
  // a ratio of 819 / 4096 ≈ 0.19995.
  long key = std::lround(tubeRadius / radius * 4096.0f);
  // A ratio just under 1 can round to 4096, and a very thin tube can round to 0; the clamp keeps
  // the key between 1 and 4095.
  key = key < 1 ? 1 : (key > 4095 ? 4095 : key);
  // A 17th distinct ratio empties the whole cache first, not just one entry, so the number of
  // stored meshes stays at 16 or below.
  if (cache.size() >= 16 && cache.find(key) == cache.end()) cache.clear();
  auto& slot = cache[key];
  if (!slot)
    slot = std::make_unique<ofVboMesh>(ofMesh::torus(1, static_cast<float>(key) / 4096.0f));
  // The mesh has a ring of radius 1 with the tube's ratio built in, so a single uniform scale by
  // radius gives both sizes.
  drawScaled(*slot, 0, 0, 0, radius, radius, radius);
}
