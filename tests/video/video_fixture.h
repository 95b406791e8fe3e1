#pragma once

// What the video tests share: where the test movies are (tools/gen_movies.sh
// made them at build time) and the frame number read back from a picture's
// bar code.

#include <string>

#ifdef MOVIES_DIR
inline std::string movie(const std::string& name) { return std::string(MOVIES_DIR) + "/" + name; }
#endif

// The number in the bar code along the top of a gen_movies.sh picture (RGB,
// rows top first, `width` pixels across); -1 when a block is neither black
// nor white.
inline int barcode(const unsigned char* rgb, int width) {
  if (!rgb || width < 160) return -1;
  int n = 0;
  for (int bit = 0; bit < 16; ++bit) {
    const unsigned char* p = rgb + (size_t(6) * width + size_t(bit) * 10 + 5) * 3;
    const int lum = (p[0] + p[1] + p[2]) / 3;
    if (lum > 200)
      n |= 1 << bit;
    else if (lum > 55)
      return -1;
  }
  return n;
}
