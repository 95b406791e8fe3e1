// Shapes beyond the primitives: triangle, ellipse, arc, curves, and polygons
// built vertex by vertex and filled through the GLU tessellator.

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <vector>

#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofUtils.h"
#include "ofUtilsDetail.h"

namespace {

// How far a side of a round shape may stray from the true curve, in pixels:
// below what the eye sees on an edge, even of a 300-pixel pie slice.
constexpr double kRoundTolerance = 0.25;
constexpr int kMaxRoundSides = 1024;                   // sides of a whole ellipse at most
constexpr int kMinCurveSteps = 8;                      // line pieces of a curve at least
constexpr int kMaxCurveSteps = 512;                    // and at most
constexpr double kCurveStepLength = 4.0;               // pixels of control polygon a piece
constexpr size_t kMaxShapeVertices = size_t{1} << 20;  // as documented in ofGraphics.h

// Module state of the shapes, one instance per process.
float triPts[6];                           // the triangle being drawn
float roundPts[(kMaxRoundSides + 2) * 2];  // the ellipse or arc being drawn
float curvePts[(kMaxCurveSteps + 1) * 2];  // the curve being drawn

struct Contour {
  size_t first;  // first vertex in shapePts
  size_t count;  // vertices
  bool closed;   // drawn as a loop when outlined
};
bool shapeOpen = false;         // between ofBeginShape and ofEndShape
bool shapeTooBig = false;       // the vertex cap was passed: the shape is not drawn
std::vector<float> shapePts;    // x, y of every finished vertex of the shape
std::vector<float> shapeZ;      // z of every finished vertex, beside shapePts
bool shapeHasDepth = false;     // some vertex has a z other than 0
std::vector<float> outline3;    // x, y, z of a contour outlined in depth
std::vector<Contour> contours;  // the finished contours
size_t contourFirst = 0;        // first vertex of the contour being built
std::vector<float> curveRun;    // curve vertices not yet turned into points

// The tessellator's input, output and the vertices it makes at crossings.
GLUtesselator* tess = nullptr;                // made at the first filled polygon
std::vector<GLdouble> tessIn;                 // x, y, z of every vertex
std::deque<std::array<GLdouble, 3>> tessNew;  // crossings (a deque keeps their addresses)
std::vector<float> tessOut;                   // x, y, z of the triangles
GLenum tessError = 0;                         // the first error of this polygon

void drawPoints(const float* points, GLenum mode, int count, int size = 2) {
  ofGraphicsDetail::endTextureBatch();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(size, GL_FLOAT, 0, points);
  glDrawArrays(mode, 0, count);
}

// Lines are smoothed as the primitives smooth them; fills never are.
void drawSmoothable(const float* points, GLenum mode, int count) {
  const bool smooth = ofGetStyle().smoothing;
  if (smooth) ofGraphicsDetail::beginSmoothing();
  drawPoints(points, mode, count);
  if (smooth) ofGraphicsDetail::finishSmoothing();
}

// Window pixels per unit of the current transform, along its longer axis in
// the plane: the screen set-up alone gives 1, ofScale(4, 4) gives 4. Shapes
// drawn scaled up take the sides their size on screen needs.
double pixelScale() {
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const double scale = std::max(std::hypot(m[0], m[1], m[2]), std::hypot(m[4], m[5], m[6]));
  return std::isfinite(scale) ? scale : 1.0;
}

// Sides for a whole ellipse of these half-axes on screen: each side's middle
// at most kRoundTolerance inside the curve, and no fewer than the circle
// resolution.
int roundSides(double rx, double ry) {
  const double r = std::max(std::fabs(rx), std::fabs(ry)) * pixelScale();
  double sides = ofGetStyle().circleResolution;
  if (r > kRoundTolerance) sides = std::max(sides, PI / std::acos(1.0 - kRoundTolerance / r));
  return static_cast<int>(std::min<double>(std::ceil(sides), kMaxRoundSides));
}

// Line pieces for a curve whose control polygon is this long, in units of a
// transform of this many pixels a unit.
int curveSteps(double length, double scale) {
  const double steps = std::ceil(length * scale / kCurveStepLength);
  return static_cast<int>(std::clamp<double>(steps, kMinCurveSteps, kMaxCurveSteps));
}

double dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The uniform Catmull-Rom segment from p1 to p2 at t.
double catmullRom(double p0, double p1, double p2, double p3, double t) {
  return 0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t +
                (3.0 * (p1 - p2) + p3 - p0) * t * t * t);
}

double bezier(double p0, double c0, double c1, double p1, double t) {
  const double u = 1.0 - t;
  return u * u * u * p0 + 3.0 * u * u * t * c0 + 3.0 * u * t * t * c1 + t * t * t * p1;
}

