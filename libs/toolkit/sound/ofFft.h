#pragma once

/// @file
/// Fourier analysis of sample blocks.

#include <memory>
#include <vector>

/// A real FFT of a fixed size (KissFFT) with a Hann window. Magnitudes are scaled so a
/// full-scale sine centred on a bin reads 1.0 there.
class ofFft {
 public:
  /// @p size must be even, 2 to 65536; otherwise one OF_ERROR line and 1024 is used.
  explicit ofFft(int size = 1024);
  ~ofFft();
  ofFft(ofFft&&) noexcept;             ///< Takes @p other's plan.
  ofFft& operator=(ofFft&&) noexcept;  ///< Takes @p other's plan.

  /// Windows up to size() samples, read every @p stride from @p samples (so stride 2 reads
  /// one channel of stereo), zero-padded when @p count is shorter, and returns size() / 2 + 1
  /// magnitudes, bin 0 at 0 Hz. The reference stays valid until the next call.
  const std::vector<float>& analyse(const float* samples, int count, int stride = 1);
  /// The frequency in Hz at the centre of @p bin.
  float getBinFrequency(int bin, int sampleRate) const;
  /// The transform's size in samples.
  int size() const { return size_; }

 private:
  struct Plan;
  int size_;
  std::unique_ptr<Plan> plan_;
  std::vector<float> magnitudes_;
};
