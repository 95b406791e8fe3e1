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

#include <algorithm>
#include <cmath>
#include <vector>

#include "ofDrawSink.h"
#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofPath.h"
#include "ofPathsDraw.h"
#include "ofPolyline.h"
#include "ofUtils.h"

namespace {

// Module state of the stroker.
ofPathsDetail::DrawSink* sink = nullptr;  // a vector writer listening, if any
ofPathsDetail::StrokeMesh strokeMesh;     // the stroke being drawn
std::vector<float> linePts;               // x, y, z of a thin line being drawn
unsigned strokeSerial = 0;                // picks each stroke's depth value

// How far a round join's sides may stray from the true arc, in pixels.
constexpr double kRoundTolerance = 0.25;
// How far leaving a vertex out may move a stroke's line, in pixels, and the
// most vertices one chord may stand for.
constexpr double kThinTolerance = 0.1;
constexpr size_t kMaxThinRun = 32;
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

// Triangles of one stroke over shared vertices. Where a corner turns so
// little that its join would differ from the miter by under the round
// tolerance, and the miter's inner point stays within both sides, the two
// sides meet at the miter's points and need no triangles of their own:
// along a smooth line that is two triangles a side and two vertices a vertex.
class Stroker {
 public:
  Stroker(ofPathsDetail::StrokeMesh& out, double halfWidth, ofLineJoin join, ofLineCap cap,
          double miterLimit, double scale)
      : out_(out), hw_(halfWidth), join_(join), cap_(cap), miterLimit_(miterLimit) {
    const double r = halfWidth * scale;
    step_ = r > kRoundTolerance ? 2.0 * std::acos(1.0 - kRoundTolerance / r) : HALF_PI;
    step_ = std::clamp(step_, TWO_PI / 256, HALF_PI);
    tolerance_ = kRoundTolerance / scale;
    thinTolerance_ = kThinTolerance / scale;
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
    thin();
    const size_t n = p_.size();
    if (n == 0) return;
    if (n == 1) {
      dot();
      return;
    }
    if (n == 2) closed = false;
    const size_t sides = closed ? n : n - 1;
    d_.resize(sides);
    len_.resize(sides);
    for (size_t i = 0; i < sides; i++) {
      const V2 a = p_[i], b = p_[(i + 1) % n];
      const double dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
      d_[i] = {dx / l, dy / l};
      len_[i] = l;
    }
    // Each side's first pair of vertices (left, right) and last pair.
    start_.assign(sides, 0);
    end_.assign(sides, 0);
    for (size_t j = 0; j < n; j++) {
      const bool joint = closed || (j > 0 && j < n - 1);
      if (!joint) continue;
      const size_t in = (j + sides - 1) % sides, out = j % sides;
      corner(j, in, out);
    }
    if (!closed) {
      const V2 d0 = d_[0], d1 = d_[sides - 1];
      start_[0] = endPair(0, d0, cap_ == OF_LINE_CAP_SQUARE ? -hw_ : 0);
      end_[sides - 1] = endPair(n - 1, d1, cap_ == OF_LINE_CAP_SQUARE ? hw_ : 0);
      if (cap_ == OF_LINE_CAP_ROUND) {
        // Turning from the left side through the back to the right, and on at the end.
        fan(0, start_[0], start_[0] + 1, {-d0.y, d0.x}, PI);
        fan(n - 1, end_[sides - 1] + 1, end_[sides - 1], {d1.y, -d1.x}, PI);
      }
    }
    for (size_t i = 0; i < sides; i++) {
      const unsigned s = start_[i], e = end_[i];
      tri(s, s + 1, e);
      tri(s + 1, e + 1, e);
    }
  }

 private:
  struct V2 {
    double x, y;
  };

