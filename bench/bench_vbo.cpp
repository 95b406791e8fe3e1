// A static mesh in GPU buffers, whole frames in a real window: N triangles
// (default 100,000) built once into an ofVboMesh and drawn every frame,
// unpaced, in the toolkit's frame (clear, projection, draw, swap). The peers
// draw the same triangles (vbo_scene.h): peers/glut_vbo.cpp from one buffer
// in a plain GLUT program, peers/sfml_vbo.cpp from an sf::VertexBuffer.
// Usage: bench_vbo [N] [seconds=5]
// Prints the frame meter's RESULT line with uploads=K upload_bytes=B: a
// static mesh is uploaded once, whatever the number of frames.

#include <cstdlib>
#include <string>

#include "frame_meter.h"
#include "ofMain.h"
#include "vbo_scene.h"

namespace {

class VboApp : public ofBaseApp {
 public:
  VboApp(int n, double secs) : n_(n), meter_("ours_vbo" + std::to_string(n), secs) {}
  void setup() override {
    ofBackground(0, 0, 0);
    const vbo_scene::Triangles t = vbo_scene::make(n_);
    mesh_.reserve(3u * n_);
    for (int v = 0; v < 3 * n_; v++) {
      mesh_.addVertex(t.xy[2 * v], t.xy[2 * v + 1]);
      mesh_.addColor(ofColor(t.rgba[4 * v], t.rgba[4 * v + 1], t.rgba[4 * v + 2]));
    }
  }
  void draw() override {
    mesh_.draw();
    const std::string extra = " uploads=" + std::to_string(mesh_.getNumUploads()) +
                              " upload_bytes=" + std::to_string(mesh_.getUploadedBytes());
    if (meter_.frame(extra)) std::exit(0);
  }

 private:
  int n_;
  FrameMeter meter_;
  ofVboMesh mesh_;
};

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  const double secs = argc > 2 ? std::atof(argv[2]) : 5;
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(0);
  ofSetVerticalSync(false);
  ofRunApp(new VboApp(n, secs));
  return 0;
}
