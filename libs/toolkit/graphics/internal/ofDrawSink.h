#pragma once

// Where 2-D drawing calls go besides the window: a vector recording (paths/)
// implements the sink and sets the current one. Geometry arrives in the
// coordinates the call was given; the sink reads the transform, the style and
// the bound program from GL and the style itself. Not installed.

#include <string>
#include <vector>

#include "ofTypes.h"

// A shape as move, line, cubic and close commands.
struct ofDrawSinkPath {
  // What the shape is, so a writer can keep a circle a circle.
  enum Kind { Line, Rect, Circle, Ellipse, Polyline, Polygon, Path };
  Kind kind = Path;
  std::vector<char> cmds;  // 'M', 'L', 'C' or 'Z'
  std::vector<float> pts;  // x, y: one point for M and L, three for C, none for Z

  void clear(Kind k) {
    kind = k;
    cmds.clear();
    pts.clear();
  }
  void moveTo(float x, float y) {
    cmds.push_back('M');
    pts.insert(pts.end(), {x, y});
  }
  void lineTo(float x, float y) {
    cmds.push_back('L');
    pts.insert(pts.end(), {x, y});
  }
  void bezierTo(float cx0, float cy0, float cx1, float cy1, float x, float y) {
    cmds.push_back('C');
    pts.insert(pts.end(), {cx0, cy0, cx1, cy1, x, y});
  }
  void close() { cmds.push_back('Z'); }
};

// How a shape is painted: fill and stroke together, so a writer makes one element of it.
struct ofDrawSinkPaint {
  bool fill = false;
  bool stroke = false;
  ofColor fillColor;
  ofColor strokeColor;
  float strokeWidth = 1.0f;
  bool widthInPixels = true;  // GL lines keep their width under ofScale; paths' strokes scale
  bool evenOdd = true;        // the fill rule: even-odd, else non-zero
  int join = 0;               // 0 miter, 1 round, 2 bevel
  int cap = 0;                // 0 butt, 1 round, 2 square
  float miterLimit = 4.0f;
};

struct ofDrawSinkText {
  std::string text;
  float x = 0, y = 0;    // the first line's baseline
  std::string fontPath;  // "" for the bitmap font
  float size = 0;        // em size in pixels
  float lineHeight = 0;  // from one baseline to the next
};

class ofDrawSink {
 public:
  virtual ~ofDrawSink() = default;
  virtual void shape(const ofDrawSinkPath& path, const ofDrawSinkPaint& paint) = 0;
  virtual void text(const ofDrawSinkText& text) = 0;
  // A texture drawn as a quad, tinted by the current colour.
  virtual void picture(unsigned int texture, float x, float y, float w, float h, bool bottomUp) = 0;
  // Drawing that has no vector form (3-D, shaders): a warning once per kind.
  virtual void unsupported(const char* kind) = 0;
};

// The one pointer each drawing call tests; null unless something records.
extern ofDrawSink* ofCurrentDrawSink;

// Keeps the calls inside a drawing call out of the sink while that call has
// handed its own shape over (a path drawn through the polygon calls).
class ofDrawSinkPause {
 public:
  ofDrawSinkPause() : saved_(ofCurrentDrawSink) { ofCurrentDrawSink = nullptr; }
  ~ofDrawSinkPause() { ofCurrentDrawSink = saved_; }
  ofDrawSinkPause(const ofDrawSinkPause&) = delete;
  ofDrawSinkPause& operator=(const ofDrawSinkPause&) = delete;

 private:
  ofDrawSink* saved_;
};

// The primitives' shapes as the sink takes them, painted by the current style
// (ofDrawSink.cpp). Each is called only when ofCurrentDrawSink is set.
void ofSinkLine(float x1, float y1, float x2, float y2);
void ofSinkRect(float x, float y, float w, float h);  // the corner, rect mode applied
void ofSinkEllipse(float x, float y, float w, float h, bool circle);
void ofSinkPolygon(const float* xy, int count, bool closed, bool canFill);
// A shape built by the caller in the scratch path, painted by the style.
ofDrawSinkPath& ofSinkScratch(ofDrawSinkPath::Kind kind);
void ofSinkStyled(const ofDrawSinkPath& path, bool canFill);
void ofSinkArc(float x, float y, float w, float h, double startDeg, double sweepDeg);
void ofSinkBezier(float x0, float y0, float cx0, float cy0, float cx1, float cy1, float x1,
                  float y1);
void ofSinkCurve(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
void ofSinkBitmapText(const std::string& text, float x, float y);
