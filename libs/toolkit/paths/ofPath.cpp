// Paths: commands kept as given, turned into polylines and into the fill's
// triangles only when asked after a change.

#include "ofPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "ofGraphics.h"
#include "ofPathsDraw.h"
#include "ofUtils.h"

namespace {

// How far an arc's sides may stray from the true curve, in the path's units.
constexpr double kArcTolerance = 0.25;
constexpr double kMaxArcPoints = 4096;  // points of a whole circle at most

// The tessellator and what it hands back, one for the process.
GLUtesselator* tess = nullptr;                // made at the first fill
// Refilled by each fill. gluTessVertex keeps the address of each vertex's three doubles until
// gluTessEndPolygon, so the vector is sized before any address is handed out and never grows
// during a fill.
std::vector<GLdouble> tessIn;                 // x, y, z of every vertex
std::deque<std::array<GLdouble, 3>> tessNew;  // crossings (a deque keeps their addresses)
std::vector<float> tessOut;                   // x, y, z of the triangles
// Reset to 0 at the start of every tessellation. Only the first error of a fill is kept, so the
// log names the cause rather than its consequences.
GLenum tessError = 0;                         // the first error of this fill

// Gets back the pointer given to gluTessVertex or made by tessCombine. It appends three floats, so
// each run of three calls (nine floats) is one triangle of the fill.
void tessVertex(void* data) {
  const GLdouble* v = static_cast<const GLdouble*>(data);
  tessOut.insert(tessOut.end(),
                 {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
}
// With an edge-flag callback the tessellator hands out separate triangles.
void tessEdgeFlag(GLboolean) {}
// Called where edges cross. The weights and the source vertices' data are ignored, so a new vertex
// keeps only its position. The returned pointer comes back later through tessVertex.
void tessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out) {
  tessNew.push_back({coords[0], coords[1], coords[2]});
  *out = tessNew.back().data();
}
void tessErrorCallback(GLenum error) {
  if (tessError == 0) tessError = error;
}

// Made once and kept for the process. If gluNewTess fails, tess stays null and the next fill tries
// again. The normal is fixed at +z so the positive and negative winding rules read turns the same
// way in every fill.
GLUtesselator* tessellator() {
  if (tess != nullptr) return tess;
  tess = gluNewTess();
  if (tess == nullptr) return nullptr;
  gluTessNormal(tess, 0.0, 0.0, 1.0);
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(tessVertex));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(tessEdgeFlag));
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(tessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(tessErrorCallback));
  return tess;
}

// OF_POLY_WINDING_ODD, and any mode not listed, falls to the odd rule.
GLenum gluWinding(ofPolyWindingMode mode) {
  switch (mode) {
    case OF_POLY_WINDING_NONZERO:
      return GLU_TESS_WINDING_NONZERO;
    case OF_POLY_WINDING_POSITIVE:
      return GLU_TESS_WINDING_POSITIVE;
    case OF_POLY_WINDING_NEGATIVE:
      return GLU_TESS_WINDING_NEGATIVE;
    case OF_POLY_WINDING_ABS_GEQ_TWO:
      return GLU_TESS_WINDING_ABS_GEQ_TWO;
    default:
      return GLU_TESS_WINDING_ODD;
  }
}

bool finite(const ofPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Value-initialised, so fields a command does not use are 0 and pass push's finite checks. The
// axes start as the identity frame that rotate and scale later bend.
ofPath::Command command(ofPath::Command::Type type, const ofPoint& to = ofPoint()) {
  ofPath::Command c{};
  c.type = type;
  c.to = to;
  c.axes[0] = 1.0f;  // x axis (1, 0, 0), y axis (0, 1, 0)
  c.axes[4] = 1.0f;
  return c;
}

}  // namespace

ofPath::ofPath() = default;

// Drops both caches; the next getOutline or getTessellation rebuilds them from commands_.
void ofPath::changed() {
  outlineValid_ = false;
  tessellationValid_ = false;
}

// A command with any non-finite field is logged and dropped whole, so flatten and the tessellator
// only ever see finite numbers.
void ofPath::push(const Command& c, const char* call) {
  const bool ok = finite(c.to) && finite(c.cp1) && finite(c.cp2) && std::isfinite(c.radiusX) &&
                  std::isfinite(c.radiusY) && std::isfinite(c.angleBegin) &&
                  std::isfinite(c.angleEnd);
  if (!ok) {
    ofLog(OF_LOG_ERROR, "ofPath::%s: a coordinate is NaN or infinite; the command is dropped",
          call);
    return;
  }
  commands_.push_back(c);
  changed();
}

