// The primitives' shapes handed to a vector recording, painted by the style.

#include "ofDrawSink.h"

#include <algorithm>
#include <cmath>

#include "ofGraphics.h"

ofDrawSink* ofCurrentDrawSink = nullptr;

namespace {

ofDrawSinkPath scratch;  // reused, so a long recording allocates only while it grows

// The cubic's control distance that follows a quarter of a circle best.
constexpr double kQuarterArc = 0.5522847498307936;

// Appends the arc of the ellipse around (cx, cy) from a0 to a0 + sweep radians
// (clockwise on screen for a positive sweep) as cubics, at most 90 degrees each.
void appendArc(ofDrawSinkPath& p, double cx, double cy, double rx, double ry, double a0,
               double sweep, bool moveFirst) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (PI / 2) - 1e-9)));
  const double step = sweep / pieces;
  const double k = 4.0 / 3.0 * std::tan(step / 4.0);
  double a = a0;
  float x = static_cast<float>(cx + rx * std::cos(a)),
        y = static_cast<float>(cy + ry * std::sin(a));
  if (moveFirst)
    p.moveTo(x, y);
  else
    p.lineTo(x, y);
  for (int i = 0; i < pieces; i++) {
    const double b = a + step;
    const double c0x = cx + rx * (std::cos(a) - k * std::sin(a));
    const double c0y = cy + ry * (std::sin(a) + k * std::cos(a));
    const double c1x = cx + rx * (std::cos(b) + k * std::sin(b));
    const double c1y = cy + ry * (std::sin(b) - k * std::cos(b));
    p.bezierTo(static_cast<float>(c0x), static_cast<float>(c0y), static_cast<float>(c1x),
               static_cast<float>(c1y), static_cast<float>(cx + rx * std::cos(b)),
               static_cast<float>(cy + ry * std::sin(b)));
    a = b;
  }
}

}  // namespace

ofDrawSinkPath& ofSinkScratch(ofDrawSinkPath::Kind kind) {
  scratch.clear(kind);
  return scratch;
}

void ofSinkStyled(const ofDrawSinkPath& path, bool canFill) {
  if (ofCurrentDrawSink == nullptr) return;
  const ofStyle& style = ofGetStyle();
  ofDrawSinkPaint paint;
  if (canFill && style.bFill) {
    paint.fill = true;
    paint.fillColor = style.color;
  } else {
    paint.stroke = true;
    paint.strokeColor = style.color;
    paint.strokeWidth = style.lineWidth;
  }
  ofCurrentDrawSink->shape(path, paint);
}

void ofSinkLine(float x1, float y1, float x2, float y2) {
  ofDrawSinkPath& p = ofSinkScratch(ofDrawSinkPath::Line);
  p.moveTo(x1, y1);
  p.lineTo(x2, y2);
  ofSinkStyled(p, false);
}

void ofSinkRect(float x, float y, float w, float h) {
  ofDrawSinkPath& p = ofSinkScratch(ofDrawSinkPath::Rect);
  p.moveTo(x, y);
  p.lineTo(x + w, y);
  p.lineTo(x + w, y + h);
  p.lineTo(x, y + h);
  p.close();
  ofSinkStyled(p, true);
}

void ofSinkEllipse(float x, float y, float w, float h, bool circle) {
  ofDrawSinkPath& p = ofSinkScratch(circle ? ofDrawSinkPath::Circle : ofDrawSinkPath::Ellipse);
  appendArc(p, x, y, w / 2.0, h / 2.0, 0.0, 2.0 * PI, true);
  p.close();
  ofSinkStyled(p, true);
}

void ofSinkPolygon(const float* xy, int count, bool closed, bool canFill) {
  ofDrawSinkPath& p = ofSinkScratch(closed ? ofDrawSinkPath::Polygon : ofDrawSinkPath::Polyline);
  for (int i = 0; i < count; i++) {
    if (i == 0)
      p.moveTo(xy[0], xy[1]);
    else
      p.lineTo(xy[i * 2], xy[i * 2 + 1]);
  }
  if (closed) p.close();
  ofSinkStyled(p, canFill);
}

void ofSinkArc(float x, float y, float w, float h, double startDeg, double sweepDeg) {
  const bool filled = ofGetStyle().bFill;
  ofDrawSinkPath& p = ofSinkScratch(ofDrawSinkPath::Path);
  if (filled) p.moveTo(x, y);
  appendArc(p, x, y, w / 2.0, h / 2.0, startDeg * PI / 180.0, sweepDeg * PI / 180.0, !filled);
  if (filled) p.close();
  ofSinkStyled(p, true);
}

void ofSinkBezier(float x0, float y0, float cx0, float cy0, float cx1, float cy1, float x1,
                  float y1) {
  ofDrawSinkPath& p = ofSinkScratch(ofDrawSinkPath::Path);
  p.moveTo(x0, y0);
  p.bezierTo(cx0, cy0, cx1, cy1, x1, y1);
  ofSinkStyled(p, false);
}

// The Catmull-Rom piece from p1 to p2 is exactly this cubic.
void ofSinkCurve(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  ofDrawSinkPath& p = ofSinkScratch(ofDrawSinkPath::Path);
  p.moveTo(x1, y1);
  p.bezierTo(x1 + (x2 - x0) / 6.0f, y1 + (y2 - y0) / 6.0f, x2 - (x3 - x1) / 6.0f,
             y2 - (y3 - y1) / 6.0f, x2, y2);
  ofSinkStyled(p, false);
}

void ofSinkBitmapText(const std::string& text, float x, float y) {
  ofDrawSinkText t;
  t.text = text;
  t.x = x;
  t.y = y;
  t.size = 13.0f;  // the built-in font's cell is 8 x 13 pixels
  t.lineHeight = 13.6f;
  ofCurrentDrawSink->text(t);
}
