#pragma once

/// @file
/// SVG files as paths: read once, drawn or taken apart as ofPath values.

#include <memory>
#include <string>
#include <vector>

#include "ofPath.h"

/// An SVG drawing: every path and basic shape (rect with rounded corners, circle, ellipse,
/// line, polyline, polygon) with the transforms of the groups above it applied, its fill
/// and stroke colours, opacity (a group's folded into what it holds), stroke width, joins,
/// caps and fill rule. The whole path-data grammar is read, arcs and quadratic curves as
/// cubics. Coordinates are the document's pixels (96 to the inch), the viewBox fitted into
/// the width and height as SVG says.
///
/// What it does not draw (text, images, gradients and patterns, filters, masks, clip paths,
/// `use`, style sheets, and any other element) is left out with one OF_WARNING line per file
/// naming every kind met. Groups nested deeper than 256 levels are left out the same way.
class ofSvg {
 public:
  ofSvg();                         ///< Nothing loaded: no paths, size 0.
  ~ofSvg();                        ///< Frees the paths.
  ofSvg(const ofSvg&);             ///< Copies the paths.
  ofSvg& operator=(const ofSvg&);  ///< Copies the paths.

  /// Reads the SVG file @p path, replacing what was loaded.
  /// @return false, after one OF_ERROR line naming the file and what is wrong, for a
  /// missing, empty, unreadable or oversized (over 64 MB) file, one that is not XML
  /// (binary, cut short) or whose root is not `<svg>`; what was loaded before is kept then.
  /// Entities declared in a DOCTYPE are never expanded. Needs no GL context.
  bool load(const std::string& path);
  /// Reads an SVG document held in memory (@p size bytes at @p data), as load does; errors
  /// name "memory".
  bool loadFromMemory(const char* data, size_t size);

  /// Draws every path in order, with the style each has in the file, through the current
  /// transforms. The global style is left as it was.
  void draw() const;

  /// Width of the drawing in pixels (the file's width, or its viewBox's; 0 before a load).
  float getWidth() const;
  /// Height of the drawing in pixels.
  float getHeight() const;
  /// Number of paths: one per drawn element.
  int getNumPaths() const;
  /// Path @p i (0 to getNumPaths() - 1) with its group transforms applied and its own fill,
  /// stroke, stroke width and fill rule (SVG's default is non-zero). Out of range it logs
  /// one OF_ERROR line and returns an empty path.
  ofPath getPathAt(int i) const;

 private:
  bool take(const char* data, size_t size, const std::string& name);
  // Joins and caps belong to the style, not to a path: kept beside each path for draw().
  struct Stroke {
    int join, cap;
    float miterLimit;
  };
  std::vector<ofPath> paths_;
  std::vector<Stroke> joins_;
  float width_ = 0, height_ = 0;
};