void ofPath::moveTo(float x, float y, float z) { moveTo(ofPoint(x, y, z)); }
void ofPath::moveTo(const ofPoint& p) { push(command(Command::MoveTo, p), "moveTo"); }
void ofPath::lineTo(float x, float y, float z) { lineTo(ofPoint(x, y, z)); }
void ofPath::lineTo(const ofPoint& p) { push(command(Command::LineTo, p), "lineTo"); }
void ofPath::curveTo(float x, float y, float z) { curveTo(ofPoint(x, y, z)); }
void ofPath::curveTo(const ofPoint& p) { push(command(Command::CurveTo, p), "curveTo"); }

void ofPath::bezierTo(float cx1, float cy1, float cx2, float cy2, float x, float y) {
  bezierTo(ofPoint(cx1, cy1), ofPoint(cx2, cy2), ofPoint(x, y));
}
void ofPath::bezierTo(const ofPoint& cp1, const ofPoint& cp2, const ofPoint& to) {
  Command c = command(Command::BezierTo, to);
  c.cp1 = cp1;
  c.cp2 = cp2;
  push(c, "bezierTo");
}
void ofPath::quadBezierTo(float cx, float cy, float x, float y) {
  quadBezierTo(ofPoint(cx, cy), ofPoint(x, y));
}
void ofPath::quadBezierTo(const ofPoint& cp, const ofPoint& to) {
  Command c = command(Command::QuadBezierTo, to);
  c.cp1 = cp;
  push(c, "quadBezierTo");
}
void ofPath::arc(float x, float y, float radiusX, float radiusY, float angleBegin, float angleEnd) {
  arc(ofPoint(x, y), radiusX, radiusY, angleBegin, angleEnd);
}
void ofPath::arc(const ofPoint& centre, float radiusX, float radiusY, float angleBegin,
                 float angleEnd) {
  Command c = command(Command::Arc, centre);
  c.radiusX = radiusX;
  c.radiusY = radiusY;
  c.angleBegin = angleBegin;
  c.angleEnd = angleEnd;
  push(c, "arc");
}
void ofPath::close() { push(command(Command::Close), "close"); }
void ofPath::newSubPath() { push(command(Command::NewSubPath), "newSubPath"); }
void ofPath::clear() {
  commands_.clear();
  changed();
}

// A negative w or h mirrors the rectangle, which reverses its winding.
void ofPath::rectangle(float x, float y, float w, float h) {
  moveTo(x, y);
  lineTo(x + w, y);
  lineTo(x + w, y + h);
  lineTo(x, y + h);
  close();
}
void ofPath::circle(float x, float y, float radius) { ellipse(x, y, radius * 2, radius * 2); }
// newSubPath ends any open line so the arc's first point is not joined to it. Going from 0 to 360
// brings the last point back onto the first, and close lets finish drop that repeat.
void ofPath::ellipse(float x, float y, float width, float height) {
  newSubPath();
  arc(x, y, width / 2, height / 2, 0, 360);
  close();
}
// Example: w 100, h 40, radius 30 gives r 20. Each arc starts with a lineTo, which draws the
// straight side from the previous corner's end.
void ofPath::roundedRectangle(float x, float y, float w, float h, float radius) {
  const float r = std::clamp(radius, 0.0f, std::min(std::fabs(w), std::fabs(h)) / 2);
  newSubPath();
  arc(x + w - r, y + r, r, r, 270, 360);
  arc(x + w - r, y + h - r, r, r, 0, 90);
  arc(x + r, y + h - r, r, r, 90, 180);
  arc(x + r, y + r, r, r, 180, 270);
  close();
}

