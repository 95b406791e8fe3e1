// Arbitrary bytes as an SVG file through ofSvg::loadFromMemory. A load that
// fails keeps what was loaded; one that succeeds gives paths whose outlines
// are finite numbers, whatever the file held.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ofSvg.h"
#include "ofUtils.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_svg: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (ofSetLogLevel(OF_LOG_SILENT), true);
  (void)quiet;
  ofSvg svg;
  if (!svg.loadFromMemory(reinterpret_cast<const char*>(data), size)) {
    if (svg.getNumPaths() != 0) fail("a failed load left paths behind");
    return 0;
  }
  if (!(std::isfinite(svg.getWidth()) && std::isfinite(svg.getHeight())))
    fail("a size that is not a finite number");
  for (int i = 0; i < svg.getNumPaths(); i++) {
    const ofPath p = svg.getPathAt(i);
    if (!(p.getStrokeWidth() >= 0 && std::isfinite(p.getStrokeWidth())))
      fail("a stroke width that is not a finite number of 0 or more");
    for (const ofPolyline& l : p.getOutline())
      for (const ofVec3f& v : l.getVertices())
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) fail("an outline point that is not finite");
  }
  return 0;
}
