// Real FFT through KissFFT's kiss_fftr, with a Hann window.

#include "ofFft.h"

#include <kiss_fftr.h>

#include <cmath>

#include "ofUtils.h"

// Holds the KissFFT config and the window, input and output buffers, all sized once in the
// constructor and reused by every analyse call; the destructor frees the config.
struct ofFft::Plan {
  kiss_fftr_cfg cfg = nullptr;
  std::vector<float> window, input;
  std::vector<kiss_fft_cpx> output;
  float scale = 1.0f;
  ~Plan() { kiss_fftr_free(cfg); }
};

ofFft::ofFft(int size) : size_(size), plan_(std::make_unique<Plan>()) {
  // Any size outside these bounds falls back to 1024, so the buffers below are always sized from a
  // valid size_.
  if (size < 2 || size > 65536 || size % 2) {
    ofLog(OF_LOG_ERROR, "ofFft: size %d is not an even number from 2 to 65536; using 1024", size);
    size_ = 1024;
  }
  plan_->cfg = kiss_fftr_alloc(size_, 0, nullptr, nullptr);
  plan_->window.resize(size_);
  plan_->input.resize(size_);
  plan_->output.resize(size_ / 2 + 1);
  double sum = 0;
  for (int i = 0; i < size_; ++i) {
    // The periodic form: its sum is exactly size / 2.
    plan_->window[i] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / size_));
    sum += plan_->window[i];
  }
  // A sine of amplitude A puts A * sum(window) / 2 in its bin.
  plan_->scale = float(2.0 / sum);
  magnitudes_.assign(size_ / 2 + 1, 0.0f);
}

ofFft::~ofFft() = default;
ofFft::ofFft(ofFft&&) noexcept = default;
ofFft& ofFft::operator=(ofFft&&) noexcept = default;

const std::vector<float>& ofFft::analyse(const float* samples, int count, int stride) {
  if (!samples || count < 0 || stride < 1) {
    ofLog(OF_LOG_ERROR,
          "ofFft::analyse: needs samples, a count of 0 or more and a stride of 1 "
          "or more; the magnitudes are zero");
    magnitudes_.assign(magnitudes_.size(), 0.0f);
    return magnitudes_;
  }
  // Only the first min(count, size) strided samples are read and the rest are zero; a non-finite
  // sample becomes 0 so it cannot turn every bin into NaN.
  const int n = count < size_ ? count : size_;
  for (int i = 0; i < size_; ++i) {
    const float v = i < n ? samples[size_t(i) * size_t(stride)] : 0.0f;
    plan_->input[i] = std::isfinite(v) ? v * plan_->window[i] : 0.0f;
  }
  kiss_fftr(plan_->cfg, plan_->input.data(), plan_->output.data());
  for (size_t k = 0; k < magnitudes_.size(); ++k) {
    const kiss_fft_cpx c = plan_->output[k];
    magnitudes_[k] = std::sqrt(c.r * c.r + c.i * c.i) * plan_->scale;
  }
  return magnitudes_;
}

float ofFft::getBinFrequency(int bin, int sampleRate) const {
  // For example, bin 10 at 44100 Hz with size 1024 gives 10 * 44100 / 1024, about 430.66 Hz.
  return float(double(bin) * sampleRate / size_);
}