// Only drawing reads this, so the caches stay valid.
void ofPath::setFilled(bool filled) { filled_ = filled; }
void ofPath::setFillColor(const ofColor& color) {
  fillColor_ = color;
  fillColorSet_ = true;
}
// Until a fill colour is set, this reads the style in force at the time of the call, not when the
// path was built.
ofColor ofPath::getFillColor() const { return fillColorSet_ ? fillColor_ : ofGetStyle().color; }
void ofPath::setStrokeColor(const ofColor& color) {
  strokeColor_ = color;
  strokeColorSet_ = true;
}
ofColor ofPath::getStrokeColor() const {
  return strokeColorSet_ ? strokeColor_ : ofGetStyle().color;
}
// The negated test also turns NaN away, since NaN >= 0 is false.
void ofPath::setStrokeWidth(float width) {
  if (!(width >= 0.0f) || !std::isfinite(width)) {
    ofLog(OF_LOG_ERROR,
          "ofPath::setStrokeWidth: the width must be 0 or more (it was %g); unchanged",
          static_cast<double>(width));
    return;
  }
  strokeWidth_ = width;
}
// Winding changes only how the outline is filled, so the outline stays cached. Setting the same
// mode keeps the cached triangles.
void ofPath::setPolyWindingMode(ofPolyWindingMode mode) {
  if (mode == winding_) return;
  winding_ = mode;
  tessellationValid_ = false;
}
void ofPath::setCurveResolution(int resolution) {
  if (resolution < 2) {
    ofLog(OF_LOG_ERROR,
          "ofPath::setCurveResolution: the resolution must be at least 2 (it was %d); unchanged",
          resolution);
    return;
  }
  // Resolution changes how curves flatten, so an actual change drops both caches.
  if (resolution == curveResolution_) return;
  curveResolution_ = resolution;
  changed();
}

// For an Arc, to is the centre. The axes are directions, so a shift leaves them alone.
void ofPath::translate(const ofPoint& offset) {
  const ofVec3f d(offset);
  for (Command& c : commands_) {
    c.to += d;
    c.cp1 += d;
    c.cp2 += d;
  }
  changed();
}

// Rotates about an axis through the origin. The arc's axes turn with the points, so flatten draws
// a rotated ellipse in 3D.
void ofPath::rotate(float degrees, const ofPoint& axis) {
  for (Command& c : commands_) {
    c.to = c.to.getRotated(degrees, axis);
    c.cp1 = c.cp1.getRotated(degrees, axis);
    c.cp2 = c.cp2.getRotated(degrees, axis);
    for (int k = 0; k < 6; k += 3) {
      const ofVec3f a = ofVec3f(c.axes[k], c.axes[k + 1], c.axes[k + 2]).getRotated(degrees, axis);
      c.axes[k] = a.x;
      c.axes[k + 1] = a.y;
      c.axes[k + 2] = a.z;
    }
  }
  changed();
}

// Only x and y scale; z is kept. The radii stay as given while the axes stretch, so a scaled
// circle flattens as an ellipse.
void ofPath::scale(float x, float y) {
  for (Command& c : commands_) {
    for (ofVec3f* p : {&c.to, &c.cp1, &c.cp2}) {
      p->x *= x;
      p->y *= y;
    }
    for (int k = 0; k < 6; k += 3) {
      c.axes[k] *= x;
      c.axes[k + 1] *= y;
    }
  }
  changed();
}

// Replays every command into outline_. MoveTo and NewSubPath end the current line open, Close ends
// it closed, and the loop's end closes nothing.
void ofPath::flatten() const {
  outline_.clear();
  ofPolyline line;
  auto finish = [&](bool closed) {
    if (line.size() == 0) return;
    // A shape that comes back to its start closes without repeating it.
    if (closed && line.size() > 1 && line[0] == line[line.size() - 1])
      line.getVertices().pop_back();
    line.setClosed(closed);
    outline_.push_back(std::move(line));
    line = ofPolyline();
  };
  const int res = curveResolution_;
  for (const Command& c : commands_) {
    switch (c.type) {
      case Command::MoveTo:
        finish(false);
        line.addVertex(c.to);
        break;
      case Command::LineTo:
        line.lineTo(c.to);
        break;
      case Command::CurveTo:
        line.curveTo(c.to, res);
        break;
      case Command::BezierTo:
        line.bezierTo(c.cp1, c.cp2, c.to, res);
        break;
      case Command::QuadBezierTo:
        line.quadBezierTo(c.cp1, c.to, res);
        break;
      case Command::Arc: {
        double sweep = static_cast<double>(c.angleEnd) - c.angleBegin;
        // Example: 350 to 10 gives -340, plus 360 makes 20. Arcs always run toward rising angles.
        if (sweep < 0) sweep += 360.0 * std::ceil(-sweep / 360.0);
        // More than one turn draws the circle once: 720 becomes 360.
        sweep = std::min(sweep, 360.0);
        // At least the resolution, and as many as keep the sides within a quarter
        // unit of the true curve at the arc's size after the path's own transforms.
        const double reach = std::max(std::hypot(c.axes[0], c.axes[1], c.axes[2]) * c.radiusX,
                                      std::hypot(c.axes[3], c.axes[4], c.axes[5]) * c.radiusY);
        double whole = res;
        // An inscribed polygon with N sides strays R(1 - cos(pi/N)) from a circle of radius R.
        // Solving for N: R 100 gives about 44.4 per circle. At or below 0.25 the acos argument
        // drops to 0 or below, so the resolution alone is used.
        if (std::fabs(reach) > kArcTolerance)
          whole = std::max(whole, PI / std::acos(1.0 - kArcTolerance / std::fabs(reach)));
        whole = std::min(whole, kMaxArcPoints);
        // Example: 44.4 per circle over a 90-degree sweep needs 12 segments (13 points).
        const int n = std::max(1, static_cast<int>(std::ceil(whole * sweep / 360.0)));
        // A zero sweep adds just the point at angleBegin.
        for (int i = 0; i <= (sweep == 0 ? 0 : n); i++) {
          const double a = (c.angleBegin + sweep * i / n) * DEG_TO_RAD;
          // The point in the arc's own frame, mapped into 3D about the centre through the two
          // axes.
          const double u = c.radiusX * std::cos(a), v = c.radiusY * std::sin(a);
          line.lineTo(static_cast<float>(c.to.x + c.axes[0] * u + c.axes[3] * v),
                      static_cast<float>(c.to.y + c.axes[1] * u + c.axes[4] * v),
                      static_cast<float>(c.to.z + c.axes[2] * u + c.axes[5] * v));
        }
        break;
      }
      case Command::Close:
        finish(true);
        break;
      case Command::NewSubPath:
        finish(false);
        break;
    }
  }
  finish(false);
  outlineValid_ = true;
}

