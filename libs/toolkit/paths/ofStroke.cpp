// Where polylines and paths reach GL: thick strokes as triangles with joins
// and caps, fills from a path's cached tessellation, and the sink a vector
// writer listens on.
//
// A stroke's triangles overlap at joins (and wherever a line doubles back),
// which would show under a translucent colour. Instead of cutting them apart,
// each stroke is drawn against the depth buffer at a depth value of its own
// (glDepthRange pins every fragment to it) with GL_NOTEQUAL: the first
// triangle to reach a pixel writes that value and the stroke's later ones
// fail there, so each pixel is covered once, however the line folds.

#include "ofStroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ofDrawSink.h"
#include "ofGraphics.h"
#include "ofPath.h"
#include "ofPathsDraw.h"
#include "ofPolyline.h"
#include "ofUtils.h"

namespace ofGraphicsDetail {
void beginSmoothing();  // ofGraphics.cpp
void finishSmoothing();
void endTextureBatch();
}  // namespace ofGraphicsDetail

namespace {

// Module state of the stroker.
ofPathsDetail::DrawSink* sink = nullptr;  // a vector writer listening, if any
std::vector<float> strokeTris;            // x, y, z of the stroke being drawn
std::vector<float> linePts;               // x, y, z of a thin line being drawn
unsigned strokeSerial = 0;                // picks each stroke's depth value

// How far a round join's sides may stray from the true arc, in pixels.
constexpr double kRoundTolerance = 0.25;
// Depth values strokes cycle through, near the far plane where a scene's own
// depths seldom are.
constexpr unsigned kDepthValues = 1u << 20;

struct V2 {
  double x, y;
};

// Window pixels per unit of the current transform along its longer axis.
double pixelScale() {
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const double s = std::max(std::hypot(m[0], m[1], m[2]), std::hypot(m[4], m[5], m[6]));
  return std::isfinite(s) && s > 0 ? s : 1.0;
}

class Stroker {
 public:
  Stroker(std::vector<float>& out, double halfWidth, ofLineJoin join, ofLineCap cap,
          double miterLimit, double scale)
      : out_(out), hw_(halfWidth), join_(join), cap_(cap), miterLimit_(miterLimit) {
    const double r = halfWidth * scale;
    step_ = r > kRoundTolerance ? 2.0 * std::acos(1.0 - kRoundTolerance / r) : HALF_PI;
    step_ = std::clamp(step_, TWO_PI / 256, HALF_PI);
  }

