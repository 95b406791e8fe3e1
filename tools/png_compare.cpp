// Checks pictures that headless runs save.
//   png_compare [--channel N] [--percent P] ACTUAL.png EXPECTED.png
//     passes when the two have the same size and at most P percent of the
//     pixels (default 1) differ by more than N (default 40) in any channel.
//     With --near D a pixel also matches any pixel of the other picture up to
//     D pixels away (either way round), so two renderers' edges a little
//     apart do not count as differences.
//   png_compare --not-blank [--percent P] PIC.png
//     passes when more than P percent of the pixels (default 1) differ from
//     the picture's most common colour, i.e. something was drawn on the
//     background.
// Either way a picture with a black edge fails: a first or last row or column
// all black beside one mostly not, the mark of a window that hung off the
// screen when it was grabbed.
// Prints what it measured; exit status 0 pass, 1 fail, 2 usage or read error.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "xdriver.h"

namespace {

using Picture = xd::Image;

bool load(const char* path, Picture& pic) {
  std::string error;
  if (xd::readPng(path, pic, &error)) return true;
  std::fprintf(stderr, "png_compare: %s: %s\n", path, error.c_str());
  return false;
}

int usage() {
  std::fprintf(stderr,
               "usage: png_compare [--channel N] [--percent P] [--near D] ACTUAL.png "
               "EXPECTED.png\n"
               "       png_compare --not-blank [--percent P] PIC.png\n");
  return 2;
}

// True, after saying where, when one of the four edges is black and the line
// next to it mostly is not.
bool blackEdge(const char* path, const Picture& pic) {
  if (pic.w < 2 || pic.h < 2) return false;
  const xd::Rgb black{0, 0, 0};
  // The black pixels of row y, or of column x.
  auto blackInRow = [&](int y) {
    int n = 0;
    for (int x = 0; x < pic.w; x++) n += pic.at(x, y) == black;
    return n;
  };
  auto blackInColumn = [&](int x) {
    int n = 0;
    for (int y = 0; y < pic.h; y++) n += pic.at(x, y) == black;
    return n;
  };
  struct Edge {
    const char* name;
    int edge, next, length;
  };
  const Edge edges[] = {
      {"top row", blackInRow(0), blackInRow(1), pic.w},
      {"bottom row", blackInRow(pic.h - 1), blackInRow(pic.h - 2), pic.w},
      {"left column", blackInColumn(0), blackInColumn(1), pic.h},
      {"right column", blackInColumn(pic.w - 1), blackInColumn(pic.w - 2), pic.h},
  };
  for (const Edge& e : edges) {
    if (e.edge == e.length && 2 * e.next < e.length) {
      std::printf("png_compare: %s: the %s is black, the line beside it is not: a black edge\n",
                  path, e.name);
      return true;
    }
  }
  return false;
}

int notBlank(const Picture& pic, double percent) {
  std::map<unsigned, size_t> counts;
  for (const xd::Rgb& p : pic.px) counts[(p.r << 16) | (p.g << 8) | p.b]++;
  size_t most = 0;
  unsigned background = 0;
  for (const auto& [colour, n] : counts) {
    if (n > most) most = n, background = colour;
  }
  const size_t n = pic.px.size();
  const double drawn = n ? 100.0 * (n - most) / n : 0;
  std::printf("png_compare: %.2f%% of %dx%d pixels differ from the background #%06x\n", drawn,
              pic.w, pic.h, background);
  return drawn > percent ? 0 : 1;
}

bool close(const xd::Rgb& p, const xd::Rgb& q, int channel) {
  return std::abs(p.r - q.r) <= channel && std::abs(p.g - q.g) <= channel &&
         std::abs(p.b - q.b) <= channel;
}

// Whether pixel (x, y) of @p a has a match in @p b within @p near pixels.
bool matchesNear(const Picture& a, const Picture& b, int x, int y, int channel, int near) {
  for (int dy = -near; dy <= near; dy++)
    for (int dx = -near; dx <= near; dx++) {
      const int bx = x + dx, by = y + dy;
      if (bx >= 0 && by >= 0 && bx < b.w && by < b.h && close(a.at(x, y), b.at(bx, by), channel))
        return true;
    }
  return false;
}

int compare(const Picture& a, const Picture& b, int channel, double percent, int near = 0) {
  if (a.w != b.w || a.h != b.h) {
    std::printf("png_compare: sizes differ: %dx%d against %dx%d\n", a.w, a.h, b.w, b.h);
    return 1;
  }
  size_t differing = 0;
  if (near > 0) {
    for (int y = 0; y < a.h; y++)
      for (int x = 0; x < a.w; x++)
        if (!matchesNear(a, b, x, y, channel, near) || !matchesNear(b, a, x, y, channel, near))
          differing++;
  }
  for (size_t i = 0; near == 0 && i < a.px.size(); i++) {
    const xd::Rgb p = a.px[i], q = b.px[i];
    if (std::abs(p.r - q.r) > channel || std::abs(p.g - q.g) > channel ||
        std::abs(p.b - q.b) > channel) {
      differing++;
    }
  }
  const double share = a.px.empty() ? 0 : 100.0 * differing / a.px.size();
  std::printf("png_compare: %.2f%% of %dx%d pixels differ by more than %d", share, a.w, a.h,
              channel);
  if (near > 0) std::printf(" from all within %d pixels", near);
  std::printf(" (allowed %.2f%%)\n", percent);
  return share <= percent ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int channel = 40;
  double percent = 1;
  int near = 0;
  bool blankCheck = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    char* end = nullptr;
    if (a == "--not-blank") {
      blankCheck = true;
    } else if (a == "--channel" && i + 1 < argc) {
      channel = static_cast<int>(std::strtol(argv[++i], &end, 10));
      if (*end || channel < 0) return usage();
    } else if (a == "--near" && i + 1 < argc) {
      near = static_cast<int>(std::strtol(argv[++i], &end, 10));
      if (*end || near < 0) return usage();
    } else if (a == "--percent" && i + 1 < argc) {
      percent = std::strtod(argv[++i], &end);
      if (*end || percent < 0) return usage();
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.size() != (blankCheck ? 1u : 2u)) return usage();

  Picture a, b;
  if (!load(files[0], a)) return 2;
  if (blankCheck) return blackEdge(files[0], a) ? 1 : notBlank(a, percent);
  if (!load(files[1], b)) return 2;
  const bool edge = blackEdge(files[0], a) | blackEdge(files[1], b);
  return compare(a, b, channel, percent, near) || edge ? 1 : 0;
}
