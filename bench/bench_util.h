#pragma once

// What the whole-program benchmarks share: one monotonic clock, the
// window's own pacing arithmetic, and order statistics for frame intervals.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

namespace bench {

// Seconds of the monotonic clock; only differences mean anything.
inline double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The least duration of one loop pass at `rate` frames per second, rounded
// as the window rounds it: the float reciprocal scaled in double, so 300
// gives 3 ms and 100 gives 9.
inline int millisForFrame(float rate) { return static_cast<int>((1.0f / rate) * 1000.0); }

// The q-quantile (0..1) of `v` by the nearest-rank rule; 0 for no samples.
inline double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double n = static_cast<double>(v.size());
  const std::size_t rank = static_cast<std::size_t>(std::clamp(std::ceil(q * n), 1.0, n));
  return v[rank - 1];
}

}  // namespace bench
