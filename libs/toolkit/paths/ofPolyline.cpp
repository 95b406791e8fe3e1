// Lines as values: building, measures, queries along the line and the new
// lines made from them. Sums run in double: a 1M-vertex line's perimeter in
// float loses whole pixels.

#include "ofPolyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ofPathsDraw.h"
#include "ofUtils.h"

namespace {

// Vertices a resampled line may have; a spacing that asks for more is a mistake.
constexpr double kMaxResampled = 1 << 26;

// Intermediate sums and Bezier weights run in double through this triple, and f3 narrows the
// result back to float only when a vertex is stored.
struct D3 {
  double x, y, z;
};
D3 d3(const ofPoint& p) { return {p.x, p.y, p.z}; }
ofVec3f f3(const D3& p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
// The differences are taken in double before squaring, so two nearby far-off float points keep
// their small separation.
double dist(const ofPoint& a, const ofPoint& b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
ofVec3f lerp(const ofPoint& a, const ofPoint& b, double t) {
  return f3({a.x + (double(b.x) - a.x) * t, a.y + (double(b.y) - a.y) * t,
             a.z + (double(b.z) - a.z) * t});
}

// Uniform Catmull-Rom in one coordinate: t = 0 gives p1 and t = 1 gives p2, with p0 and p3 only
// setting the slopes there.
double catmullRom(double p0, double p1, double p2, double p3, double t) {
  return 0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t +
                (3.0 * (p1 - p2) + p3 - p0) * t * t * t);
}

// A resolution below 1 still gives one step, so each curve piece appends at least its end point.
int steps(int resolution) { return std::max(1, resolution); }

// The sides of the line: n - 1 open, n closed.
size_t sides(size_t n, bool closed) { return n < 2 ? 0 : (closed ? n : n - 1); }

}  // namespace

ofPolyline::ofPolyline(const std::vector<ofVec3f>& vertices) : points_(vertices) {}

// Clearing the curve run here means a later curveTo starts a new spline instead of joining across
// this straight vertex.
void ofPolyline::addVertex(float x, float y, float z) {
  curveRun_.clear();
  points_.emplace_back(x, y, z);
}
void ofPolyline::addVertex(const ofPoint& p) { addVertex(p.x, p.y, p.z); }
void ofPolyline::addVertices(const std::vector<ofVec3f>& vertices) {
  addVertices(vertices.data(), vertices.size());
}
void ofPolyline::addVertices(const ofVec3f* vertices, std::size_t count) {
  curveRun_.clear();
  // A null pointer adds nothing whatever the count, but the curve run is still ended.
  if (vertices != nullptr) points_.insert(points_.end(), vertices, vertices + count);
}
void ofPolyline::lineTo(float x, float y, float z) { addVertex(x, y, z); }
void ofPolyline::lineTo(const ofPoint& p) { addVertex(p); }

void ofPolyline::addCurvePoint(const ofPoint& p, int curveResolution) {
  // Only the last four points of a run shape the next piece.
  if (curveRun_.size() == 4) curveRun_.erase(curveRun_.begin());
  // The run holds at most four points: the fifth call drops the oldest, so each new point yields
  // one more piece.
  curveRun_.emplace_back(p);
  const size_t n = curveRun_.size();
  // The third point emits the second, the spline's first on-curve point; the first point only
  // steers and is never emitted.
  if (n == 3) points_.push_back(curveRun_[1]);
  if (n < 4) return;
  const ofVec3f &p0 = curveRun_[0], &p1 = curveRun_[1], &p2 = curveRun_[2], &p3 = curveRun_[3];
  const int res = steps(curveResolution);
  // Steps start at 1 because t = 0 is p1, already appended; with resolution 16 each piece adds 16
  // points ending exactly on p2.
  for (int i = 1; i <= res; i++) {
    const double t = static_cast<double>(i) / res;
    points_.push_back(
        f3({catmullRom(p0.x, p1.x, p2.x, p3.x, t), catmullRom(p0.y, p1.y, p2.y, p3.y, t),
            catmullRom(p0.z, p1.z, p2.z, p3.z, t)}));
  }
}
void ofPolyline::curveTo(float x, float y, float z, int curveResolution) {
  addCurvePoint(ofPoint(x, y, z), curveResolution);
}

void ofPolyline::bezierTo(const ofPoint& cp1, const ofPoint& cp2, const ofPoint& to,
                          int curveResolution) {
  curveRun_.clear();
  // With no last vertex there is no start for the curve, so only the end point is kept and the
  // controls are dropped.
  if (points_.empty()) {
    points_.emplace_back(to);
    return;
  }
  const D3 a = d3(points_.back()), b = d3(cp1), c = d3(cp2), d = d3(to);
  const int res = steps(curveResolution);
  // The Bernstein weights sum to 1, and at t = 1 only wd is nonzero, so the last point appended is
  // exactly the end point.
  for (int i = 1; i <= res; i++) {
    const double t = static_cast<double>(i) / res, u = 1.0 - t;
    const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
    points_.push_back(
        f3({wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y,
            wa * a.z + wb * b.z + wc * c.z + wd * d.z}));
  }
}
void ofPolyline::bezierTo(float cx1, float cy1, float cx2, float cy2, float x, float y,
                          int curveResolution) {
  bezierTo(ofPoint(cx1, cy1), ofPoint(cx2, cy2), ofPoint(x, y), curveResolution);
}
void ofPolyline::bezierTo(float cx1, float cy1, float cz1, float cx2, float cy2, float cz2, float x,
                          float y, float z, int curveResolution) {
  bezierTo(ofPoint(cx1, cy1, cz1), ofPoint(cx2, cy2, cz2), ofPoint(x, y, z), curveResolution);
}

void ofPolyline::quadBezierTo(const ofPoint& cp, const ofPoint& to, int curveResolution) {
  curveRun_.clear();
  if (points_.empty()) {
    points_.emplace_back(to);
    return;
  }
  const D3 a = d3(points_.back()), b = d3(cp), c = d3(to);
  const int res = steps(curveResolution);
  for (int i = 1; i <= res; i++) {
    const double t = static_cast<double>(i) / res, u = 1.0 - t;
    // Quadratic Bernstein weights; as in bezierTo, t = 0 is skipped because the current last
    // vertex is the start.
    const double wa = u * u, wb = 2 * u * t, wc = t * t;
    points_.push_back(f3({wa * a.x + wb * b.x + wc * c.x, wa * a.y + wb * b.y + wc * c.y,
                          wa * a.z + wb * b.z + wc * c.z}));
  }
}
void ofPolyline::quadBezierTo(float cx, float cy, float x, float y, int curveResolution) {
  quadBezierTo(ofPoint(cx, cy), ofPoint(x, y), curveResolution);
}
void ofPolyline::quadBezierTo(float cx, float cy, float cz, float x, float y, float z,
                              int curveResolution) {
  quadBezierTo(ofPoint(cx, cy, cz), ofPoint(x, y, z), curveResolution);
}

void ofPolyline::addArc(const ofPoint& centre, float radiusX, float radiusY, float angleBegin,
                        float angleEnd, int circleResolution) {
  curveRun_.clear();
  // Non-finite angles would make the sweep and the step count undefined, so nothing is added.
  if (!std::isfinite(angleBegin) || !std::isfinite(angleEnd)) {
    ofLog(OF_LOG_ERROR, "ofPolyline::arc: the angles must be finite; nothing added");
    return;
  }
  double sweep = static_cast<double>(angleEnd) - angleBegin;
  // A negative sweep gets whole turns added: begin 350 and end 10 give -340, plus 360, which is 20
  // degrees. Begin 0 and end -360 give 0, a single point.
  if (sweep < 0) sweep += 360.0 * std::ceil(-sweep / 360.0);
  sweep = std::min(sweep, 360.0);
  const int res = steps(circleResolution);
  // Steps scale with the share of a turn: 20 degrees at resolution 20 gives ceil(1.11) = 2 steps,
  // so 3 points at 350, 360 and 370 degrees.
  const int n = std::max(1, static_cast<int>(std::ceil(res * sweep / 360.0)));
  for (int i = 0; i <= (sweep == 0 ? 0 : n); i++) {
    const double a = (angleBegin + sweep * i / n) * DEG_TO_RAD;
    // With y down, a positive sine moves the point down the window, which is why the angles run
    // clockwise on screen.
    points_.push_back(f3({centre.x + radiusX * std::cos(a), centre.y + radiusY * std::sin(a),
                          static_cast<double>(centre.z)}));
  }
}
void ofPolyline::arc(float x, float y, float radiusX, float radiusY, float angleBegin,
                     float angleEnd, int circleResolution) {
  addArc(ofPoint(x, y), radiusX, radiusY, angleBegin, angleEnd, circleResolution);
}

void ofPolyline::setClosed(bool closed) { closed_ = closed; }

// closed_ is left unchanged, so a cleared closed line is still closed.
void ofPolyline::clear() {
  points_.clear();
  curveRun_.clear();
}

ofVec3f& ofPolyline::operator[](std::size_t i) { return points_[i]; }
std::vector<ofVec3f>& ofPolyline::getVertices() { return points_; }

// ---- measures ---------------------------------------------------------------

float ofPolyline::getPerimeter() const {
  // The modulo takes the closing side from the last vertex back to the first when closed; sides()
  // gives 0 below two vertices.
  const size_t n = points_.size(), m = sides(n, closed_);
  double sum = 0;
  for (size_t i = 0; i < m; i++) sum += dist(points_[i], points_[(i + 1) % n]);
  return static_cast<float>(sum);
}

float ofPolyline::getArea() const {
  const size_t n = points_.size();
  if (n < 3) return 0.0f;
  double twice = 0;
  // The shoelace sum always wraps to the first vertex, even on an open line. The unit square
  // (0,0),(1,0),(1,1),(0,1) sums to 2, giving area 1.
  for (size_t i = 0; i < n; i++) {
    const ofVec3f &a = points_[i], &b = points_[(i + 1) % n];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return static_cast<float>(twice / 2);
}

ofVec3f ofPolyline::getCentroid2D() const {
  const size_t n = points_.size();
  if (n == 0) return {};
  // Relative to the first vertex, so far-off lines keep their precision.
  const double ox = points_[0].x, oy = points_[0].y;
  double twice = 0, cx = 0, cy = 0, mx = 0, my = 0;
  for (size_t i = 0; i < n; i++) {
    const double ax = points_[i].x - ox, ay = points_[i].y - oy;
    const double bx = points_[(i + 1) % n].x - ox, by = points_[(i + 1) % n].y - oy;
    const double cross = ax * by - bx * ay;
    twice += cross;
    cx += (ax + bx) * cross;
    cy += (ay + by) * cross;
    mx += ax;
    my += ay;
  }
  // When the signed area is negligible next to the weighted sums, the area formula would divide by
  // almost zero, so the vertices' mean is returned instead.
  if (std::fabs(twice) <= std::numeric_limits<double>::epsilon() * (std::fabs(cx) + 1))
    return f3({ox + mx / n, oy + my / n, 0});
  return f3({ox + cx / (3 * twice), oy + cy / (3 * twice), 0});
}

ofRectangle ofPolyline::getBoundingBox() const {
  if (points_.empty()) return {};
  // Extremes start from the first vertex rather than from infinities, so one vertex gives a
  // zero-size box at that point.
  float x0 = points_[0].x, y0 = points_[0].y, x1 = x0, y1 = y0;
  for (const ofVec3f& p : points_) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool ofPolyline::inside(float x, float y) const { return inside(x, y, points_); }

bool ofPolyline::inside(float x, float y, const std::vector<ofVec3f>& polygon) {
  const size_t n = polygon.size();
  bool in = false;
  // j starts as the last index so the first edge tested is the closing one; with no vertices the
  // loop does not run and the result is false.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const ofVec3f &a = polygon[i], &b = polygon[j];
    // Half-open in y, so a vertex on the ray counts once.
    if ((a.y > y) != (b.y > y)) {
      // This is the x where the edge crosses the horizontal line at y. Each crossing to the right
      // of the point toggles inside, which gives the even-odd rule.
      const double cross = a.x + (double(b.x) - a.x) * (double(y) - a.y) / (double(b.y) - a.y);
      if (x < cross) in = !in;
    }
  }
  return in;
}

// ---- along the line -----------------------------------------------------------

ofVec3f ofPolyline::getPointAtLength(float length) const {
  const size_t n = points_.size(), m = sides(n, closed_);
  if (n == 0) return {};
  // The negated test also sends NaN to the first vertex.
  if (!(length > 0)) return points_[0];
  double left = length;
  for (size_t i = 0; i < m; i++) {
    const ofVec3f &a = points_[i], &b = points_[(i + 1) % n];
    const double d = dist(a, b);
    // Zero-length sides are passed over. Sides 3 and 4 with length 5 leave 2 after the first side,
    // so the point is 2/4 of the way along the second.
    if (left <= d && d > 0) return lerp(a, b, left / d);
    left -= d;
  }
  // A length past the end clamps to the final point, which is the first vertex again on a closed
  // line.
  return closed_ ? points_[0] : points_[n - 1];
}

ofVec3f ofPolyline::getPointAtPercent(float t) const {
  if (points_.empty()) return {};
  const float f = std::clamp(t, 0.0f, 1.0f);
  // Returning the end directly avoids a float perimeter walk that could stop a hair short.
  if (f >= 1.0f) return closed_ ? points_[0] : points_.back();
  return getPointAtLength(f * getPerimeter());
}

float ofPolyline::getLengthAtIndex(int index) const {
  const int n = static_cast<int>(points_.size());
  if (n == 0) return 0.0f;
  const int last = std::clamp(index, 0, n - 1);
  double sum = 0;
  // The sum follows the vertex order only, so the closing side is never counted, and index 0 gives
  // 0.
  for (int i = 0; i < last; i++) sum += dist(points_[i], points_[i + 1]);
  return static_cast<float>(sum);
}

ofVec3f ofPolyline::getTangentAtIndex(int index) const {
  const int n = static_cast<int>(points_.size());
  if (n < 2 || index < 0 || index >= n) return {};
  const ofVec3f& p = points_[index];
  ofVec3f in, out;
  // On an open line the end vertices lack one neighbour, so that direction stays zero and the
  // other side alone sets the tangent.
  if (index > 0 || closed_) in = (p - points_[(index + n - 1) % n]).getNormalized();
  if (index < n - 1 || closed_) out = (points_[(index + 1) % n] - p).getNormalized();
  ofVec3f t = in + out;
  // When the two sides point opposite ways (a U-turn), their sum vanishes, so the outgoing side is
  // used, or the incoming one if it is the only one.
  if (t.lengthSquared() < 1e-12f) t = out.lengthSquared() > 0 ? out : in;
  return t.getNormalized();
}

ofVec3f ofPolyline::getNormalAtIndex(int index) const {
  const ofVec3f t = getTangentAtIndex(index);
  // A tangent (1, 0) gives (0, 1), which points down the window when y runs down.
  return ofVec3f(-t.y, t.x, 0).getNormalized();
}

ofVec3f ofPolyline::getClosestPoint(const ofPoint& target, unsigned* index) const {
  const size_t n = points_.size();
  if (n == 0) return target;
  if (n == 1) {
    if (index) *index = 0;
    return points_[0];
  }
  const size_t m = sides(n, closed_);
  double best = std::numeric_limits<double>::infinity();
  size_t bestIndex = 0;
  D3 bestPoint = d3(points_[0]);
  const D3 p = d3(target);
  for (size_t i = 0; i < m; i++) {
    const D3 a = d3(points_[i]), b = d3(points_[(i + 1) % n]);
    const D3 ab{b.x - a.x, b.y - a.y, b.z - a.z};
    const double len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    // The target is projected onto the side and clamped to its ends; a zero-length side projects
    // to its start.
    double t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const D3 q{a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t};
    const double d2 =
        (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z);
    // The comparison is strict, so on a tie the earlier side and its start index win.
    if (d2 < best) {
      best = d2;
      bestIndex = i;
      bestPoint = q;
    }
  }
  if (index) *index = static_cast<unsigned>(bestIndex);
  return f3(bestPoint);
}

// ---- new lines ----------------------------------------------------------------

ofPolyline ofPolyline::getSmoothed(int smoothingSize, float smoothingShape) const {
  ofPolyline out;
  out.closed_ = closed_;
  const int n = static_cast<int>(points_.size());
  if (smoothingSize < 1 || n < 3) {
    out.points_ = points_;
    return out;
  }
  // The window is capped at the vertex count, or at half of it when closed, so wrapping does not
  // reach far past the line.
  const int size = std::min(smoothingSize, closed_ ? n / 2 : n);
  const double shape = std::clamp(static_cast<double>(smoothingShape), 0.0, 1.0);
  std::vector<double> weight(size + 1);
  // Shape 0 gives a triangle: size 2 weights 1, 2/3, 1/3. Shape 1 makes every weight 1, a box
  // mean.
  for (int j = 0; j <= size; j++)
    weight[j] = (1 - shape) * (1.0 - static_cast<double>(j) / (size + 1)) + shape;
  out.points_.resize(n);
  for (int i = 0; i < n; i++) {
    // An open line's window shrinks evenly at its ends, so the ends stay put.
    const int reach = closed_ ? size : std::min({size, i, n - 1 - i});
    double sx = points_[i].x * weight[0], sy = points_[i].y * weight[0];
    double sz = points_[i].z * weight[0], sw = weight[0];
    for (int j = 1; j <= reach; j++) {
      // Double modulo keeps negative offsets in range on a closed line; an open line's reach never
      // makes them negative.
      const ofVec3f& a = points_[((i - j) % n + n) % n];
      const ofVec3f& b = points_[(i + j) % n];
      sx += (double(a.x) + b.x) * weight[j];
      sy += (double(a.y) + b.y) * weight[j];
      sz += (double(a.z) + b.z) * weight[j];
      sw += 2 * weight[j];
    }
    out.points_[i] = f3({sx / sw, sy / sw, sz / sw});
  }
  return out;
}

ofPolyline ofPolyline::getResampledBySpacing(float spacing) const {
  ofPolyline out;
  out.closed_ = closed_;
  if (!(spacing > 0) || !std::isfinite(spacing)) {
    ofLog(OF_LOG_ERROR,
          "ofPolyline::getResampledBySpacing: the spacing must be above 0 (it was %g); "
          "an empty line returned",
          static_cast<double>(spacing));
    return out;
  }
  const size_t n = points_.size(), m = sides(n, closed_);
  if (n == 0) return out;
  const double total = getPerimeter();
  // The vertex count is bounded before reserving, so a tiny spacing cannot ask for an enormous
  // allocation.
  if (!std::isfinite(total) || total / spacing > kMaxResampled) {
    ofLog(OF_LOG_ERROR,
          "ofPolyline::getResampledBySpacing: a spacing of %g on a line %g long makes too many "
          "vertices; use a larger spacing",
          static_cast<double>(spacing), total);
    return out;
  }
  out.points_.reserve(static_cast<size_t>(total / spacing) + 2);
  out.points_.push_back(points_[0]);
  // Walk the sides once; each new vertex lies a whole number of spacings along.
  double along = 0;  // length at the start of side i
  long k = 1;
  // A vertex a hair before the end would duplicate the last (or, closed, the first).
  const double tail = total - spacing * 1e-3;
  for (size_t i = 0; i < m; i++) {
    const ofVec3f &a = points_[i], &b = points_[(i + 1) % n];
    const double d = dist(a, b);
    // The new vertex is placed by its whole-spacing length from the start, not by adding to the
    // last one, so errors do not build up. A 10-long line at spacing 3 gets 3, 6 and 9, and at
    // spacing 2.5 stops at 7.5 because 10 falls within the tail.
    while (k * double(spacing) <= along + d && k * double(spacing) < tail) {
      out.points_.push_back(lerp(a, b, d > 0 ? (k * double(spacing) - along) / d : 0));
      k++;
    }
    along += d;
  }
  // An open line always ends on its true last vertex, so the final side may be shorter; a closed
  // line stops before wrapping to its first.
  if (!closed_ && n > 1) out.points_.push_back(points_[n - 1]);
  return out;
}

ofPolyline ofPolyline::getResampledByCount(int count) const {
  if (count < 2) {
    ofLog(OF_LOG_ERROR,
          "ofPolyline::getResampledByCount: the count must be at least 2 (it was %d); an empty "
          "line returned",
          count);
    ofPolyline out;
    out.closed_ = closed_;
    return out;
  }
  if (points_.empty()) {
    ofPolyline out;
    out.closed_ = closed_;
    return out;
  }
  const double total = getPerimeter();
  // A line of zero length has nowhere to spread vertices, so it gets count copies of its first
  // vertex.
  if (total <= 0) {
    ofPolyline out;
    out.closed_ = closed_;
    out.points_.assign(static_cast<size_t>(count), points_[0]);
    return out;
  }
  // Open lines divide by count - 1 so both ends are kept: 10 long with count 5 gives spacing 2.5
  // and vertices at 0, 2.5, 5, 7.5 and 10. Closed lines divide by count, because the closing side
  // returns to the start.
  const double spacing = total / (closed_ ? count : count - 1);
  ofPolyline out = getResampledBySpacing(static_cast<float>(spacing));
  // Float spacing can drift by one vertex either way over a long line.
  const size_t want = static_cast<size_t>(count);
  // The open correction removes or duplicates just before the end, so the true last vertex stays
  // last.
  if (!closed_) {
    while (out.points_.size() > want) out.points_.erase(out.points_.end() - 2);
    while (out.points_.size() < want) out.points_.insert(out.points_.end() - 1, out.points_.back());
  } else {
    // Closed lines are truncated, or padded with their last vertex, to exactly count.
    out.points_.resize(want, out.points_.empty() ? points_[0] : out.points_.back());
  }
  return out;
}

void ofPolyline::simplify(float tolerance) {
  if (!(tolerance >= 0)) {
    ofLog(OF_LOG_ERROR,
          "ofPolyline::simplify: the tolerance must be 0 or more (it was %g); unchanged",
          static_cast<double>(tolerance));
    return;
  }
  const size_t n = points_.size();
  if (n < 3) return;
  // A closed line is simplified as an open one from its first vertex round to it again.
  std::vector<ofVec3f> pts = points_;
  // Repeating the first vertex at the end lets the closing side be simplified like any other; the
  // loop at the end drops this copy again.
  if (closed_) pts.push_back(points_[0]);
  const size_t count = pts.size();
  std::vector<char> keep(count, 0);
  // Both ends are always kept, so every span is judged against a kept chord.
  keep[0] = keep[count - 1] = 1;
  const double tol2 = double(tolerance) * tolerance;
  // An explicit stack stands in for recursion, so long lines with deep splits cannot overflow the
  // call stack.
  std::vector<std::pair<size_t, size_t>> stack{{0, count - 1}};
  while (!stack.empty()) {
    const auto [first, last] = stack.back();
    stack.pop_back();
    // A span of two adjacent vertices has nothing between them to test.
    if (last <= first + 1) continue;
    const D3 a = d3(pts[first]), b = d3(pts[last]);
    const D3 ab{b.x - a.x, b.y - a.y, b.z - a.z};
    const double len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    double worst = -1;
    size_t worstIndex = first;
    for (size_t i = first + 1; i < last; i++) {
      const D3 p = d3(pts[i]);
      double t =
          len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double dx = a.x + ab.x * t - p.x, dy = a.y + ab.y * t - p.y, dz = a.z + ab.z * t - p.z;
      const double d2 = dx * dx + dy * dy + dz * dz;
      if (d2 > worst) {
        worst = d2;
        worstIndex = i;
      }
    }
    // Squared distances are compared with the squared tolerance. A tolerance of 0 keeps every
    // vertex off the chord, and the vertices exactly on it are dropped.
    if (worst > tol2) {
      keep[worstIndex] = 1;
      stack.push_back({first, worstIndex});
      stack.push_back({worstIndex, last});
    }
  }
  std::vector<ofVec3f> out;
  for (size_t i = 0; i < (closed_ ? count - 1 : count); i++)
    if (keep[i]) out.push_back(pts[i]);
  points_.swap(out);
}

// Drawing is handed to a shared routine, which chooses between the thick-stroke triangles and a GL
// strip or loop.
void ofPolyline::draw() const { ofPathsDetail::drawPolyline(*this); }
