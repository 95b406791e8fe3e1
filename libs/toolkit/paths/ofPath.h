#pragma once

/// @file
/// Shapes as values: sub-paths of lines, curves and arcs, filled by a winding rule and
/// stroked, with boolean operations between them.

#include <cstddef>
#include <vector>

#include "ofMesh.h"
#include "ofPolyline.h"
#include "ofTypes.h"
#include "ofVec3f.h"

/// Which areas of overlapping sub-paths a fill covers, by the winding number of each area
/// (how many times the outlines go round it, counter-clockwise in y-up terms counting +1).
enum ofPolyWindingMode {
  OF_POLY_WINDING_ODD,         ///< An odd number of times (even-odd; holes by nesting).
  OF_POLY_WINDING_NONZERO,     ///< Any number but zero (holes only where wound backwards).
  OF_POLY_WINDING_POSITIVE,    ///< A number above zero.
  OF_POLY_WINDING_NEGATIVE,    ///< A number below zero.
  OF_POLY_WINDING_ABS_GEQ_TWO  ///< Two times or more, either way.
};

/// A shape made of sub-paths, each a run of lines, curves and arcs from a moveTo, open or
/// closed. Filled, the sub-paths are tessellated together by the winding rule, so a sub-path
/// inside another cuts a hole under the odd rule (the default). Stroked, each sub-path is
/// outlined the stroke width wide with the style's joins and caps (ofSetLineJoin,
/// ofSetLineCap); a closed sub-path is joined all round.
///
/// The commands are kept, not their points: curves and arcs are cut into lines at the curve
/// resolution when the outline is first needed, and the outline and the fill's triangles are
/// kept until the path changes, so drawing an unchanged path again computes nothing.
///
/// Until a colour is set on the path, it draws in the current colour (ofSetColor). A path
/// is filled and not stroked by default (stroke width 0).
class ofPath {
 public:
  /// An empty path: filled, no stroke, the odd winding rule, curve resolution 20.
  ofPath();

  /// @name Building
  /// Each point is taken as floats or as a point. A NaN or infinite coordinate logs one
  /// OF_ERROR line naming the call and the command is dropped.
  /// @{

  /// Starts a new sub-path at (@p x, @p y, @p z).
  void moveTo(float x, float y, float z = 0.0f);
  /// Starts a new sub-path at @p p.
  void moveTo(const ofPoint& p);
  /// A straight line to (@p x, @p y, @p z). The first command of a sub-path starts it there.
  void lineTo(float x, float y, float z = 0.0f);
  /// A straight line to @p p.
  void lineTo(const ofPoint& p);
  /// A Catmull-Rom point, as ofPolyline::curveTo: consecutive curve points make one spline
  /// through all but the first and the last.
  void curveTo(float x, float y, float z = 0.0f);
  /// curveTo with a point.
  void curveTo(const ofPoint& p);
  /// A cubic Bezier from the current point to (@p x, @p y), pulled towards (@p cx1, @p cy1)
  /// and (@p cx2, @p cy2).
  void bezierTo(float cx1, float cy1, float cx2, float cy2, float x, float y);
  /// A cubic Bezier in depth, or with points.
  void bezierTo(const ofPoint& cp1, const ofPoint& cp2, const ofPoint& to);
  /// A quadratic Bezier from the current point to (@p x, @p y) with control (@p cx, @p cy).
  void quadBezierTo(float cx, float cy, float x, float y);
  /// A quadratic Bezier with points.
  void quadBezierTo(const ofPoint& cp, const ofPoint& to);
  /// An elliptic arc around (@p x, @p y) with radii @p radiusX, @p radiusY from @p angleBegin
  /// to @p angleEnd degrees, clockwise on screen from +x, as ofPolyline::arc. The current
  /// point is joined to the arc's start by a line; on a new sub-path the arc starts it.
  void arc(float x, float y, float radiusX, float radiusY, float angleBegin, float angleEnd);
  /// arc around @p centre.
  void arc(const ofPoint& centre, float radiusX, float radiusY, float angleBegin, float angleEnd);
  /// Closes the current sub-path (its last point joins its first) and starts a new one.
  void close();
  /// Ends the current sub-path open; the next command starts another.
  void newSubPath();
  /// Removes every sub-path; colours, width, rule and resolution stay.
  void clear();
  /// @}

  /// @name Shapes
  /// Each adds one closed sub-path; the last point of the path before is not joined to it.
  /// @{

  /// A rectangle with its top-left corner at (@p x, @p y).
  void rectangle(float x, float y, float w, float h);
  /// A circle around (@p x, @p y).
  void circle(float x, float y, float radius);
  /// An ellipse centred at (@p x, @p y), @p width across and @p height high in all.
  void ellipse(float x, float y, float width, float height);
  /// A rectangle with corners rounded by @p radius (at most half the shorter side).
  void roundedRectangle(float x, float y, float w, float h, float radius);
  /// @}

  /// @name Style
  /// @{