const std::vector<ofPolyline>& ofPath::getOutline() const {
  if (!outlineValid_) flatten();
  return outline_;
}

std::size_t ofPath::getNumSubPaths() const { return getOutline().size(); }
bool ofPath::isEmpty() const { return getOutline().empty(); }

// The mesh is marked valid before any work, so a failed or empty fill stays cached as an empty
// mesh until the next change rather than being retried on every call.
void ofPath::tessellate() const {
  tessellation_.clear();
  tessellation_.setMode(OF_PRIMITIVE_TRIANGLES);
  tessellationValid_ = true;
  const std::vector<ofPolyline>& lines = getOutline();
  size_t total = 0;
  for (const ofPolyline& l : lines) total += l.size();
  // Fewer than three points in all can enclose no area.
  if (total < 3) return;
  GLUtesselator* t = tessellator();
  if (t == nullptr) {
    ofLog(OF_LOG_ERROR, "ofPath::getTessellation: the GLU tessellator could not be made");
    return;
  }
  // The tessellator keeps pointers into its input until the polygon ends.
  tessIn.resize(total * 3);
  tessOut.clear();
  tessNew.clear();
  tessError = 0;
  gluTessProperty(t, GLU_TESS_WINDING_RULE, gluWinding(winding_));
  gluTessBeginPolygon(t, nullptr);
  size_t k = 0;
  for (const ofPolyline& l : lines) {
    // Single points are skipped; tessIn was sized for all points, so it has room.
    if (l.size() < 2) continue;
    gluTessBeginContour(t);
    for (const ofVec3f& p : l.getVertices()) {
      tessIn[k * 3] = p.x;
      tessIn[k * 3 + 1] = p.y;
      tessIn[k * 3 + 2] = p.z;
      // The same address serves as location and as data, and tessVertex reads it back.
      gluTessVertex(t, &tessIn[k * 3], &tessIn[k * 3]);
      k++;
    }
    gluTessEndContour(t);
  }
  gluTessEndPolygon(t);
  if (tessError != 0) {
    ofLog(OF_LOG_ERROR, "ofPath::getTessellation: the tessellator failed (%s); no fill",
          reinterpret_cast<const char*>(gluErrorString(tessError)));
    return;
  }
  // Plain triangles with no indices: every three vertices form one triangle.
  tessellation_.reserve(tessOut.size() / 3);
  for (size_t i = 0; i + 2 < tessOut.size(); i += 3)
    tessellation_.addVertex(tessOut[i], tessOut[i + 1], tessOut[i + 2]);
}

const ofMesh& ofPath::getTessellation() const {
  if (!tessellationValid_) tessellate();
  return tessellation_;
}

// Goes through drawPath so a registered DrawSink sees the path, with its offset, along with the
// window.
void ofPath::draw(float x, float y) const { ofPathsDetail::drawPath(*this, x, y); }