  unsigned vertex(double x, double y, double z) {
    out_.xyz.insert(out_.xyz.end(),
                    {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    return static_cast<unsigned>(out_.xyz.size() / 3 - 1);
  }
  void tri(unsigned a, unsigned b, unsigned c) {
    out_.indices.insert(out_.indices.end(), {a, b, c});
  }

  // Vertices whose leaving out moves the line by less than kThinTolerance on
  // screen are left out: a long line of sub-pixel sides costs the rasteriser
  // two triangles a side for nothing it can show. Each run of dropped
  // vertices is checked whole against its chord, and runs are bounded, so
  // this stays linear. Lines in depth keep every vertex.
  void thin() {
    const size_t n = p_.size();
    if (n < 3) return;
    for (size_t i = 1; i < n; i++)
      if (z_[i] != z_[0]) return;
    const double tol2 = thinTolerance_ * thinTolerance_;
    size_t anchor = 0, kept = 1;  // p_[0] stays; kept counts what is written back
    for (size_t i = 1; i + 1 < n; i++) {
      const V2 a = p_[anchor], b = p_[i + 1];
      const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
      bool drop = i + 1 - anchor <= kMaxThinRun && l2 > 0;
      for (size_t k = anchor + 1; drop && k <= i; k++) {
        const double cx = p_[k].x - a.x, cy = p_[k].y - a.y;
        const double t = (cx * dx + cy * dy) / l2;
        const double cross = cx * dy - cy * dx;
        drop = t > 0 && t < 1 && cross * cross <= tol2 * l2;
      }
      if (!drop) {
        p_[kept++] = p_[i];
        anchor = i;
      }
    }
    p_[kept++] = p_[n - 1];
    p_.resize(kept);
    z_.resize(kept);
  }

  // Left and right of vertex j across direction d, moved along d by `along`.
  unsigned endPair(size_t j, const V2& d, double along) {
    const V2 c{p_[j].x + d.x * along, p_[j].y + d.y * along};
    const unsigned l = vertex(c.x - d.y * hw_, c.y + d.x * hw_, z_[j]);
    vertex(c.x + d.y * hw_, c.y - d.x * hw_, z_[j]);
    return l;
  }

  // A fan round vertex j from vertex `from` (at `u` times the half width)
  // through `sweep` radians to vertex `to`, one rotation a step.
  void fan(size_t j, unsigned from, unsigned to, V2 u, double sweep) {
    const V2 c = p_[j];
    const unsigned centre = vertex(c.x, c.y, z_[j]);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step_)));
    const double cs = std::cos(sweep / steps), sn = std::sin(sweep / steps);
    unsigned prev = from;
    for (int k = 1; k < steps; k++) {
      u = {u.x * cs - u.y * sn, u.x * sn + u.y * cs};
      const unsigned next = vertex(c.x + u.x * hw_, c.y + u.y * hw_, z_[j]);
      tri(centre, prev, next);
      prev = next;
    }
    tri(centre, prev, to);
  }

  // The corner at vertex j between sides `in` and `out`.
  void corner(size_t j, size_t in, size_t out) {
    const V2 d0 = d_[in], d1 = d_[out], c = p_[j];
    const double cross = d0.x * d1.y - d0.y * d1.x, dotp = d0.x * d1.x + d0.y * d1.y;
    if (dotp > -0.999999) {
      // The miter's reach over the half width, and how far its inner point sits back.
      const double reach = std::sqrt(2.0 / (1.0 + dotp));
      const double back = hw_ * std::sqrt(std::max(0.0, (1.0 - dotp) / (1.0 + dotp)));
      const bool exact =
          join_ == OF_LINE_JOIN_MITER ? reach <= miterLimit_ : hw_ * (reach - 1.0) <= tolerance_;
      if (exact && back <= len_[in] && back <= len_[out]) {
        const double mx = -(d0.y + d1.y), my = d0.x + d1.x, ml = std::sqrt(mx * mx + my * my);
        const double k = hw_ * reach / ml;
        const unsigned l = vertex(c.x + mx * k, c.y + my * k, z_[j]);
        vertex(c.x - mx * k, c.y - my * k, z_[j]);
        end_[in] = start_[out] = l;
        return;
      }
    }
    end_[in] = endPair(j, d0, 0);
    start_[out] = endPair(j, d1, 0);
    if (std::fabs(cross) < 1e-12 && dotp > 0) return;  // straight on
    // The outer side is the right one (+1 of each pair) when turning left in y-up terms.
    const bool rightOut = cross > 0;
    const unsigned o0 = end_[in] + (rightOut ? 1 : 0), o1 = start_[out] + (rightOut ? 1 : 0);
    const double s = rightOut ? -1.0 : 1.0;
    const V2 u0{-d0.y * s, d0.x * s}, u1{-d1.y * s, d1.x * s};
    if (join_ == OF_LINE_JOIN_ROUND) {
      fan(j, o0, o1, u0, std::atan2(u0.x * u1.y - u0.y * u1.x, u0.x * u1.x + u0.y * u1.y));
      return;
    }
    const unsigned centre = vertex(c.x, c.y, z_[j]);
    if (join_ == OF_LINE_JOIN_MITER) {
      // The miter's length over the width is 1 / sin(half the corner's angle).
      const double half = std::sqrt(std::max(0.0, (1.0 + dotp) / 2.0));
      if (half > 0 && 1.0 / half <= miterLimit_) {
        const double bx = u0.x + u1.x, by = u0.y + u1.y, bl = std::sqrt(bx * bx + by * by);
        const double k = hw_ / half / bl;
        const unsigned tip = vertex(c.x + bx * k, c.y + by * k, z_[j]);
        tri(centre, o0, tip);
        tri(centre, tip, o1);
        return;
      }
    }
    tri(centre, o0, o1);
  }

