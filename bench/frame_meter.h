#pragma once

// Frame-rate meter for whole-program benchmarks: one second of warm-up
// (llvmpipe compiles its shaders on first use), then counts frames for a
// set time and prints one RESULT line in the format the peer programs use,
// with the process's CPU time split into user and kernel, its page faults
// per frame, and the distribution of frame intervals.

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_util.h"

class FrameMeter {
 public:
  FrameMeter(std::string name, double seconds, double warmup = 1.0)
      : name_(std::move(name)), seconds_(seconds), warmup_(warmup), start_(bench::now()) {
    // Reserved up front: the frames being measured must not allocate.
    intervals_.reserve(kMaxIntervals);
  }

  // Call once per displayed frame; true once the RESULT line is printed.
  // While `mayFinish` is false the measurement runs on past its time.
  bool frame(const std::string& extra = "", bool mayFinish = true) {
    total_++;
    const double t = bench::now();
    if (!measuring_) {
      if (t - start_ >= warmup_) {
        measuring_ = true;
        t0_ = last_ = t;
        usage0_ = usage();
        frames_ = 0;
      }
      return false;
    }
    frames_++;
    if (intervals_.size() < kMaxIntervals) intervals_.push_back(1000.0 * (t - last_));
    last_ = t;
    if (t - t0_ < seconds_ || !mayFinish) return false;
    const double wall = t - t0_;
    const Usage u = usage();
    const double user = u.user - usage0_.user, sys = u.sys - usage0_.sys;
    const double cpu = user + sys;
    std::printf(
        "RESULT name=%s fps=%.1f frames=%ld wall_s=%.3f cpu_ms_per_frame=%.3f cpu_pct=%.1f "
        "frames_total=%ld user_ms_per_frame=%.3f sys_ms_per_frame=%.3f faults_per_frame=%.2f "
        "interval_ms_median=%.3f interval_ms_p99=%.3f interval_ms_max=%.3f%s\n",
        name_.c_str(), frames_ / wall, frames_, wall, 1000.0 * cpu / frames_, 100.0 * cpu / wall,
        total_, 1000.0 * user / frames_, 1000.0 * sys / frames_,
        static_cast<double>(u.faults - usage0_.faults) / frames_, bench::quantile(intervals_, 0.5),
        bench::quantile(intervals_, 0.99), bench::quantile(intervals_, 1.0), extra.c_str());
    std::fflush(stdout);
    return true;
  }

  bool measuring() const { return measuring_; }

 private:
  static constexpr std::size_t kMaxIntervals = 1 << 18;

  // CPU seconds of the whole process, renderer threads included, and its
  // page faults (minor and major).
  struct Usage {
    double user = 0, sys = 0;
    long faults = 0;
  };
  static Usage usage() {
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return {ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6,
            ru.ru_stime.tv_sec + ru.ru_stime.tv_usec * 1e-6, ru.ru_minflt + ru.ru_majflt};
  }

  std::string name_;
  double seconds_, warmup_, start_, t0_ = 0, last_ = 0;
  Usage usage0_;
  long frames_ = 0, total_ = 0;
  bool measuring_ = false;
  std::vector<double> intervals_;
};
