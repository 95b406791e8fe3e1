// The line operations against the number of vertices (10k, 100k, 1M):
// resampling, smoothing, simplifying and the closest point, each expected
// linear (the fitted complexity is printed), and stroking a line into
// triangles without drawing it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "ofMain.h"
#include "ofStroke.h"

namespace {

// A line of n vertices a pixel apart, wandering as a hand does: the heading
// turns a little at random each step (a fixed-seed generator, so every run
// measures the same line).
ofPolyline wander(int64_t n) {
  ofPolyline l;
  uint32_t seed = 12345;
  double x = 0, y = 0, heading = 0, turn = 0;
  for (int64_t i = 0; i < n; i++) {
    seed = seed * 1664525u + 1013904223u;
    turn = 0.9 * turn + 0.02 * (static_cast<double>(seed >> 8) / (1 << 24) - 0.5);
    heading += turn;
    x += std::cos(heading);
    y += std::sin(heading);
    l.addVertex(static_cast<float>(x), static_cast<float>(y));
  }
  return l;
}

// The worst case of Ramer-Douglas-Peucker: a long line of many equal bumps,
// where each split peels one bump off one end.
ofPolyline bumps(int64_t n) {
  ofPolyline l;
  for (int64_t i = 0; i < n; i++)
    l.addVertex(static_cast<float>(i), static_cast<float>(200 * std::sin(i * 0.01)));
  return l;
}

void Args(benchmark::internal::Benchmark* b) {
  b->Arg(10000)
      ->Arg(100000)
      ->Arg(1000000)
      ->Complexity(benchmark::oN)
      ->Unit(benchmark::kMillisecond);
}

void BM_ResampledBySpacing(benchmark::State& state) {
  const ofPolyline l = wander(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(l.getResampledBySpacing(2.0f));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResampledBySpacing)->Apply(Args);

void BM_Smoothed(benchmark::State& state) {
  const ofPolyline l = wander(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(l.getSmoothed(5));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Smoothed)->Apply(Args);

void BM_Simplify(benchmark::State& state) {
  const ofPolyline l = wander(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ofPolyline copy = l;
    state.ResumeTiming();
    copy.simplify(0.5f);
    benchmark::DoNotOptimize(copy.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Simplify)->Apply(Args);

void BM_SimplifyBumps(benchmark::State& state) {
  const ofPolyline l = bumps(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ofPolyline copy = l;
    state.ResumeTiming();
    copy.simplify(0.5f);
    benchmark::DoNotOptimize(copy.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SimplifyBumps)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Complexity(benchmark::oNSquared)
    ->Unit(benchmark::kMillisecond);

void BM_ClosestPoint(benchmark::State& state) {
  const ofPolyline l = wander(state.range(0));
  unsigned index = 0;
  for (auto _ : state) benchmark::DoNotOptimize(l.getClosestPoint(ofVec3f(5000, 40), &index));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClosestPoint)->Apply(Args);

void BM_StrokeTriangles(benchmark::State& state) {
  const ofPolyline l = wander(state.range(0));
  ofStyle style;
  style.lineJoin = OF_LINE_JOIN_ROUND;
  ofPathsDetail::StrokeMesh out;
  for (auto _ : state) {
    out.xyz.clear();
    out.indices.clear();
    ofPathsDetail::strokeTriangles(l.getVertices().data(), l.size(), false, 8, style, 1, out);
    benchmark::DoNotOptimize(out.indices.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StrokeTriangles)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();