  void line(const ofVec3f* pts, size_t count, bool closed) {
    // Sides of no length have no direction: drop repeated vertices.
    p_.clear();
    z_.clear();
    for (size_t i = 0; i < count; i++) {
      const ofVec3f& v = pts[i];
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
      if (!p_.empty() && p_.back().x == v.x && p_.back().y == v.y) continue;
      p_.push_back({v.x, v.y});
      z_.push_back(v.z);
    }
    if (closed && p_.size() > 1 && p_.front().x == p_.back().x && p_.front().y == p_.back().y) {
      p_.pop_back();
      z_.pop_back();
    }
    const size_t n = p_.size();
    if (n == 0) return;
    if (n == 1) {
      dot(0);
      return;
    }
    if (n == 2) closed = false;
    const size_t m = closed ? n : n - 1;
    for (size_t i = 0; i < m; i++) {
      const size_t j = (i + 1) % n;
      V2 a = p_[i], b = p_[j];
      const V2 d = unit(a, b);
      if (!closed && cap_ == OF_LINE_CAP_SQUARE) {
        if (i == 0) a = {a.x - d.x * hw_, a.y - d.y * hw_};
        if (i == m - 1) b = {b.x + d.x * hw_, b.y + d.y * hw_};
      }
      const V2 nl{-d.y * hw_, d.x * hw_};
      quad({a.x + nl.x, a.y + nl.y}, {a.x - nl.x, a.y - nl.y}, {b.x + nl.x, b.y + nl.y},
           {b.x - nl.x, b.y - nl.y}, z_[i], z_[j]);
    }
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); i++)
      joinAt(i, unit(p_[(i + n - 1) % n], p_[i]), unit(p_[i], p_[(i + 1) % n]));
    if (!closed && cap_ == OF_LINE_CAP_ROUND) {
      const V2 d0 = unit(p_[0], p_[1]), d1 = unit(p_[n - 2], p_[n - 1]);
      fan(0, std::atan2(d0.x, -d0.y), PI);
      fan(n - 1, std::atan2(-d1.x, d1.y), PI);
    }
  }

 private:
  static V2 unit(const V2& a, const V2& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    return {dx / l, dy / l};
  }

  void vertex(double x, double y, double z) {
    out_.push_back(static_cast<float>(x));
    out_.push_back(static_cast<float>(y));
    out_.push_back(static_cast<float>(z));
  }
  void tri(const V2& a, const V2& b, const V2& c, double z) {
    vertex(a.x, a.y, z);
    vertex(b.x, b.y, z);
    vertex(c.x, c.y, z);
  }
  void quad(const V2& a0, const V2& a1, const V2& b0, const V2& b1, double za, double zb) {
    vertex(a0.x, a0.y, za);
    vertex(a1.x, a1.y, za);
    vertex(b0.x, b0.y, zb);
    vertex(a1.x, a1.y, za);
    vertex(b1.x, b1.y, zb);
    vertex(b0.x, b0.y, zb);
  }

  // Triangles from vertex i's centre over an arc of the half width, from the
  // angle begin through the signed sweep.
  void fan(size_t i, double begin, double sweep) {
    const V2 c = p_[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step_)));
    V2 prev{c.x + std::cos(begin) * hw_, c.y + std::sin(begin) * hw_};
    for (int k = 1; k <= steps; k++) {
      const double a = begin + sweep * k / steps;
      const V2 next{c.x + std::cos(a) * hw_, c.y + std::sin(a) * hw_};
      tri(c, prev, next, z_[i]);
      prev = next;
    }
  }

  // A single point: a round cap makes a disc, a square cap a square.
  void dot(size_t i) {
    const V2 c = p_[i];
    if (cap_ == OF_LINE_CAP_ROUND) fan(i, 0, TWO_PI);
    if (cap_ == OF_LINE_CAP_SQUARE)
      quad({c.x - hw_, c.y - hw_}, {c.x - hw_, c.y + hw_}, {c.x + hw_, c.y - hw_},
           {c.x + hw_, c.y + hw_}, z_[i], z_[i]);
  }

  // The outer side of the corner at vertex i between directions d0 and d1;
  // the inner side is inside both sides' quads already.
  void joinAt(size_t i, const V2& d0, const V2& d1) {
    const double cross = d0.x * d1.y - d0.y * d1.x, dotp = d0.x * d1.x + d0.y * d1.y;
    if (std::fabs(cross) < 1e-12 && dotp > 0) return;  // straight on
    const double s = cross > 0 ? -1.0 : 1.0;           // which side is outside
    const V2 c = p_[i];
    const V2 u0{-d0.y * s, d0.x * s}, u1{-d1.y * s, d1.x * s};
    const V2 o0{c.x + u0.x * hw_, c.y + u0.y * hw_}, o1{c.x + u1.x * hw_, c.y + u1.y * hw_};
    if (join_ == OF_LINE_JOIN_ROUND) {
      fan(i, std::atan2(u0.y, u0.x),
          std::atan2(u0.x * u1.y - u0.y * u1.x, u0.x * u1.x + u0.y * u1.y));
      return;
    }
    if (join_ == OF_LINE_JOIN_MITER) {
      // The miter's length over the width is 1 / sin(half the corner's angle).
      const double half = std::sqrt(std::max(0.0, (1.0 + dotp) / 2.0));
      if (half > 0 && 1.0 / half <= miterLimit_) {
        const double bx = u0.x + u1.x, by = u0.y + u1.y, bl = std::hypot(bx, by);
        const double reach = hw_ / half;
        const V2 tip{c.x + bx / bl * reach, c.y + by / bl * reach};
        tri(c, o0, tip, z_[i]);
        tri(c, tip, o1, z_[i]);
        return;
      }
    }
    tri(c, o0, o1, z_[i]);
  }

  std::vector<float>& out_;
  double hw_;
  ofLineJoin join_;
  ofLineCap cap_;
  double miterLimit_;
  double step_;  // radians a round join's triangle spans
  std::vector<V2> p_;
  std::vector<double> z_;
};

void drawArray(const std::vector<float>& xyz, GLenum mode) {
  if (xyz.empty()) return;
  ofGraphicsDetail::endTextureBatch();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, xyz.data());
  glDrawArrays(mode, 0, static_cast<GLsizei>(xyz.size() / 3));
}

