// Lit 3-D scenes through the toolkit, for scripts/bench.sh 3d beside the plain
// GLUT peer (peers/glut_3d.cpp):
//   --scene instanced  10,000 lit cubes in one drawInstanced call;
//   --scene boxes      1,000 separate ofBox calls, lit by the built-in program;
//   --scene model      a model file (--file) loaded with ofMesh::load, in an
//                      ofVboMesh, lit by the built-in program.
// --write-model PATH writes the 1,000,000-triangle sphere the model scene
// loads (PLY) and exits.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame_meter.h"
#include "lit_scenes.h"
#include "ofMain.h"

namespace {

std::string scene = "boxes", file;
double secs = 5;

class LitBench : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(0, 0, 0);
    cam.setPosition(lit::kEye[0], lit::kEye[1], lit::kEye[2]);
    cam.lookAt(ofVec3f(0, 0, 0));
    light.setDirectional();
    light.setPosition(0, 0, 0);
    light.lookAt(ofVec3f(lit::kLightDir[0], lit::kLightDir[1], lit::kLightDir[2]));
    if (scene == "instanced") {
      mesh = ofVboMesh(ofMesh::box(6, 6, 6));
      shader.setupShaderFromSource(GL_VERTEX_SHADER, lit::kInstancedVertex);
      shader.setupShaderFromSource(GL_FRAGMENT_SHADER, lit::kInstancedFragment);
      if (!shader.linkProgram()) std::exit(1);
    } else if (scene == "model") {
      ofMesh loaded;
      if (!loaded.load(file)) std::exit(1);
      mesh = ofVboMesh(loaded);
    }
  }

  void draw() override {
    ofEnableDepthTest();
    cam.begin();
    light.enable();
    ofSetColor(200, 180, 160);
    if (scene == "instanced") {
      shader.begin();
      mesh.drawInstanced(lit::kInstances);
      shader.end();
    } else {
      ofEnableLighting();
      if (scene == "boxes") {
        for (int i = 0; i < lit::kBoxes; i++) {
          float p[3];
          lit::boxPosition(i, p);
          ofBox(p[0], p[1], p[2], lit::kBoxSize);
        }
      } else {
        mesh.draw();
      }
      ofDisableLighting();
    }
    light.disable();
    cam.end();
    ofDisableDepthTest();
    if (meter.frame(" scene=" + scene)) std::exit(0);
  }

  ofCamera cam;
  ofLight light;
  ofVboMesh mesh;
  ofShader shader;
  FrameMeter meter{"ours_" + scene, secs};
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--scene") {
      scene = v;
    } else if (k == "--secs") {
      secs = std::atof(v.c_str());
    } else if (k == "--file") {
      file = v;
    } else if (k == "--write-model") {
      // 708 bands and 1416 round: 2 * 708 * 1416 - 2 * 1416 = 1,002,528 triangles.
      return ofMesh::sphere(300, 708).save(v) ? 0 : 1;
    } else {
      std::fprintf(stderr, "bench_3d: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, lit::kWidth, lit::kHeight, OF_SCREEN_WINDOW);
  ofSetFrameRate(0);
  ofSetVerticalSync(false);
  ofRunApp(new LitBench());
}
