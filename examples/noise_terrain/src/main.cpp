// A terrain: a plane of 160 x 160 vertices lifted by ofNoise, coloured by
// height (water, grass, rock, snow), smooth normals from computeNormals, lit
// per pixel by a low sun. Drag to fly round it; Esc ends it.
#include <cmath>

#include "ofMain.h"

class TerrainApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(150, 190, 230);
    const int n = 160;
    terrain = ofMesh::plane(800, 800, n, n);
    for (std::size_t i = 0; i < terrain.getNumVertices(); i++) {
      ofPoint p = terrain.getVertex(i);
      // Three octaves of noise; the plane lies in x-y, so height goes along z.
      float h = 0;
      float scale = 0.004f, amp = 1.0f;
      for (int o = 0; o < 3; o++, scale *= 2.1f, amp *= 0.45f)
        h += amp * ofNoise(p.x * scale + 11.0f, p.y * scale + 7.0f);
      h = std::fmax(h - 0.55f, 0.0f);  // below 0.55 is sea level
      p.z = h * 260.0f;
      terrain.setVertex(i, p);
      terrain.addColor(colourFor(h));
    }
    terrain.computeNormals();
    cam.setDistance(760);
    cam.setPosition(0, 420, 620);
    sun.setDirectional();
    sun.setDiffuseColor(ofColor(255, 240, 215));
    sun.setPosition(0, 0, 0);
    sun.lookAt(ofVec3f(-1, -0.55f, -0.3f));
    ofSetGlobalAmbientColor(ofColor(70, 80, 100));
  }

  void draw() override {
    ofEnableDepthTest();
    cam.begin();
    sun.enable();
    ofEnableLighting();
    ofPushMatrix();
    ofRotateX(-90);  // the plane's x-y becomes the ground, z up becomes y up
    terrain.draw();
    ofPopMatrix();
    ofDisableLighting();
    sun.disable();
    cam.end();
    ofDisableDepthTest();
  }

 private:
  static ofColor colourFor(float h) {
    if (h <= 0.0f) return ofColor(40, 90, 150);
    if (h < 0.12f) return ofColor(90, 150, 70);
    if (h < 0.3f) return ofColor(120, 110, 95);
    return ofColor(245, 245, 250);
  }
  ofMesh terrain;
  ofEasyCam cam;
  ofLight sun;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 900, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new TerrainApp());
}
