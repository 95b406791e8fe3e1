#pragma once

// The text of the type benchmark, shared by our program and the SFML peer so
// both draw the same characters: 40 lines of exactly 50 characters, 2000
// glyphs a frame. In the changing scene every line carries the frame number,
// so every line is new text every frame.

#include <cstdio>
#include <string>

namespace textbench {

constexpr int kLines = 40;
constexpr int kChars = 50;
constexpr int kSize = 16;        // em size in pixels
constexpr float kLineStep = 19;  // pixels between baselines, the same for both
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::string line(int i, long frame, bool changing) {
  static const char* const words[] = {"The quick brown fox jumps over the lazy dog; AV To",
                                      "Sphinx of black quartz, judge my vow: fi fl ffi Wa",
                                      "Pack my box with five dozen liquor jugs, 0123456789",
                                      "How vexingly quick daft zebras jump! (Yes, really)"};
  std::string s;
  if (changing) {
    char head[48];
    std::snprintf(head, sizeof head, "frame %9ld line %2d: ", frame, i % 100);
    s = head;
  }
  s += words[i % 4];
  s.resize(kChars, ' ');
  return s;
}

}  // namespace textbench