// Points of the Catmull-Rom piece from (x1, y1) to (x2, y2), after its start.
template <typename Emit>
void curvePiece(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                double y3, double scale, Emit emit) {
  const int steps =
      curveSteps(dist(x0, y0, x1, y1) + dist(x1, y1, x2, y2) + dist(x2, y2, x3, y3), scale);
  for (int i = 1; i <= steps; i++) {
    const double t = static_cast<double>(i) / steps;
    emit(catmullRom(x0, x1, x2, x3, t), catmullRom(y0, y1, y2, y3, t));
  }
}

// Points of the cubic from (x0, y0) to (x1, y1), after its start.
template <typename Emit>
void bezierPiece(double x0, double y0, double cx0, double cy0, double cx1, double cy1, double x1,
                 double y1, double scale, Emit emit) {
  const int steps =
      curveSteps(dist(x0, y0, cx0, cy0) + dist(cx0, cy0, cx1, cy1) + dist(cx1, cy1, x1, y1), scale);
  for (int i = 1; i <= steps; i++) {
    const double t = static_cast<double>(i) / steps;
    emit(bezier(x0, cx0, cx1, x1, t), bezier(y0, cy0, cy1, y1, t));
  }
}

// ---- polygon building ----

size_t shapeVertices() { return shapePts.size() / 2 + curveRun.size() / 2; }

// False once the shape has passed the cap; the first time says so.
bool roomForVertex() {
  if (shapeTooBig) return false;
  if (shapeVertices() < kMaxShapeVertices) return true;
  shapeTooBig = true;
  ofLog(OF_LOG_ERROR,
        "ofEndShape will not draw this shape: it has more than %zu vertices; split it into "
        "several shapes",
        kMaxShapeVertices);
  return false;
}

void addPoint3(double x, double y, double z) {
  if (!roomForVertex()) return;
  shapePts.push_back(static_cast<float>(x));
  shapePts.push_back(static_cast<float>(y));
  shapeZ.push_back(static_cast<float>(z));
  if (z != 0.0) shapeHasDepth = true;
}

void addPoint(double x, double y) { addPoint3(x, y, 0.0); }

size_t contourVertices() { return shapePts.size() / 2 - contourFirst; }

// A run of curve vertices becomes the spline through all but its first and last.
void flushCurveRun() {
  // The two buffers trade places, so neither is allocated again.
  static std::vector<float> run;
  run.swap(curveRun);
  curveRun.clear();
  const size_t k = run.size() / 2;
  if (k < 3) return;
  addPoint(run[2], run[3]);
  const double scale = pixelScale();
  for (size_t i = 1; i + 2 < k; i++) {
    const float* p = &run[(i - 1) * 2];
    curvePiece(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], scale, addPoint);
  }
}

void endContour(bool close) {
  flushCurveRun();
  if (contourVertices() > 0) contours.push_back({contourFirst, contourVertices(), close});
  contourFirst = shapePts.size() / 2;
}

void resetShape() {
  shapeOpen = false;
  shapeTooBig = false;
  shapePts.clear();
  shapeZ.clear();
  shapeHasDepth = false;
  contours.clear();
  curveRun.clear();
  contourFirst = 0;
}

// Checks shared by the vertex calls: inside a shape, finite coordinates.
bool vertexAccepted(const char* call, std::initializer_list<float> coords) {
  if (!shapeOpen) {
    ofLog(OF_LOG_ERROR, "%s: no shape is open; call ofBeginShape first", call);
    return false;
  }
  if (!ofUtilsDetail::allFinite(coords)) {
    ofLog(OF_LOG_ERROR, "%s: coordinates must be finite numbers; the vertex is left out", call);
    return false;
  }
  return true;
}

// ---- tessellation ----

void tessVertex(void* data) {
  const GLdouble* v = static_cast<const GLdouble*>(data);
  tessOut.push_back(static_cast<float>(v[0]));
  tessOut.push_back(static_cast<float>(v[1]));
  tessOut.push_back(static_cast<float>(v[2]));
}

// With an edge-flag callback the tessellator hands out separate triangles
// only, which one glDrawArrays draws.
void tessEdgeFlag(GLboolean) {}

void tessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out) {
  tessNew.push_back({coords[0], coords[1], coords[2]});
  *out = tessNew.back().data();
}

void tessErrorCallback(GLenum error) {
  if (tessError == 0) tessError = error;
}

GLUtesselator* tessellator() {
  if (tess != nullptr) return tess;
  tess = gluNewTess();
  if (tess == nullptr) return nullptr;
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  // Everything lies in z = 0; a fixed normal spares the tessellator guessing
  // one from points that may all be in a line.
  gluTessNormal(tess, 0.0, 0.0, 1.0);
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(tessVertex));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(tessEdgeFlag));
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(tessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(tessErrorCallback));
  return tess;
}

