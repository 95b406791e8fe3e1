// 2000 glyphs a frame of 16-pixel TrueType text (40 lines of 50 characters),
// unpaced, in a 1024 x 768 window: the scene of peers/sfml_text.cpp.
//   bench_text [--scene static|changing|empty] [--secs S]
// static draws the same lines every frame (shaping and vertices come from
// the font's string cache); changing puts the frame number in every line, so
// every line is shaped and its vertices built every frame; empty draws no
// text, the frame's own cost to subtract. Before the frames
// it prints a SHAPING line: microseconds to shape and lay out one new line
// (a cache miss) and to find one already shaped (a hit), through stringWidth.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "frame_meter.h"
#include "ofMain.h"
#include "text_lines.h"

namespace {

FrameMeter* meter = nullptr;

void shapingCost(ofTrueTypeFont& font) {
  // Glyphs rasterised first, so the miss measures shaping and layout only.
  for (int i = 0; i < 4; i++) font.stringWidth(textbench::line(i, 0, true));
  constexpr int kN = 4000;
  std::vector<std::string> fresh;
  for (int i = 0; i < kN; i++)
    fresh.push_back(textbench::line(i % textbench::kLines, 1000 + i, true));
  float sink = 0;
  double t = bench::now();
  for (const std::string& s : fresh) sink += font.stringWidth(s);
  const double miss = (bench::now() - t) / kN * 1e6;
  // The last few are still cached: hits.
  t = bench::now();
  for (int r = 0; r < kN / 32; r++)
    for (int i = kN - 32; i < kN; i++) sink += font.stringWidth(fresh[i]);
  const double hit = (bench::now() - t) / kN * 1e6;
  std::printf("SHAPING chars_per_line=%d miss_us_per_line=%.2f hit_us_per_line=%.3f (%g)\n",
              textbench::kChars, miss, hit, sink > 0 ? 1.0 : 0.0);
}

class TextApp : public ofBaseApp {
 public:
  TextApp(bool changing, bool empty) : changing_(changing), empty_(empty) {}
  void setup() override {
    ofBackground(0, 0, 0);
    if (!font_.loadFont(textbench::kFont, textbench::kSize)) std::exit(1);
    shapingCost(font_);
    for (int i = 0; i < textbench::kLines; i++) lines_.push_back(textbench::line(i, 0, false));
  }
  void update() override {
    frame_++;
    if (changing_)
      for (int i = 0; i < textbench::kLines; i++) lines_[i] = textbench::line(i, frame_, true);
  }
  void draw() override {
    ofSetColor(230, 230, 230);
    for (int i = 0; i < textbench::kLines && !empty_; i++)
      font_.drawString(lines_[i], 10, 20 + textbench::kLineStep * i);
    if (meter->frame()) std::exit(0);
  }

 private:
  bool changing_;
  bool empty_;
  long frame_ = 0;
  ofTrueTypeFont font_;
  std::vector<std::string> lines_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "static";
  double secs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--scene"))
      scene = argv[i + 1];
    else if (!std::strcmp(argv[i], "--secs"))
      secs = std::atof(argv[i + 1]);
  }
  if (scene != "static" && scene != "changing" && scene != "empty") {
    std::fprintf(stderr, "bench_text: --scene static|changing|empty\n");
    return 2;
  }
  meter = new FrameMeter("ours_text_" + scene, secs);
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(0);
  ofSetVerticalSync(false);
  ofRunApp(new TextApp(scene == "changing", scene == "empty"));
  return 0;
}
