#pragma once

// The SVG reader behind ofSvg, apart from any drawing so it can be tested and
// fuzzed on its own. Not installed.

#include <string>
#include <vector>

#include "ofDrawSink.h"
#include "ofTypes.h"

// One drawable element: its outline in the file's user space with every
// transform above it applied (document pixels), and its paint.
struct ofSvgShape {
  ofDrawSinkPath path;    // M, L, C and Z only: arcs and quadratics become cubics
  ofDrawSinkPaint paint;  // fill and stroke with opacity folded into alpha
};

struct ofSvgDocument {
  float width = 0, height = 0;  // the viewport in pixels (96 to the inch)
  std::vector<ofSvgShape> shapes;
  std::vector<std::string> skipped;  // element kinds left out, each once
};

// Parses @p data (@p size bytes) into @p doc. False with @p error set when the
// bytes are no SVG; elements it cannot draw only add to doc.skipped.
bool ofSvgParse(const char* data, size_t size, ofSvgDocument& doc, std::string& error);

// Path data ("M0 0 L10 10 ...") appended to @p out in the coordinates given; false
// when the data has an error (SVG draws up to it, and so does this).
bool ofSvgParsePathData(const std::string& d, ofDrawSinkPath& out);