void fillShape() {
  GLUtesselator* t = tessellator();
  if (t == nullptr) {
    ofLog(OF_LOG_ERROR, "ofEndShape: the GLU tessellator could not be created; nothing drawn");
    return;
  }
  const size_t n = shapePts.size() / 2;
  // The tessellator keeps pointers into its input until the polygon ends.
  tessIn.resize(n * 3);
  for (size_t i = 0; i < n; i++) {
    tessIn[i * 3] = shapePts[i * 2];
    tessIn[i * 3 + 1] = shapePts[i * 2 + 1];
    tessIn[i * 3 + 2] = shapeZ[i];
  }
  tessOut.clear();
  tessNew.clear();
  tessError = 0;
  // A shape in depth may face any way: the tessellator finds its plane.
  if (shapeHasDepth) gluTessNormal(t, 0.0, 0.0, 0.0);
  gluTessBeginPolygon(t, nullptr);
  for (const Contour& c : contours) {
    gluTessBeginContour(t);
    for (size_t i = c.first; i < c.first + c.count; i++)
      gluTessVertex(t, &tessIn[i * 3], &tessIn[i * 3]);
    gluTessEndContour(t);
  }
  gluTessEndPolygon(t);
  if (shapeHasDepth) gluTessNormal(t, 0.0, 0.0, 1.0);
  if (tessError != 0) {
    ofLog(OF_LOG_ERROR, "ofEndShape: the tessellator failed (%s); nothing drawn",
          reinterpret_cast<const char*>(gluErrorString(tessError)));
    return;
  }
  if (!tessOut.empty())
    drawPoints(tessOut.data(), GL_TRIANGLES, static_cast<int>(tessOut.size() / 3), 3);
}

void outlineShape() {
  const bool smooth = ofGetStyle().smoothing;
  if (smooth) ofGraphicsDetail::beginSmoothing();
  for (const Contour& c : contours) {
    const GLenum mode = c.closed ? GL_LINE_LOOP : GL_LINE_STRIP;
    if (!shapeHasDepth) {
      drawPoints(&shapePts[c.first * 2], mode, static_cast<int>(c.count));
      continue;
    }
    outline3.clear();
    for (size_t i = c.first; i < c.first + c.count; i++)
      outline3.insert(outline3.end(), {shapePts[i * 2], shapePts[i * 2 + 1], shapeZ[i]});
    drawPoints(outline3.data(), mode, static_cast<int>(c.count), 3);
  }
  if (smooth) ofGraphicsDetail::finishSmoothing();
}

}  // namespace

// ---- shapes ---------------------------------------------------------------

void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  if (!ofUtilsDetail::allFinite({x1, y1, x2, y2, x3, y3})) {
    ofLog(OF_LOG_ERROR, "ofTriangle: coordinates must be finite numbers; nothing drawn");
    return;
  }
  const float pts[6] = {x1, y1, x2, y2, x3, y3};
  std::copy(pts, pts + 6, triPts);
  if (ofGetStyle().bFill)
    drawPoints(triPts, GL_TRIANGLES, 3);
  else
    drawSmoothable(triPts, GL_LINE_LOOP, 3);
}

void ofEllipse(float x, float y, float width, float height) {
  if (!ofUtilsDetail::allFinite({x, y, width, height})) {
    ofLog(OF_LOG_ERROR, "ofEllipse: position and size must be finite numbers; nothing drawn");
    return;
  }
  const double rx = width / 2.0, ry = height / 2.0;
  const int sides = roundSides(rx, ry);
  for (int i = 0; i < sides; i++) {
    const double a = 2.0 * PI * i / sides;
    roundPts[i * 2] = static_cast<float>(x + rx * std::cos(a));
    roundPts[i * 2 + 1] = static_cast<float>(y + ry * std::sin(a));
  }
  if (ofGetStyle().bFill)
    drawPoints(roundPts, GL_TRIANGLE_FAN, sides);
  else
    drawSmoothable(roundPts, GL_LINE_LOOP, sides);
}

