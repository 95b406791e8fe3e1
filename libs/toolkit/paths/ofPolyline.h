#pragma once

/// @file
/// Lines as values: a list of vertices, open or closed, to build, measure, resample, smooth,
/// simplify, offset and draw. Coordinates are window pixels with y down unless a transform
/// says otherwise; angles are degrees.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "ofConstants.h"
#include "ofTypes.h"
#include "ofVec3f.h"

/// A line through vertices in 2-D or 3-D, open or closed.
///
/// The measures and queries work in the plane (x, y) where the issue says 2-D (area,
/// centroid, inside, normals, offsets) and with z everywhere else (perimeter, lengths,
/// points along the line, closest point, resampling, smoothing, simplifying). A line with a
/// NaN or infinite vertex is still kept as given; the queries skip nothing and their results
/// follow IEEE arithmetic, so check the input where it comes from outside.
class ofPolyline {
 public:
  /// An empty, open line.
  ofPolyline() = default;
  /// An open line through @p vertices.
  explicit ofPolyline(const std::vector<ofVec3f>& vertices);

  /// @name Building
  /// Each call that takes a point takes it as floats or as a point.
  /// @{

  /// Appends (@p x, @p y, @p z). Ends a run of curveTo points.
  void addVertex(float x, float y, float z = 0.0f);
  /// Appends @p p. Ends a run of curveTo points.
  void addVertex(const ofPoint& p);
  /// Appends every point of @p vertices.
  void addVertices(const std::vector<ofVec3f>& vertices);
  /// Appends the @p count points at @p vertices.
  void addVertices(const ofVec3f* vertices, std::size_t count);
  /// Appends (@p x, @p y, @p z); the same as addVertex.
  void lineTo(float x, float y, float z = 0.0f);
  /// Appends @p p; the same as addVertex.
  void lineTo(const ofPoint& p);
  /// Adds @p p to a run of Catmull-Rom points, as ofCurveVertex does: consecutive curveTo
  /// points make one spline through all of them but the first and the last, which only steer
  /// it. The third point of a run adds the second; each later one adds the piece from the
  /// last-but-two to the last-but-one point in @p curveResolution steps. Any other building
  /// call ends the run.
  ///
  /// A template only so that `curveTo(0, 0)` means the floats, not a point made of 0.
  template <class Point, class = std::enable_if_t<std::is_base_of_v<ofPoint, Point>>>
  void curveTo(const Point& p, int curveResolution = 16) {
    addCurvePoint(p, curveResolution);
  }
  /// curveTo with the point (@p x, @p y, @p z).
  void curveTo(float x, float y, float z = 0.0f, int curveResolution = 16);
  /// A cubic Bezier piece from the last vertex to @p to, pulled towards @p cp1 and @p cp2,
  /// in @p curveResolution steps. An empty line gets @p to alone: there is nothing to curve
  /// from.
  void bezierTo(const ofPoint& cp1, const ofPoint& cp2, const ofPoint& to,
                int curveResolution = 20);
  /// bezierTo in the plane: controls (@p cx1, @p cy1) and (@p cx2, @p cy2), end (@p x, @p y).
  void bezierTo(float cx1, float cy1, float cx2, float cy2, float x, float y,
                int curveResolution = 20);
  /// bezierTo in depth, every point with its z.
  void bezierTo(float cx1, float cy1, float cz1, float cx2, float cy2, float cz2, float x, float y,
                float z, int curveResolution = 20);
  /// A quadratic Bezier piece from the last vertex to @p to with the control @p cp, in
  /// @p curveResolution steps. An empty line starts at @p to alone.
  void quadBezierTo(const ofPoint& cp, const ofPoint& to, int curveResolution = 20);
  /// quadBezierTo with the control (@p cx, @p cy) and end (@p x, @p y).
  void quadBezierTo(float cx, float cy, float x, float y, int curveResolution = 20);
  /// quadBezierTo in depth.
  void quadBezierTo(float cx, float cy, float cz, float x, float y, float z,
                    int curveResolution = 20);
  /// Appends the points of an elliptic arc around @p centre with radii @p radiusX and
  /// @p radiusY, from @p angleBegin to @p angleEnd degrees, clockwise on screen from +x (90 is
  /// straight down), as ofArc. An end below the begin has 360 added until it is not; equal
  /// angles add the one point. @p circleResolution is the points a whole turn would have.
  /// The arc is not joined to the centre: a line before it runs straight to its first point.
  /// A template only so that six whole numbers mean the floats' form.
  template <class Point, class = std::enable_if_t<std::is_base_of_v<ofPoint, Point>>>
  void arc(const Point& centre, float radiusX, float radiusY, float angleBegin, float angleEnd,
           int circleResolution = 20) {
    addArc(centre, radiusX, radiusY, angleBegin, angleEnd, circleResolution);
  }
  /// arc around (@p x, @p y).
  void arc(float x, float y, float radiusX, float radiusY, float angleBegin, float angleEnd,
           int circleResolution = 20);
  /// Closes the line: the last vertex joins the first.
  void close() { setClosed(true); }
  /// Closes or opens the line.
  void setClosed(bool closed);
  /// Whether the last vertex joins the first.
  bool isClosed() const { return closed_; }
  /// Removes every vertex; the line stays closed or open as it was.
  void clear();
  /// @}

  /// @name Vertices
  /// @{

  /// The number of vertices.
  std::size_t size() const { return points_.size(); }
  /// Vertex @p i (no bounds check, as std::vector).
  const ofVec3f& operator[](std::size_t i) const { return points_[i]; }
  /// Vertex @p i, to change in place (no bounds check).
  ofVec3f& operator[](std::size_t i);
  /// Every vertex, in order.
  const std::vector<ofVec3f>& getVertices() const { return points_; }
  /// Every vertex, to change in place.
  std::vector<ofVec3f>& getVertices();
  /// @}

