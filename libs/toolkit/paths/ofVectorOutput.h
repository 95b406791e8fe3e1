#pragma once

/// @file
/// Vector recordings of what a sketch draws: PDF (through Cairo) and SVG. Between a begin and
/// its end every 2-D drawing call goes to the file as vectors as well as to the window.
///
/// What reaches the file: lines, rectangles, circles, ellipses, arcs, triangles, curves,
/// Bezier curves, polygons (holes kept, even-odd), polylines and paths, filled or outlined, in
/// the current colour with its alpha (when alpha blending is on, as in the window), the line
/// width, and every transform (ofTranslate, ofRotate, ofScale, the matrix stack), applied to
/// the coordinates written. Bitmap and TrueType text are written as text (the bitmap font as a
/// 13-pixel monospace face, TrueType with its own font: embedded in a PDF, named by its family
/// in an SVG). Pictures (ofImage, ofTexture, ofFbo) are embedded as PNG.
///
/// What does not: meshes, 3-D solids, lines and shapes in depth, anything under a camera or a
/// 3-D rotation, and anything drawn while a shader is bound. Each such kind is skipped with
/// one OF_WARNING line naming it, the first time it is met in a recording. Raw OpenGL calls
/// are never seen.
///
/// Circles and ellipses are written as true curves; a circle drawn with a circle resolution
/// below 12 is written as the polygon the window shows.

#include <string>
#include <vector>

#include "ofPolyline.h"

/// Units of the page size of later recordings (ofSetVectorUnits).
enum ofVectorUnits {
  OF_UNITS_PIXELS,  ///< One window pixel is one PDF point (1/72 in); SVG sizes in pixels.
  OF_UNITS_MM,      ///< Page sizes in millimetres, at the given pixels per millimetre.
};

/// Starts recording into the PDF file @p path, its page the size of the window. With
/// @p multipage each frame drawn until ofEndSaveScreenAsPDF gets a page of its own (a frame
/// ends with the draw event); otherwise every frame draws on the one page. Each page starts
/// with the background colour, as the window's frame does.
/// @return false, after one OF_ERROR line, when the file cannot be created, a PDF recording
/// is already running (it goes on), or there is no window size yet.
bool ofBeginSaveScreenAsPDF(const std::string& path, bool multipage = false);
/// Finishes the PDF file: the last page is the last frame that drew something, with no empty
/// page after it. Without a recording it logs one OF_ERROR line. A recording still running
/// when the program exits is finished then.
void ofEndSaveScreenAsPDF();

/// Starts recording into the SVG file @p path, width and height those of the window (in
/// millimetres under OF_UNITS_MM), coordinates in window pixels (the viewBox). Plotter-grade:
/// one element per shape with its fill and stroke together; a filled shape outlined with the
/// same geometry right after is merged into it, and a shape written before with the same
/// geometry and paint is not written again, so no outline is plotted twice.
/// @return false, after one OF_ERROR line, when the file cannot be created, an SVG recording
/// is already running (it goes on), or there is no window size yet.
bool ofBeginSaveScreenAsSVG(const std::string& path);
/// Finishes and closes the SVG file. Without a recording it logs one OF_ERROR line. A
/// recording still running when the program exits is finished then.
void ofEndSaveScreenAsSVG();

/// Whether a PDF or an SVG recording is running.
bool ofIsSavingVector();

/// Sets the units of the page size of recordings begun later: OF_UNITS_PIXELS (the default)
/// or OF_UNITS_MM with @p pixelsPerMm window pixels to a millimetre. Coordinates stay window
/// pixels either way; only the page's size (and so the printed scale) changes. A
/// @p pixelsPerMm that is not a positive finite number logs one OF_ERROR line and changes
/// nothing.
void ofSetVectorUnits(ofVectorUnits units, float pixelsPerMm = 1.0f);

/// Starts a layer named @p name in the SVG recording: a group that Inkscape and plotter
/// tools read as a layer (inkscape:groupmode="layer"). Layers nest. Outside an SVG recording
/// it does nothing; PDF recordings ignore layers.
void ofBeginVectorLayer(const std::string& name);
/// Ends the innermost layer. Outside an SVG recording, or with no layer open, it does nothing.
void ofEndVectorLayer();

/// Pen-up travel of a set of lines, before and after ofOptimizeForPlotter.
struct ofPlotterTravel {
  float before = 0;  ///< Sum of the gaps from each line's end to the next line's start.
  float after = 0;   ///< The same after joining and ordering.
};

/// Readies @p lines for a pen plotter, in place: open lines whose ends lie within
/// @p joinTolerance of each other are joined into one (the second reversed where that makes
/// them meet), and the lines are ordered nearest neighbour first, from the first line on, each
/// open line drawn in whichever direction starts nearer the pen. Closed lines keep their
/// direction and start. Empty lines are dropped.
/// @return the pen-up travel (the gaps between consecutive lines, in their units) before and
/// after. A @p joinTolerance that is negative or not finite logs one OF_ERROR line and
/// changes nothing.
ofPlotterTravel ofOptimizeForPlotter(std::vector<ofPolyline>& lines, float joinTolerance = 0.1f);
