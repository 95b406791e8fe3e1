// Cost per call of the drawing primitives and the bitmap text, in a real
// GLUT window, and the heap allocations each call makes. Needs a display:
//   scripts/with-xvfb.sh build/bench/bench_draw
//
// The time per call includes the rendering: the GL renderer works on other
// threads, so every kFinishEvery calls the loop waits for it (glFinish),
// which keeps the command queue bounded and charges each call its share.
// For the same reason iterations are sized by wall-clock time, not CPU time.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "alloc_counter.h"
#include "ofMain.h"

// ---- benchmarks ------------------------------------------------------------

namespace {

constexpr int kFinishEvery = 256;

// Times `call` once per iteration and reports its allocations per call. A
// few calls first, so the renderer has compiled its shaders for this state.
template <class Call>
void measure(benchmark::State& state, Call call) {
  for (int i = 0; i < 8; i++) call();
  glFinish();

  std::size_t allocs = 0;
  int sinceFinish = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount.load(std::memory_order_relaxed);
    call();
    allocs += allocationCount.load(std::memory_order_relaxed) - before;
    if (++sinceFinish == kFinishEvery) {
      sinceFinish = 0;
      glFinish();
    }
  }
  glFinish();
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// A tentacle joint: an outlined ring of radius 3 and a filled dot of 1.5.
void BM_CircleOutlined(benchmark::State& state) {
  ofSetColor(0xFF0080);
  ofNoFill();
  measure(state, [] { ofCircle(512, 384, 3); });
  ofFill();
}
BENCHMARK(BM_CircleOutlined)->UseRealTime();

void BM_CircleFilled(benchmark::State& state) {
  ofSetColor(0xFF0080);
  ofFill();
  measure(state, [] { ofCircle(512, 384, 1.5f); });
}
BENCHMARK(BM_CircleFilled)->UseRealTime();

// A tentacle segment: a line of 10 pixels.
void BM_Line(benchmark::State& state) {
  ofSetColor(255, 255, 255);
  measure(state, [] { ofLine(512, 384, 520, 390); });
}
BENCHMARK(BM_Line)->UseRealTime();

// The help box's background, blended as the demo draws it.
void BM_RectFilledHelpBox(benchmark::State& state) {
  ofEnableAlphaBlending();
  ofSetColor(20, 20, 20, 200);
  ofFill();
  measure(state, [] { ofRect(182, 234, 660, 300); });
  ofDisableAlphaBlending();
  ofSetColor(255, 255, 255);
}
BENCHMARK(BM_RectFilledHelpBox)->UseRealTime();

// The help box's longest line, blended as the demo draws it. The string is
// passed by value, so its copy is the one allocation expected.
constexpr char kLongestHelpLineText[] =
    "mouse pointer in case of the fisrt segment). If it's out of reach, the segment";
static_assert(sizeof kLongestHelpLineText - 1 == 78, "the demo's longest help line");
const std::string kLongestHelpLine = kLongestHelpLineText;

void BM_DrawBitmapString(benchmark::State& state) {
  ofEnableAlphaBlending();
  ofSetColor(255, 255, 255, 255);
  measure(state, [] { ofDrawBitmapString(kLongestHelpLine, 192, 349); });
  ofDisableAlphaBlending();
  state.counters["chars"] = static_cast<double>(kLongestHelpLine.size());
}
BENCHMARK(BM_DrawBitmapString)->UseRealTime();

// One glyph; a new line every 64 glyphs keeps the pen inside the window.
void BM_DrawBitmapCharacter(benchmark::State& state) {
  ofSetColor(255, 255, 255);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // as ofDrawBitmapString sets it up
  int column = 0;
  measure(state, [&column] {
    if (column % 64 == 0) glRasterPos2f(192, 349);
    ofDrawBitmapCharacter('a' + column % 26);
    column++;
  });
  glPopClientAttrib();
}
BENCHMARK(BM_DrawBitmapCharacter)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  static ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  glViewport(0, 0, ofGetWidth(), ofGetHeight());
  ofSetupScreen();

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
