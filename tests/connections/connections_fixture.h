#pragma once

// Waiting by polling under a generous time-out, and reading the log, for the connection
// tests (sockets, pseudo-terminals and MIDI threads answer in their own time).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// True as soon as @p done is; false after @p seconds.
inline bool waitFor(const std::function<bool()>& done, double seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline std::string captureLog(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}

// Lines of @p log that contain @p word.
inline int countLines(const std::string& log, const std::string& word) {
  int n = 0;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    if (log.substr(start, end - start).find(word) != std::string::npos) ++n;
    start = end + 1;
  }
  return n;
}
