/*
 * Reads SVG bytes from a file or from memory, parses them with ofSvgParse, and turns each parsed
 * shape into an ofPath, with its join, cap and miter limit kept at the same index in a parallel
 * vector. load and loadFromMemory only check size and read bytes; both end in take, which replaces
 * the stored paths only after parsing succeeds, so a failed load leaves the previous drawing in
 * place. draw sets each path's stroke style on the global style before drawing it, inside a style
 * push and pop.
 */
#include "ofSvg.h"

#include <sys/stat.h>

#include <cstdio>

#include "ofGraphics.h"
#include "ofSvgParse.h"
#include "ofUtils.h"

namespace {

constexpr long kMaxFileBytes = 64L << 20;  // far above any drawing, short of a memory hazard

// Walks the commands in order while k indexes the flat point list: M and L use two numbers, C uses
// six (two control points, then the end).
ofPath toPath(const ofSvgShape& s) {
  ofPath p;
  const ofDrawSinkPath& d = s.path;
  size_t k = 0;
  for (char c : d.cmds) {
    switch (c) {
      case 'M':
        p.moveTo(d.pts[k], d.pts[k + 1]);
        k += 2;
        break;
      case 'L':
        p.lineTo(d.pts[k], d.pts[k + 1]);
        k += 2;
        break;
      case 'C':
        p.bezierTo(d.pts[k], d.pts[k + 1], d.pts[k + 2], d.pts[k + 3], d.pts[k + 4], d.pts[k + 5]);
        k += 6;
        break;
      // Any other command closes the current subpath and uses no numbers.
      default:
        p.close();
    }
  }
  p.setPolyWindingMode(s.paint.evenOdd ? OF_POLY_WINDING_ODD : OF_POLY_WINDING_NONZERO);
  p.setFilled(s.paint.fill);
  // An unfilled shape gets a fully transparent fill colour.
  p.setFillColor(s.paint.fill ? s.paint.fillColor : ofColor(0, 0, 0, 0));
  // Without a stroke, the path keeps its own stroke defaults.
  if (s.paint.stroke) {
    p.setStrokeColor(s.paint.strokeColor);
    p.setStrokeWidth(s.paint.strokeWidth);
  }
  return p;
}

}  // namespace

ofSvg::ofSvg() = default;
ofSvg::~ofSvg() = default;
ofSvg::ofSvg(const ofSvg&) = default;
ofSvg& ofSvg::operator=(const ofSvg&) = default;

bool ofSvg::load(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    ofLog(OF_LOG_ERROR, "ofSvg::load: cannot open %s; nothing loaded", path.c_str());
    return false;
  }
  struct stat st;
  // Anything that is not a regular file, or whose size exceeds the cap, is refused before any
  // bytes are read.
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
    std::fclose(f);
    ofLog(OF_LOG_ERROR, "ofSvg::load: %s is not a regular file of at most 64 MB; nothing loaded",
          path.c_str());
    return false;
  }
  std::vector<char> data(static_cast<size_t>(st.st_size));
  // An empty file skips fread, and take is handed zero bytes.
  const size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
  std::fclose(f);
  if (got != data.size()) {
    ofLog(OF_LOG_ERROR, "ofSvg::load: could not read %s whole; nothing loaded", path.c_str());
    return false;
  }
  return take(data.data(), data.size(), path);
}

bool ofSvg::loadFromMemory(const char* data, size_t size) {
  // A null pointer is read as an empty document whatever size is given.
  if (data == nullptr) size = 0;
  if (size > static_cast<size_t>(kMaxFileBytes)) {
    ofLog(OF_LOG_ERROR, "ofSvg::loadFromMemory: more than 64 MB; nothing loaded");
    return false;
  }
  return take(data, size, "memory");
}

bool ofSvg::take(const char* data, size_t size, const std::string& name) {
  ofSvgDocument doc;
  std::string error;
  if (!ofSvgParse(data, size, doc, error)) {
    ofLog(OF_LOG_ERROR, "ofSvg::load: %s: %s; nothing loaded", name.c_str(), error.c_str());
    return false;
  }
  if (!doc.skipped.empty()) {
    std::string list;
    for (const std::string& s : doc.skipped) list += (list.empty() ? "" : ", ") + s;
    ofLog(OF_LOG_WARNING, "ofSvg::load: %s: left out what cannot be drawn: %s", name.c_str(),
          list.c_str());
  }
  // Old paths are cleared only here, after a successful parse.
  paths_.clear();
  paths_.reserve(doc.shapes.size());
  joins_.clear();
  for (const ofSvgShape& s : doc.shapes) {
    paths_.push_back(toPath(s));
    joins_.push_back({s.paint.join, s.paint.cap, s.paint.miterLimit});
  }
  width_ = doc.width;
  height_ = doc.height;
  return true;
}

void ofSvg::draw() const {
  if (paths_.empty()) return;
  ofPushStyle();
  for (size_t i = 0; i < paths_.size(); i++) {
    // These must be set before each path is drawn, since an ofPath holds no join or cap.
    ofSetLineJoin(static_cast<ofLineJoin>(joins_[i].join));
    ofSetLineCap(static_cast<ofLineCap>(joins_[i].cap));
    ofSetMiterLimit(joins_[i].miterLimit);
    paths_[i].draw();
  }
  ofPopStyle();
}

float ofSvg::getWidth() const { return width_; }
float ofSvg::getHeight() const { return height_; }
int ofSvg::getNumPaths() const { return static_cast<int>(paths_.size()); }

ofPath ofSvg::getPathAt(int i) const {
  if (i < 0 || i >= getNumPaths()) {
    ofLog(OF_LOG_ERROR, "ofSvg::getPathAt: no path %d; there are %d (0 to getNumPaths() - 1)", i,
          getNumPaths());
    return ofPath();
  }
  return paths_[i];
}