  // A single point: a round cap makes a disc, a square cap a square.
  void dot() {
    const V2 c = p_[0];
    if (cap_ == OF_LINE_CAP_ROUND) {
      const unsigned first = vertex(c.x + hw_, c.y, z_[0]);
      fan(0, first, first, {1, 0}, TWO_PI);
    }
    if (cap_ == OF_LINE_CAP_SQUARE) {
      const unsigned a = vertex(c.x - hw_, c.y - hw_, z_[0]),
                     b = vertex(c.x + hw_, c.y - hw_, z_[0]);
      const unsigned d = vertex(c.x + hw_, c.y + hw_, z_[0]),
                     e = vertex(c.x - hw_, c.y + hw_, z_[0]);
      tri(a, b, d);
      tri(a, d, e);
    }
  }

  ofPathsDetail::StrokeMesh& out_;
  double hw_;  // half the width
  ofLineJoin join_;
  ofLineCap cap_;
  double miterLimit_;
  double step_;           // radians a round part's triangle spans
  double tolerance_;      // the round tolerance in the line's units
  double thinTolerance_;  // and the thinning one
  std::vector<V2> p_;     // the vertices, repeats dropped
  std::vector<double> z_;
  std::vector<V2> d_;            // each side's unit direction
  std::vector<double> len_;      // and length
  std::vector<unsigned> start_;  // each side's first pair (left; right is +1)
  std::vector<unsigned> end_;    // and last pair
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
                     const ofStyle& style, double pixelsPerUnit, StrokeMesh& out) {
  Stroker(out, width / 2.0, style.lineJoin, style.lineCap, style.miterLimit, pixelsPerUnit)
      .line(pts, count, closed);
}

void drawTrianglesOnce(const StrokeMesh& mesh) {
  if (mesh.indices.empty()) return;
  auto draw = [&] {
    ofGraphicsDetail::endTextureBatch();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.xyz.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT,
                   mesh.indices.data());
  };
  // A scene drawn with depth testing keeps its own depths; strokes in it are
  // tested as everything else is.
  if (glIsEnabled(GL_DEPTH_TEST)) {
    draw();
    return;
  }
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  if (depthBits < 16) {
    draw();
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
  draw();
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
  strokeMesh.xyz.clear();
  strokeMesh.indices.clear();
  const double scale = pixelScale();
  for (const ofPolyline* l : lines)
    strokeTriangles(l->getVertices().data(), l->size(), l->isClosed(), width, style, scale,
                    strokeMesh);
  drawTrianglesOnce(strokeMesh);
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
    // A thin stroke is a GL line of the path's width; the style's width comes back after.
    GLfloat styleWidth = 1.0f;
    if (lineWidth <= 1.0f) {
      glGetFloatv(GL_LINE_WIDTH, &styleWidth);
      glLineWidth(lineWidth);
    }
    strokeLines(lines, lineWidth);
    if (lineWidth <= 1.0f) glLineWidth(styleWidth);
  }
  ofSetColor(previous);
  if (moved) glPopMatrix();
}

}  // namespace ofPathsDetail
