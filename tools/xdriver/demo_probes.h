#pragma once

// What the demo shows on screen, as everything that drives it through the
// X server checks it: its window, its colours and where its help box lies.

#include <cstdlib>

#include "xdriver.h"

namespace demo {

constexpr int kWidth = 1024;  // the demo's window
constexpr int kHeight = 768;

const xd::Rgb kBlack{0, 0, 0};
const xd::Rgb kWhite{255, 255, 255};
const xd::Rgb kJoint{255, 0, 128};  // the chain's dots and rings

// The help box: 660 x 300, centred in the window; its fill (20, 20, 20) at
// alpha 200 over black reads as 16 on screen.
constexpr int kBoxWidth = 660;
constexpr int kBoxHeight = 300;
const xd::Rgb kBoxFill{16, 16, 16};

// A point of the box's fill in the demo's own window, clear of the box's
// text and of the chain's path in the scripted sessions.
constexpr int kBoxProbeX = (kWidth - kBoxWidth) / 2 + 518;    // 700
constexpr int kBoxProbeY = (kHeight - kBoxHeight) / 2 + 216;  // 450

inline bool near(xd::Rgb a, xd::Rgb b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Whether the picture of the window, whatever its size, shows the help box:
// spots of its fill clear of its text; the chain may cover some of them but
// never all.
inline bool helpBoxShown(const xd::Image& img) {
  if (img.w < kBoxWidth || img.h < kBoxHeight) return false;
  const int left = (img.w - kBoxWidth) / 2, top = (img.h - kBoxHeight) / 2;
  const int spots[][2] = {{518, 216}, {100, 160}, {300, 200}, {500, 240}, {600, 160}, {200, 250}};
  for (const auto& s : spots)
    if (near(img.at(left + s[0], top + s[1]), kBoxFill)) return true;
  return false;
}

}  // namespace demo