void ofArc(float x, float y, float width, float height, float startDegrees, float endDegrees) {
  if (!ofUtilsDetail::allFinite({x, y, width, height, startDegrees, endDegrees})) {
    ofLog(OF_LOG_ERROR, "ofArc: position, size and angles must be finite numbers; nothing drawn");
    return;
  }
  double sweep = static_cast<double>(endDegrees) - startDegrees;
  if (sweep < 0.0) {
    sweep = std::fmod(sweep, 360.0);
    if (sweep < 0.0) sweep += 360.0;
  }
  sweep = std::min(sweep, 360.0);
  if (sweep == 0.0) return;

  const double rx = width / 2.0, ry = height / 2.0;
  const int pieces = std::max(1, static_cast<int>(std::ceil(roundSides(rx, ry) * sweep / 360.0)));
  const bool filled = ofGetStyle().bFill;
  // Filled, the fan starts at the centre.
  int n = 0;
  if (filled) {
    roundPts[0] = x;
    roundPts[1] = y;
    n = 1;
  }
  const double start = startDegrees * PI / 180.0, step = sweep * PI / 180.0 / pieces;
  for (int i = 0; i <= pieces; i++, n++) {
    const double a = start + step * i;
    roundPts[n * 2] = static_cast<float>(x + rx * std::cos(a));
    roundPts[n * 2 + 1] = static_cast<float>(y + ry * std::sin(a));
  }
  if (filled)
    drawPoints(roundPts, GL_TRIANGLE_FAN, n);
  else
    drawSmoothable(roundPts, GL_LINE_STRIP, n);
}

// Appends one point of a curve to the curve being drawn.
static void addCurvePoint(int& n, double x, double y) {
  curvePts[n * 2] = static_cast<float>(x);
  curvePts[n * 2 + 1] = static_cast<float>(y);
  n++;
}

void ofCurve(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  if (!ofUtilsDetail::allFinite({x0, y0, x1, y1, x2, y2, x3, y3})) {
    ofLog(OF_LOG_ERROR, "ofCurve: coordinates must be finite numbers; nothing drawn");
    return;
  }
  curvePts[0] = x1;
  curvePts[1] = y1;
  int n = 1;
  curvePiece(x0, y0, x1, y1, x2, y2, x3, y3, pixelScale(),
             [&n](double x, double y) { addCurvePoint(n, x, y); });
  drawSmoothable(curvePts, GL_LINE_STRIP, n);
}

void ofBezier(float x0, float y0, float cx0, float cy0, float cx1, float cy1, float x1, float y1) {
  if (!ofUtilsDetail::allFinite({x0, y0, cx0, cy0, cx1, cy1, x1, y1})) {
    ofLog(OF_LOG_ERROR, "ofBezier: coordinates must be finite numbers; nothing drawn");
    return;
  }
  curvePts[0] = x0;
  curvePts[1] = y0;
  int n = 1;
  bezierPiece(x0, y0, cx0, cy0, cx1, cy1, x1, y1, pixelScale(),
              [&n](double x, double y) { addCurvePoint(n, x, y); });
  drawSmoothable(curvePts, GL_LINE_STRIP, n);
}

// ---- polygons -------------------------------------------------------------

void ofBeginShape() {
  if (shapeOpen)
    ofLog(OF_LOG_ERROR,
          "ofBeginShape: a shape is already open; it is dropped. End each shape with "
          "ofEndShape before the next ofBeginShape");
  resetShape();
  shapeOpen = true;
}

void ofVertex(float x, float y) {
  if (!vertexAccepted("ofVertex", {x, y})) return;
  flushCurveRun();
  addPoint(x, y);
}

void ofVertex(float x, float y, float z) {
  if (!vertexAccepted("ofVertex", {x, y, z})) return;
  flushCurveRun();
  addPoint3(x, y, z);
}

void ofCurveVertex(float x, float y) {
  if (!vertexAccepted("ofCurveVertex", {x, y})) return;
  if (!roomForVertex()) return;
  curveRun.push_back(x);
  curveRun.push_back(y);
}

void ofBezierVertex(float cx0, float cy0, float cx1, float cy1, float x, float y) {
  if (!vertexAccepted("ofBezierVertex", {cx0, cy0, cx1, cy1, x, y})) return;
  flushCurveRun();
  if (contourVertices() == 0) {
    ofLog(OF_LOG_ERROR,
          "ofBezierVertex: the contour has no vertex to start the curve from; only its end "
          "point is added. Begin the contour with ofVertex");
    addPoint(x, y);
    return;
  }
  const float x0 = shapePts[shapePts.size() - 2], y0 = shapePts[shapePts.size() - 1];
  bezierPiece(x0, y0, cx0, cy0, cx1, cy1, x, y, pixelScale(), addPoint);
}

void ofNextContour(bool close) {
  if (!shapeOpen) {
    ofLog(OF_LOG_ERROR, "ofNextContour: no shape is open; call ofBeginShape first");
    return;
  }
  endContour(close);
}

void ofEndShape(bool close) {
  if (!shapeOpen) {
    ofLog(OF_LOG_ERROR, "ofEndShape: no shape is open; call ofBeginShape first");
    return;
  }
  endContour(close);
  if (!shapeTooBig) {
    if (contours.empty())
      ofLog(OF_LOG_ERROR,
            "ofEndShape: the shape has no vertices; add them with ofVertex "
            "between ofBeginShape and ofEndShape");
    else if (ofGetStyle().bFill)
      fillShape();
    else
      outlineShape();
  }
  resetShape();
}