  /// @name Measures
  /// @{

  /// The length along the line, the closing side included when closed.
  float getPerimeter() const;
  /// The signed area in the plane, as if closed (shoelace). Positive when the vertices run
  /// counter-clockwise in y-up terms, which in window pixels (y down) is clockwise on screen.
  float getArea() const;
  /// The area centroid of the line taken as closed (its vertices' mean when it has no area).
  ofVec3f getCentroid2D() const;
  /// The smallest rectangle around the vertices in the plane (zero size when empty).
  ofRectangle getBoundingBox() const;
  /// Whether (@p x, @p y) is inside the line taken as closed, by the even-odd rule.
  bool inside(float x, float y) const;
  /// Whether @p p is inside, as inside(x, y).
  bool inside(const ofPoint& p) const { return inside(p.x, p.y); }
  /// Whether (@p x, @p y) is inside the polygon @p polygon, by the even-odd rule.
  static bool inside(float x, float y, const std::vector<ofVec3f>& polygon);
  /// @}

  /// @name Along the line
  /// Positions along the line are lengths from the first vertex (the closing side counts on
  /// a closed line). An empty line gives the origin, and a length of 0 everywhere.
  /// @{

  /// The point at fraction @p t of the perimeter, clamped to 0-1: 0 is the first vertex, 1 the
  /// last (the first again when closed).
  ofVec3f getPointAtPercent(float t) const;
  /// The point @p length along the line, clamped to the line.
  ofVec3f getPointAtLength(float length) const;
  /// The length from the first vertex to vertex @p index (clamped to the vertices).
  float getLengthAtIndex(int index) const;
  /// The unit tangent at vertex @p index: the mean direction of the sides meeting there (the
  /// one side at an open line's ends). A vertex on no side of any length gives zero.
  ofVec3f getTangentAtIndex(int index) const;
  /// The unit normal at vertex @p index in the plane: the tangent (tx, ty) turned a quarter
  /// about z, (-ty, tx). In window pixels (y down) that is to the right of the direction of
  /// travel: a line running right has normals pointing down. Zero where the tangent is.
  ofVec3f getNormalAtIndex(int index) const;
  /// The nearest point on the line to @p target. When @p index is given it receives the index
  /// of the vertex that starts the nearest side. An empty line gives @p target back and
  /// leaves @p index as it was.
  ofVec3f getClosestPoint(const ofPoint& target, unsigned* index = nullptr) const;
  /// @}

  /// @name New lines
  /// @{

  /// A copy smoothed by a moving weighted mean over @p smoothingSize vertices each side.
  /// @p smoothingShape (0-1) shapes the weights: 0 a triangle, 1 a box. An open line keeps
  /// its ends; a closed one wraps round. A size below 1 gives an unchanged copy.
  ofPolyline getSmoothed(int smoothingSize, float smoothingShape = 0.0f) const;
  /// A copy with vertices @p spacing apart along the line, keeping the first and the last
  /// vertex (the last side may be shorter). A spacing that is not above 0 or not finite logs
  /// one OF_ERROR line and gives an empty line.
  ofPolyline getResampledBySpacing(float spacing) const;
  /// A copy with @p count vertices spaced evenly along the line, first and last kept (a
  /// closed line gets @p count vertices round and stays closed). A count below 2 logs one
  /// OF_ERROR line and gives an empty line.
  ofPolyline getResampledByCount(int count) const;
  /// Drops the vertices that lie within @p tolerance of the simplified line
  /// (Ramer-Douglas-Peucker), in place. The ends stay; a negative tolerance logs one
  /// OF_ERROR line and changes nothing.
  void simplify(float tolerance = 0.3f);
  /// The line offset by @p distance in the plane, through Clipper, as closed lines.
  /// A closed line grows for positive distances and shrinks for negative ones, whichever
  /// way it runs; an open line is thickened to the outline @p distance from it, its ends
  /// shaped by the style's cap (ofSetLineCap). @p join shapes the corners: a miter longer
  /// than the miter limit (ofSetMiterLimit, at least 2 here) and a bevel are both cut
  /// square across the corner at @p distance from it. An offset can split a line in pieces,
  /// or leave none. A NaN or infinite distance or vertex, or a coordinate beyond 1e15, logs
  /// one OF_ERROR line and gives none.
  std::vector<ofPolyline> getOffset(float distance, ofLineJoin join = OF_LINE_JOIN_MITER) const;
  /// @}

  /// Draws the line in the current colour through the current transforms. With a line width
  /// (ofSetLineWidth) above 1 it is stroked as triangles that width wide in the transform's
  /// units, with the joins and caps of ofSetLineJoin and ofSetLineCap, each pixel covered
  /// once (through the depth buffer; with ofEnableDepthTest on, depth-tested instead), and
  /// vertices that would move it by under a tenth of a pixel left out; otherwise as a GL
  /// line strip or loop. Thick strokes lie in the plane (x, y), each vertex keeping its z.
  /// One vertex draws a dot with a round or square cap and nothing with a butt cap; none
  /// draws nothing.
  void draw() const;

 private:
  void addCurvePoint(const ofPoint& p, int curveResolution);
  void addArc(const ofPoint& centre, float radiusX, float radiusY, float angleBegin, float angleEnd,
              int circleResolution);

  std::vector<ofVec3f> points_;    // the vertices
  std::vector<ofVec3f> curveRun_;  // curveTo points since the last other call
  bool closed_ = false;            // the last vertex joins the first
};
