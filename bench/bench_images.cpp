// Pictures and canvases, whole frames or whole loads, in the format of the
// SFML peers (peers/sfml_sprites.cpp, peers/sfml_load.cpp). Usage:
//   bench_images --scene sprites [--count 1000] [--secs S]
//       a 64 x 64 picture drawn --count times a frame, each copy moved and
//       tinted in its own colour, alpha blended;
//   bench_images --scene direct|canvas|quad [--count 200] [--secs S]
//       --count moving circles a frame: straight into the window (direct),
//       into a 1024 x 768 ofFbo never cleared and then the canvas into the
//       window (canvas), or straight into the window plus one 1024 x 768
//       picture drawn over it (quad: the cost of one textured quad);
//   bench_images --scene load --file PATH [--reps 9]
//       loadImage of PATH, without a window; prints the median time.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "frame_meter.h"
#include "ofMain.h"

namespace {

std::string scene = "sprites";
int count = -1;
double secs = 5;
std::string file;
int reps = 9;

// A soft disc, opaque in the middle: the sprite both programs draw.
std::vector<unsigned char> spritePixels() {
  std::vector<unsigned char> px(64 * 64 * 4);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++) {
      const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      unsigned char* p = &px[(y * 64 + x) * 4];
      p[0] = static_cast<unsigned char>(255 - x * 2);
      p[1] = static_cast<unsigned char>(128 + y);
      p[2] = 255;
      p[3] = static_cast<unsigned char>(d >= 1 ? 0 : 255 * (1 - d * d));
    }
  return px;
}

class ImagesBench : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(0, 0, 0);
    const std::vector<unsigned char> px = spritePixels();
    sprite.setFromPixels(px.data(), 64, 64, OF_IMAGE_COLOR_ALPHA);
    if (scene == "canvas") canvas.allocate(1024, 768);
    if (scene == "quad") {
      std::vector<unsigned char> full(1024 * 768 * 4, 0);
      for (size_t i = 3; i < full.size(); i += 4) full[i] = 255;
      overlay.setFromPixels(full.data(), 1024, 768, OF_IMAGE_COLOR_ALPHA);
    }
  }

  void circles() {
    ofEnableAlphaBlending();
    for (int i = 0; i < count; i++) {
      const float x = 512 + 400 * std::cos(i * 0.7f + a), y = 384 + 300 * std::sin(i * 1.3f + a);
      ofSetColor(255, i & 255, 128, 160);
      ofCircle(x, y, 4);
    }
  }

  void draw() override {
    a += 0.01f;
    if (scene == "sprites") {
      ofEnableAlphaBlending();
      for (int i = 0; i < count; i++) {
        const float x = 512 + 400 * std::cos(i * 0.7f + a), y = 384 + 300 * std::sin(i * 1.3f + a);
        ofSetColor(255, i & 255, 128);
        sprite.draw(x - 32, y - 32);
      }
    } else if (scene == "canvas") {
      canvas.begin();
      circles();
      canvas.end();
      ofDisableAlphaBlending();
      ofSetColor(255, 255, 255);
      canvas.draw(0, 0);
    } else {
      circles();
      if (scene == "quad") {
        // As the canvas is drawn: opaque, without blending.
        ofDisableAlphaBlending();
        ofSetColor(255, 255, 255);
        overlay.draw(0, 0);
      }
    }
    if (meter.frame(" count=" + std::to_string(count))) std::exit(0);
  }

  ofImage sprite, overlay;
  ofFbo canvas;
  float a = 0;
  FrameMeter meter{"ours_" + scene, secs};
};

int load() {
  std::vector<double> ms;
  ofImage img;
  for (int i = 0; i < reps; i++) {
    const double t0 = bench::now();
    if (!img.loadImage(file)) return 1;
    ms.push_back(1000.0 * (bench::now() - t0));
  }
  std::printf("RESULT name=ours_load file=%s w=%d h=%d ms_median=%.2f ms_min=%.2f reps=%d\n",
              file.c_str(), img.getWidth(), img.getHeight(), bench::quantile(ms, 0.5),
              bench::quantile(ms, 0.0), reps);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--scene")
      scene = v;
    else if (k == "--count")
      count = std::atoi(v.c_str());
    else if (k == "--secs")
      secs = std::atof(v.c_str());
    else if (k == "--file")
      file = v;
    else if (k == "--reps")
      reps = std::atoi(v.c_str());
    else {
      std::fprintf(stderr, "bench_images: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  if (scene == "load") return load();
  if (count < 0) count = scene == "sprites" ? 1000 : 200;
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(0);
  ofSetVerticalSync(false);
  ofRunApp(new ImagesBench());
}