void drawThin(const ofVec3f* pts, size_t count, bool closed) {
  if (count < 2) return;
  linePts.clear();
  for (size_t i = 0; i < count; i++) linePts.insert(linePts.end(), {pts[i].x, pts[i].y, pts[i].z});
  const bool smooth = ofGetStyle().smoothing;
  if (smooth) ofGraphicsDetail::beginSmoothing();
  drawArray(linePts, closed ? GL_LINE_LOOP : GL_LINE_STRIP);
  if (smooth) ofGraphicsDetail::finishSmoothing();
}

}  // namespace

namespace ofPathsDetail {

void strokeTriangles(const ofVec3f* pts, size_t count, bool closed, float width,
                     const ofStyle& style, double pixelsPerUnit, std::vector<float>& out) {
  Stroker(out, width / 2.0, style.lineJoin, style.lineCap, style.miterLimit, pixelsPerUnit)
      .line(pts, count, closed);
}

void drawTrianglesOnce(const std::vector<float>& xyz) {
  if (xyz.empty()) return;
  // A scene drawn with depth testing keeps its own depths; strokes in it are
  // tested as everything else is.
  if (glIsEnabled(GL_DEPTH_TEST)) {
    drawArray(xyz, GL_TRIANGLES);
    return;
  }
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  if (depthBits < 16) {
    drawArray(xyz, GL_TRIANGLES);
    return;
  }
  GLboolean mask = GL_TRUE;
  GLint func = GL_LESS;
  GLfloat range[2] = {0, 1};
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  glGetIntegerv(GL_DEPTH_FUNC, &func);
  glGetFloatv(GL_DEPTH_RANGE, range);
  strokeSerial = (strokeSerial + 1) % kDepthValues;
  const double depth = 1.0 - (1.0 + strokeSerial) / double(1u << 23);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_NOTEQUAL);
  glDepthRange(depth, depth);
  drawArray(xyz, GL_TRIANGLES);
  glDepthRange(range[0], range[1]);
  glDepthFunc(static_cast<GLenum>(func));
  glDepthMask(mask);
  glDisable(GL_DEPTH_TEST);
}

void strokeLines(const std::vector<const ofPolyline*>& lines, float width) {
  const ofStyle& style = ofGetStyle();
  if (!(width > 1.0f)) {
    for (const ofPolyline* l : lines) drawThin(l->getVertices().data(), l->size(), l->isClosed());
    return;
  }
  strokeTris.clear();
  const double scale = pixelScale();
  for (const ofPolyline* l : lines)
    strokeTriangles(l->getVertices().data(), l->size(), l->isClosed(), width, style, scale,
                    strokeTris);
  drawTrianglesOnce(strokeTris);
}

void setDrawSink(DrawSink* s) { sink = s; }
DrawSink* drawSink() { return sink; }

void drawPolyline(const ofPolyline& line) {
  if (sink) sink->polyline(line);
  // The writer has the line whole; the triangles below are the window's alone.
  ofDrawSinkPause pause;
  if (line.size() < 2 && !(line.size() == 1 && ofGetStyle().lineWidth > 1.0f)) return;
  strokeLines({&line}, ofGetStyle().lineWidth);
}

void drawPath(const ofPath& path, float x, float y) {
  if (sink) sink->path(path, x, y);
  ofDrawSinkPause pause;
  if (path.isEmpty()) return;
  const bool moved = x != 0.0f || y != 0.0f;
  if (moved) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, 0);
  }
  const ofColor previous = ofGetStyle().color;
  if (path.isFilled()) {
    const ofColor c = path.getFillColor();
    glColor4f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    path.getTessellation().draw();
  }
  const float width = path.getStrokeWidth();
  if (width > 0.0f || !path.isFilled()) {
    const ofColor c = path.getStrokeColor();
    glColor4f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    std::vector<const ofPolyline*> lines;
    for (const ofPolyline& l : path.getOutline()) lines.push_back(&l);
    const float lineWidth = width > 0.0f ? width : 1.0f;
    if (lineWidth <= 1.0f) glLineWidth(lineWidth);
    strokeLines(lines, lineWidth);
    if (lineWidth <= 1.0f) glLineWidth(ofGetStyle().lineWidth);
  }
  ofSetColor(previous);
  if (moved) glPopMatrix();
}

}  // namespace ofPathsDetail
