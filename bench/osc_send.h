#pragma once

// The sender both OSC receive benchmarks share: N messages of three floats through liblo on
// loopback, never more than a window (64, well inside the default socket buffer) ahead of what the
// receiver has counted, so the kernel's socket buffer never overflows and every message can arrive.

#include <lo/lo.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

inline double sendCounted(int port, int n, const std::atomic<int>& received, int window = 64) {
  const std::string portText = std::to_string(port);
  lo_address to = lo_address_new("127.0.0.1", portText.c_str());
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) {
    while (i - received.load(std::memory_order_acquire) >= window) std::this_thread::yield();
    lo_send(to, "/bench/xyz", "fff", 0.25f * i, 1.5f, -2.0f);
  }
  while (received.load(std::memory_order_acquire) < n) std::this_thread::yield();
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  lo_address_free(to);
  return secs;
}
