// Tentacle::update per segment at 40, 4,000 and 400,000 segments: the
// follow step is the same work for every segment, so the cost should grow
// linearly. Google Benchmark fits the complexity.
//   build/bench/bench_chain
//
// The chain lies straight along x and its head moves 5 pixels back and
// forth along it, so every segment slides and does the whole follow step
// in every update. A pointer moving freely would leave the far tail of a
// long chain at rest, where the step returns at once, and the figures
// would compare different work.

#include <benchmark/benchmark.h>

#include "tentacle.h"

namespace {

void BM_TentacleUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Tentacle tentacle(n * 10.0f, n);
  const float head = n * 10.0f;
  tentacle.setPosition(head, 0.0f);  // unrolls the whole chain onto [0, head]
  tentacle.update();
  bool out = false;
  for (auto _ : state) {
    out = !out;
    tentacle.setPosition(out ? head + 5.0f : head, 0.0f);
    tentacle.update();
    benchmark::DoNotOptimize(tentacle.getSegment(n - 1).getEndPosition().x);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TentacleUpdate)->Arg(40)->Arg(4000)->Arg(400000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
