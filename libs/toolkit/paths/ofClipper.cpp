// Offsets and boolean operations through Clipper, which works on integers:
// coordinates are scaled by kScale on the way in and back on the way out.

#include <clipper.hpp>
#include <cmath>
#include <exception>

#include "ofGraphics.h"
#include "ofPath.h"
#include "ofPolyline.h"
#include "ofUtils.h"

namespace {

// A thousandth of a pixel: finer than any drawing needs, and coordinates up
// to about 10^15 pixels still fit Clipper's range.
constexpr double kScale = 1000.0;
constexpr double kMaxCoordinate = 1e15;
// How far a round offset's sides may stray from the true arc, in pixels.
constexpr double kArcTolerance = 0.1;

bool toClipper(const ofPolyline& line, ClipperLib::Path& out) {
  out.clear();
  out.reserve(line.size());
  for (const ofVec3f& p : line.getVertices()) {
    if (!(std::fabs(p.x) <= kMaxCoordinate) || !(std::fabs(p.y) <= kMaxCoordinate)) return false;
    out.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                     static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
  }
  return true;
}

ofPolyline fromClipper(const ClipperLib::Path& path) {
  ofPolyline line;
  for (const ClipperLib::IntPoint& p : path)
    line.addVertex(static_cast<float>(p.X / kScale), static_cast<float>(p.Y / kScale));
  line.close();
  return line;
}

ClipperLib::PolyFillType fillType(ofPolyWindingMode mode) {
  switch (mode) {
    case OF_POLY_WINDING_NONZERO:
      return ClipperLib::pftNonZero;
    case OF_POLY_WINDING_POSITIVE:
      return ClipperLib::pftPositive;
    case OF_POLY_WINDING_NEGATIVE:
      return ClipperLib::pftNegative;
    default:
      return ClipperLib::pftEvenOdd;
  }
}

// A path's fill as Clipper polygons and the rule that reads them. Clipper has
// no "two or more" rule: such a fill goes in as its tessellated triangles,
// whose union is that area.
bool fillOf(const ofPath& path, ClipperLib::Paths& out, ClipperLib::PolyFillType& rule) {
  out.clear();
  ClipperLib::Path p;
  if (path.getWindingMode() == OF_POLY_WINDING_ABS_GEQ_TWO) {
    rule = ClipperLib::pftNonZero;
    const ofMesh& mesh = path.getTessellation();
    for (size_t i = 0; i + 2 < mesh.getNumVertices(); i += 3) {
      ofPolyline tri;
      for (size_t k = 0; k < 3; k++) tri.addVertex(mesh.getVertex(i + k));
      if (tri.getArea() < 0) std::swap(tri[0], tri[2]);
      if (!toClipper(tri, p)) return false;
      out.push_back(p);
    }
    return true;
  }
  rule = fillType(path.getWindingMode());
  for (const ofPolyline& line : path.getOutline()) {
    if (!toClipper(line, p)) return false;
    if (p.size() >= 3) out.push_back(p);
  }
  return true;
}

ofPath boolean(const ofPath& a, const ofPath& b, ClipperLib::ClipType type, const char* call) {
  // a's look, none of its shape; holes come wound the other way, so odd fills right.
  ofPath result = a;
  result.clear();
  result.setPolyWindingMode(OF_POLY_WINDING_ODD);
  ClipperLib::Paths pa, pb, solution;
  ClipperLib::PolyFillType ra, rb;
  if (!fillOf(a, pa, ra) || !fillOf(b, pb, rb)) {
    ofLog(OF_LOG_ERROR, "%s: a coordinate is NaN, infinite or beyond 1e15; an empty path returned",
          call);
    return result;
  }
  try {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(pa, ClipperLib::ptSubject, true);
    clipper.AddPaths(pb, ClipperLib::ptClip, true);
    clipper.Execute(type, solution, ra, rb);
  } catch (const std::exception& e) {
    ofLog(OF_LOG_ERROR, "%s: Clipper failed (%s); an empty path returned", call, e.what());
    return result;
  }
  for (const ClipperLib::Path& p : solution) {
    if (p.size() < 3) continue;
    result.moveTo(static_cast<float>(p[0].X / kScale), static_cast<float>(p[0].Y / kScale));
    for (size_t i = 1; i < p.size(); i++)
      result.lineTo(static_cast<float>(p[i].X / kScale), static_cast<float>(p[i].Y / kScale));
    result.close();
  }
  return result;
}

}  // namespace

std::vector<ofPolyline> ofPolyline::getOffset(float distance, ofLineJoin join) const {
  std::vector<ofPolyline> out;
  if (!std::isfinite(distance)) {
    ofLog(OF_LOG_ERROR, "ofPolyline::getOffset: the distance must be finite; no lines returned");
    return out;
  }
  ClipperLib::Path path;
  if (!toClipper(*this, path)) {
    ofLog(OF_LOG_ERROR,
          "ofPolyline::getOffset: a vertex is NaN, infinite or beyond 1e15; no lines returned");
    return out;
  }
  if (path.empty()) return out;
  const ofStyle& style = ofGetStyle();
  const ClipperLib::JoinType jt = join == OF_LINE_JOIN_ROUND   ? ClipperLib::jtRound
                                  : join == OF_LINE_JOIN_BEVEL ? ClipperLib::jtSquare
                                                               : ClipperLib::jtMiter;
  ClipperLib::EndType et = ClipperLib::etClosedPolygon;
  double delta = distance;
  if (!closed_) {
    et = style.lineCap == OF_LINE_CAP_ROUND    ? ClipperLib::etOpenRound
         : style.lineCap == OF_LINE_CAP_SQUARE ? ClipperLib::etOpenSquare
                                               : ClipperLib::etOpenButt;
    delta = std::fabs(delta);
  }
  ClipperLib::Paths solution;
  try {
    ClipperLib::ClipperOffset offset(style.miterLimit, kArcTolerance * kScale);
    offset.AddPath(path, jt, et);
    offset.Execute(solution, delta * kScale);
  } catch (const std::exception& e) {
    ofLog(OF_LOG_ERROR, "ofPolyline::getOffset: Clipper failed (%s); no lines returned", e.what());
    return out;
  }
  for (const ClipperLib::Path& p : solution)
    if (p.size() >= 2) out.push_back(fromClipper(p));
  return out;
}

ofPath ofPathUnion(const ofPath& a, const ofPath& b) {
  return boolean(a, b, ClipperLib::ctUnion, "ofPathUnion");
}
ofPath ofPathIntersection(const ofPath& a, const ofPath& b) {
  return boolean(a, b, ClipperLib::ctIntersection, "ofPathIntersection");
}
ofPath ofPathDifference(const ofPath& a, const ofPath& b) {
  return boolean(a, b, ClipperLib::ctDifference, "ofPathDifference");
}
ofPath ofPathXor(const ofPath& a, const ofPath& b) {
  return boolean(a, b, ClipperLib::ctXor, "ofPathXor");
}
