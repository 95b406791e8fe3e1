// ofTrueTypeFont::getStringAsPaths lives here, with the paths it makes, so
// the type layer below names ofPath only in a declaration.

#include "ofFontOutlines.h"
#include "ofPath.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"

namespace {

class PathSink : public ofFontOutlineSink {
 public:
  explicit PathSink(std::vector<ofPath>& out) : out_(out) {}
  void beginGlyph() override {
    out_.emplace_back();
    out_.back().setPolyWindingMode(OF_POLY_WINDING_NONZERO);
    open_ = false;
  }
  void moveTo(float x, float y) override {
    if (open_) out_.back().close();
    out_.back().moveTo(x, y);
    open_ = true;
  }
  void lineTo(float x, float y) override { out_.back().lineTo(x, y); }
  void quadTo(float cx, float cy, float x, float y) override {
    out_.back().quadBezierTo(cx, cy, x, y);
  }
  void cubicTo(float cx1, float cy1, float cx2, float cy2, float x, float y) override {
    out_.back().bezierTo(cx1, cy1, cx2, cy2, x, y);
  }
  void endGlyph() override {
    if (open_) out_.back().close();
  }

 private:
  std::vector<ofPath>& out_;
  bool open_ = false;  // a contour of this glyph is being built
};

}  // namespace

std::vector<ofPath> ofTrueTypeFont::getStringAsPaths(const std::string& text, float x, float y) {
  std::vector<ofPath> paths;
  PathSink sink(paths);
  if (!decomposeString(text, x, y, sink))
    ofLog(OF_LOG_ERROR, "ofTrueTypeFont::getStringAsPaths: no font loaded; call loadFont first");
  return paths;
}
