// A model file loaded with ofMesh::load and drawn lit. Give a path to show
// your own (PLY, OBJ, STL, glTF, ...): model_loader path/to/model.obj. With
// none, it first writes one from code, a knotted tube with a colour per
// vertex, saves it as PLY and loads that file back. Drag to turn it; Esc ends it.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ofMain.h"

namespace {

// A tube round a trefoil knot: rings of vertices along the curve.
ofMesh knot() {
  const int along = 360, around = 20;
  const float tube = 0.32f;
  ofMesh m;
  auto curve = [](float t) {
    return ofVec3f(std::sin(t) + 2 * std::sin(2 * t), std::cos(t) - 2 * std::cos(2 * t),
                   -std::sin(3 * t));
  };
  for (int i = 0; i <= along; i++) {
    const float t = TWO_PI * i / along;
    const ofVec3f c = curve(t);
    const ofVec3f tangent = (curve(t + 0.001f) - c).getNormalized();
    const ofVec3f side = tangent.getCrossed(ofVec3f(0, 0, 1)).getNormalized();
    const ofVec3f up = side.getCrossed(tangent);
    const ofColor colour = ofColor::fromHsb(255.0f * i / along, 170, 240);
    for (int j = 0; j <= around; j++) {
      const float a = TWO_PI * j / around;
      const ofVec3f n = side * std::cos(a) + up * std::sin(a);
      m.addVertex(c + n * tube);
      m.addNormal(n);
      m.addColor(colour);
    }
  }
  for (int i = 0; i < along; i++)
    for (int j = 0; j < around; j++) {
      const unsigned a = i * (around + 1) + j, b = a + around + 1;
      m.addTriangle(a, b, b + 1);
      m.addTriangle(a, b + 1, a + 1);
    }
  return m;
}

}  // namespace

class ModelApp : public ofBaseApp {
 public:
  explicit ModelApp(std::string path) : path(std::move(path)) {}

  void setup() override {
    ofBackground(20, 22, 28);
    if (path.empty()) {
      path = "/tmp/model_loader_" + std::to_string(getpid()) + ".ply";
      if (!knot().save(path)) return;  // the error line says why
      written = true;
    }
    loaded = model.load(path);
    if (written) std::remove(path.c_str());
    if (loaded && model.getNumNormals() == 0) model.computeNormals();
    if (loaded)
      std::printf("%s: %zu vertices, %zu triangles\n", path.c_str(), model.getNumVertices(),
                  model.getNumIndices() / 3);
    cam.setDistance(9);
    key.setDirectional();
    key.setPosition(0, 0, 0);
    key.lookAt(ofVec3f(-0.5f, -0.6f, -1));
    key.setSpecularColor(ofColor(255, 255, 255));
    glossy.setSpecularColor(ofColor(180, 180, 180));
    glossy.setShininess(40);
  }

  void draw() override {
    if (!loaded) {
      ofSetColor(230, 120, 120);
      ofDrawBitmapString("could not load " + path, 20, 30);
      return;
    }
    ofEnableDepthTest();
    key.enable();
    cam.begin();
    ofEnableLighting();
    model.draw();  // vertex colours are the surface colour
    ofDisableLighting();
    cam.end();
    key.disable();
    ofDisableDepthTest();
    ofSetColor(200, 200, 200);
    ofDrawBitmapString(ofToString(static_cast<int>(model.getNumVertices())) + " vertices", 14,
                       ofGetHeight() - 16);
  }

 private:
  std::string path;
  bool written = false, loaded = false;
  ofMesh model;
  ofEasyCam cam;
  ofLight key;
  ofMaterial glossy;
};

int main(int argc, char** argv) {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new ModelApp(argc > 1 ? argv[1] : ""));
}
