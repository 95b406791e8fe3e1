#pragma once

// Frame-rate meter for whole-program benchmarks: one second of warm-up
// (llvmpipe compiles its shaders on first use), then counts frames for a
// set time and prints one RESULT line in the format the peer programs use.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

class FrameMeter {
 public:
  FrameMeter(std::string name, double seconds, double warmup = 1.0)
      : name_(std::move(name)), seconds_(seconds), warmup_(warmup), start_(now()) {}

  // Call once per displayed frame; true once the RESULT line is printed.
  // While `mayFinish` is false the measurement runs on past its time.
  bool frame(const std::string& extra = "", bool mayFinish = true) {
    total_++;
    const double t = now();
    if (!measuring_) {
      if (t - start_ >= warmup_) {
        measuring_ = true;
        t0_ = t;
        cpu0_ = cpuSeconds();
        frames_ = 0;
      }
      return false;
    }
    frames_++;
    if (t - t0_ < seconds_ || !mayFinish) return false;
    const double wall = t - t0_;
    const double cpu = cpuSeconds() - cpu0_;
    std::printf(
        "RESULT name=%s fps=%.1f frames=%ld wall_s=%.3f cpu_ms_per_frame=%.3f cpu_pct=%.1f "
        "frames_total=%ld%s\n",
        name_.c_str(), frames_ / wall, frames_, wall, 1000.0 * cpu / frames_, 100.0 * cpu / wall,
        total_, extra.c_str());
    std::fflush(stdout);
    return true;
  }

  bool measuring() const { return measuring_; }

  static double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // User and system time of the whole process, renderer threads included.
  static double cpuSeconds() {
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec +
           ru.ru_stime.tv_usec * 1e-6;
  }

 private:
  std::string name_;
  double seconds_, warmup_, start_, t0_ = 0, cpu0_ = 0;
  long frames_ = 0, total_ = 0;
  bool measuring_ = false;
};