  /// Fill the inside (true, the default) or draw the outline alone.
  void setFilled(bool filled);
  /// Whether the inside is filled.
  bool isFilled() const { return filled_; }
  /// The fill's colour, alpha included; drawn with alpha only under ofEnableAlphaBlending.
  void setFillColor(const ofColor& color);
  /// The fill's colour (the current colour until one is set).
  ofColor getFillColor() const;
  /// The stroke's colour.
  void setStrokeColor(const ofColor& color);
  /// The stroke's colour (the current colour until one is set).
  ofColor getStrokeColor() const;
  /// The stroke's width in the transform's units; 0 (the default) draws no stroke. A path
  /// that is neither filled nor stroked draws its outline one pixel wide. A negative, NaN
  /// or infinite width logs one OF_ERROR line and changes nothing.
  void setStrokeWidth(float width);
  /// The stroke's width.
  float getStrokeWidth() const { return strokeWidth_; }
  /// The winding rule of the fill.
  void setPolyWindingMode(ofPolyWindingMode mode);
  /// The winding rule of the fill.
  ofPolyWindingMode getWindingMode() const { return winding_; }
  /// Line pieces each curve gets, and the fewest points a whole circle's worth of arc gets
  /// (large arcs get more: as many as keep their sides within a quarter unit of the true
  /// curve at the path's own size). At least 2; below logs one OF_ERROR line and changes
  /// nothing.
  void setCurveResolution(int resolution);
  /// The curve resolution.
  int getCurveResolution() const { return curveResolution_; }
  /// @}

  /// @name Transforms
  /// Move every point of the path itself (not the drawing's transform).
  /// @{

  /// Moves every point by @p offset.
  void translate(const ofPoint& offset);
  /// Moves every point by (@p x, @p y).
  void translate(float x, float y) { translate(ofPoint(x, y)); }
  /// Turns every point by @p degrees about @p axis through the origin, clockwise on screen
  /// about the default z axis, as ofRotate.
  void rotate(float degrees, const ofPoint& axis = ofPoint(0.0f, 0.0f, 1.0f));
  /// Scales every point from the origin by @p x across and @p y down.
  void scale(float x, float y);
  /// @}

  /// @name Results
  /// @{

  /// The sub-paths as polylines, curves and arcs cut into lines; computed once per change.
  const std::vector<ofPolyline>& getOutline() const;
  /// The fill as triangles (OF_PRIMITIVE_TRIANGLES) by the winding rule; computed once per
  /// change. Empty for a path without area.
  const ofMesh& getTessellation() const;
  /// The number of sub-paths with at least one point.
  std::size_t getNumSubPaths() const;
  /// Whether the path has no point.
  bool isEmpty() const;
  /// @}

  /// Draws the fill (when filled) in the fill colour, then the stroke (when its width is
  /// above 0) in the stroke colour, moved by (@p x, @p y) and through the current
  /// transforms. The current colour is left as it was.
  void draw(float x = 0.0f, float y = 0.0f) const;

  /// One command of a sub-path, as given (after the path's own transforms).
  struct Command {
    /// What the command draws.
    enum Type { MoveTo, LineTo, CurveTo, BezierTo, QuadBezierTo, Arc, Close, NewSubPath };
    Type type;         ///< The kind.
    ofVec3f to;        ///< End point; the centre of an arc.
    ofVec3f cp1;       ///< First control point (Bezier, quadratic).
    ofVec3f cp2;       ///< Second control point (cubic Bezier).
    float radiusX;     ///< Arc radius across.
    float radiusY;     ///< Arc radius down.
    float angleBegin;  ///< Arc start, degrees.
    float angleEnd;    ///< Arc end, degrees.
    float axes[6];     ///< The arc's x and y axes after the path's transforms (x, y, z each).
  };
  /// Every command in order, for writers of other formats.
  const std::vector<Command>& getCommands() const { return commands_; }

 private:
  void changed();
  void push(const Command& c, const char* call);
  void flatten() const;
  void tessellate() const;

  std::vector<Command> commands_;                    // the path as built
  bool filled_ = true;                               // fill the inside
  bool fillColorSet_ = false;                        // fillColor_ was set
  bool strokeColorSet_ = false;                      // strokeColor_ was set
  ofColor fillColor_;                                // colour of the fill
  ofColor strokeColor_;                              // colour of the stroke
  float strokeWidth_ = 0.0f;                         // 0: no stroke
  ofPolyWindingMode winding_ = OF_POLY_WINDING_ODD;  // fill rule
  int curveResolution_ = 20;                         // pieces a curve, points a whole arc

  mutable std::vector<ofPolyline> outline_;  // cached sub-paths as lines
  mutable bool outlineValid_ = false;        // outline_ is up to date
  mutable ofMesh tessellation_;              // cached fill
  mutable bool tessellationValid_ = false;   // tessellation_ is up to date
};

/// @name Boolean operations
/// Each combines the fills of @p a and @p b (each by its own winding rule) through Clipper
/// and returns the result as one path of closed sub-paths, holes wound the other way and the
/// odd rule set, so it fills as it should under either rule. Curves are cut into lines at
/// each path's curve resolution first. The result takes @p a's colours, stroke width and
/// fill. Empty or degenerate inputs give what the operation gives on no area (often an
/// empty path); nothing is logged for them.
/// @{

/// The area inside @p a or @p b.
ofPath ofPathUnion(const ofPath& a, const ofPath& b);
/// The area inside both.
ofPath ofPathIntersection(const ofPath& a, const ofPath& b);
/// The area inside @p a and not inside @p b.
ofPath ofPathDifference(const ofPath& a, const ofPath& b);
/// The area inside exactly one of them.
ofPath ofPathXor(const ofPath& a, const ofPath& b);
/// @}
