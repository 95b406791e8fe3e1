// Shaders, whole frames, in the format of the peers (peers/glut_shader.cpp,
// peers/sfml_shader.cpp). Usage:
//   bench_shader --scene uniforms [--secs S]
//       1000 small rectangles a frame under a one-line shader, each with its
//       own setUniform4f;
//   bench_shader --scene fullwindow [--secs S]
//       one rectangle across the 1024 x 768 window through the shader art;
//   bench_shader --scene reload [--edits 10]
//       a paced 60 fps sketch with auto reload on while another thread saves
//       a new version of its fragment file every 200-400 ms; prints the
//       median time from a save to the first frame drawn by the new program.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_util.h"
#include "frame_meter.h"
#include "ofMain.h"
#include "shader_scenes.h"

namespace {

std::string scene = "uniforms";
double secs = 5;
int edits = 10;
std::string reloadFile;

// Version k draws red k/edits: a frame tells which version drew it.
std::string version(int k) {
  return "#version 120\nvoid main() { gl_FragColor = vec4(" + std::to_string(k) + ".0 / 255.0, " +
         "0.0, 1.0, 1.0); }\n";
}

class ShaderBench : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(0, 0, 0);
    if (scene == "uniforms") {
      shader.setupShaderFromSource(GL_FRAGMENT_SHADER, shader_scenes::kUniformFrag);
      shader.linkProgram();
    } else if (scene == "fullwindow") {
      shader.setupShaderFromSource(GL_FRAGMENT_SHADER, shader_scenes::kArtFrag);
      shader.linkProgram();
      shader.setUniform2f("resolution", shader_scenes::kWidth, shader_scenes::kHeight);
    } else {
      shader.setAutoReload(true);
      shader.load("", reloadFile);
      editor = std::thread([this] { edit(); });
    }
  }

  void draw() override {
    a += 0.01f;
    if (scene == "uniforms") {
      shader.begin();
      float x, y, c[4];
      for (int i = 0; i < shader_scenes::kRects; i++) {
        shader_scenes::rect(i, a, x, y, c);
        shader.setUniform4f("colour", c[0], c[1], c[2], c[3]);
        ofRect(x, y, shader_scenes::kRectSide, shader_scenes::kRectSide);
      }
      shader.end();
    } else if (scene == "fullwindow") {
      shader.setUniform1f("time", a * 10);
      shader.begin();
      ofRect(0, 0, shader_scenes::kWidth, shader_scenes::kHeight);
      shader.end();
    } else {
      shader.begin();
      ofRect(0, 0, 64, 64);
      shader.end();
      unsigned char px[4];
      glReadPixels(32, ofGetHeight() - 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
      const int want = saved.load();
      if (want > seen.load() && px[0] == want) {
        latencies.push_back(1000.0 * (bench::now() - savedAt.load()));
        seen = want;
        if (static_cast<int>(latencies.size()) == edits) {
          editor.join();
          std::printf("RESULT name=ours_reload edits=%d ms_median=%.1f ms_min=%.1f ms_max=%.1f\n",
                      edits, bench::quantile(latencies, 0.5), bench::quantile(latencies, 0.0),
                      bench::quantile(latencies, 1.0));
          std::fflush(stdout);
          std::exit(0);
        }
      }
      if (bench::now() - start > 60) {
        std::fprintf(stderr, "bench_shader: reload: only %zu of %d edits seen\n", latencies.size(),
                     edits);
        std::exit(1);
      }
      return;
    }
    if (meter.frame()) std::exit(0);
  }

 private:
  // Saves versions 1..edits at random moments, as an author would.
  void edit() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pause(200, 400);
    usleep(1000000);  // past start-up
    for (int k = 1; k <= edits; k++) {
      while (saved.load() > seen) usleep(1000);  // the last one was seen
      usleep(static_cast<useconds_t>(pause(rng)) * 1000);
      {
        std::ofstream out(reloadFile, std::ios::trunc);
        out << version(k);
      }
      savedAt = bench::now();
      saved = k;
    }
  }

  ofShader shader;
  float a = 0;
  FrameMeter meter{"ours_" + scene, secs};
  std::thread editor;
  std::atomic<int> saved{0};
  std::atomic<double> savedAt{0};
  std::atomic<int> seen{0};
  std::vector<double> latencies;
  double start = bench::now();
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--scene")
      scene = v;
    else if (k == "--secs")
      secs = std::atof(v.c_str());
    else if (k == "--edits")
      edits = std::atoi(v.c_str());
    else {
      std::fprintf(stderr, "bench_shader: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, shader_scenes::kWidth, shader_scenes::kHeight, OF_SCREEN_WINDOW);
  if (scene == "reload") {
    char dir[] = "/tmp/bench-shader-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    reloadFile = std::string(dir) + "/live.frag";
    std::ofstream(reloadFile) << version(0);
    ofSetFrameRate(60);
  } else {
    ofSetFrameRate(0);
    ofSetVerticalSync(false);
  }
  ofRunApp(new ShaderBench());
}
