#pragma once

/// @file
/// Immediate-mode drawing. Each setter changes OpenGL or module state at once, mirrors the
/// value in the current style (ofGetStyle), and later primitives use it. Coordinates are
/// window pixels: x to the right, y downwards, (0, 0) the top-left corner.

#include <string>

#include "ofConstants.h"
#include "ofTypes.h"

/// @name Canvas
/// @{

/// The drawing start-up defaults: vertex arrays on, smoothing and blending off, background
/// grey 200, colour opaque white. The window calls it when it opens.
void ofSetupGraphicDefaults();
/// Sets the pixel projection for the size of what is drawn into (ofGetRenderTarget: the
/// window, or a canvas begun): origin top-left, y down, one unit a pixel at z = 0. The window calls
/// it every frame unless ofDisableSetupScreen was called. A window without area keeps the last
/// projection.
void ofSetupScreen();
/// The same pixel projection for a drawing area of @p w x @p h pixels (an ofFbo's, say);
/// nothing without area.
void ofSetupScreen(int w, int h);
/// Sets the background colour (0-255 each, opaque). With automatic clearing the window uses
/// it from the next frame on; without, the canvas is cleared to it at once.
void ofBackground(int r, int g, int b);
/// Sets the background colour from @p color, as ofBackground(r, g, b); its alpha is not used,
/// the background is opaque. `ofBackground(255)` does not compile: a grey is
/// `ofBackground(ofColor(255))`.
void ofBackground(const ofColor& color);
/// Clears the colour and depth buffers at once to (@p r, @p g, @p b, @p a), 0-255 each
/// (clamped), whatever automatic clearing is set to; inside an off-screen canvas it clears the
/// canvas. The background colour is not changed. Needs the GL context (setup, update, draw).
void ofClear(float r, float g, float b, float a = 255.0f);
/// Clears the colour and depth buffers to @p color, alpha included (ofClear(r, g, b, a)).
void ofClear(const ofColor& color);
/// Turns automatic clearing before each frame on (the default) or off. Off keeps earlier
/// frames' drawing only in full screen and game mode, and only from the fourth frame on:
/// a window is cleared every frame whatever is set here.
void ofSetBackgroundAuto(bool bAuto);
/// Whether automatic clearing is on (ofSetBackgroundAuto).
bool ofbClearBg();
/// The background colour as four floats, red, green, blue, alpha on 0-1, for the clear.
float* ofBgColorPtr();

/// Writes the drawing area (ofGetWidth x ofGetHeight pixels; a canvas's own between its
/// begin() and end()) to the PNG file @p path, as 8-bit RGB, top row first as on screen; an
/// existing file is replaced.
///
/// It reads the buffer being drawn into, so call it at the end of draw (or from a listener of
/// ofEvents.draw): the file then holds what this frame will show.
///
/// @return true once the file is written. False, after one OF_ERROR log line, when the file
/// cannot be written (a file it created is removed again), when the drawing area is empty,
/// or before ofSetupOpenGL. A relative path is taken from the data folder (ofToDataPath).
bool ofSaveScreen(const std::string& path);
/// @}

/// @name Style
/// @{

/// Sets the drawing colour, 0-255 each (values outside are clamped), fully opaque.
void ofSetColor(int _r, int _g, int _b);
/// Sets the drawing colour with alpha, 0-255 each; alpha shows only with ofEnableAlphaBlending.
void ofSetColor(int _r, int _g, int _b, int _a);
/// Sets the drawing colour from 0xRRGGBB, fully opaque.
///
/// One number is a hex colour: `ofSetColor(255)` is pure blue, not white. A grey is
/// `ofSetColor(ofColor(255))`.
void ofSetColor(int hexColor);
/// Sets the drawing colour to @p color, alpha included; alpha shows only with
/// ofEnableAlphaBlending.
void ofSetColor(const ofColor& color);
/// Rectangles and circles are drawn filled (the default).
void ofFill();
/// Rectangles and circles are drawn as outlines.
void ofNoFill();
/// Width in pixels of lines and outlines.
void ofSetLineWidth(float lineWidth);
/// How the sides of thick polylines and paths meet (ofPolyline, ofPath): miter (the
/// default), round or bevel. The primitives (ofLine, outlines of ofRect, ofCircle...) draw
/// as GL lines and ignore it.
void ofSetLineJoin(ofLineJoin join);
/// How the ends of thick open polylines and paths look: butt (the default), round, square.
void ofSetLineCap(ofLineCap cap);
/// The longest miter joins may be, as a ratio of the miter's length to the stroke's width
/// (as SVG's stroke-miterlimit; 4 by default): sharper corners are bevelled. A limit below 1
/// or not finite logs one OF_ERROR line and changes nothing.
void ofSetMiterLimit(float limit);
/// Blends what is drawn with what is there by the colour's alpha. Inside an ofFbo the alpha
/// channel itself adds up (source alpha plus what the source leaves of the destination's), so
/// an opaque canvas stays opaque.
void ofEnableAlphaBlending();
/// Draws opaque again (the default).
void ofDisableAlphaBlending();
/// Smooths the edges of lines and outlines (filled shapes stay as they are).
void ofEnableSmoothing();
/// Stops smoothing (the default).
void ofDisableSmoothing();
/// How ofRect reads its point: OF_RECTMODE_CORNER (top-left, the default) or
/// OF_RECTMODE_CENTER.
void ofSetRectMode(int mode);
/// The style in force, as the setters above left it.
const ofStyle& ofGetStyle();
/// @}

/// @name Primitives
/// @{

/// A line from (@p x1, @p y1) to (@p x2, @p y2) in the current colour and line width.
void ofLine(float x1, float y1, float x2, float y2);
/// A rectangle @p w wide and @p h high, placed by its corner or its centre (ofSetRectMode).
void ofRect(float x, float y, float w, float h);
/// A circle around (@p x, @p y), a polygon of ofSetCircleResolution points (22 unless set).
void ofCircle(float x, float y, float radius);
/// Number of points of later circles: above 1023 it is 1024, below 2 the call is ignored.
void ofSetCircleResolution(int res);
/// @}

/// Draws text in the built-in 8x13 font in the current colour. The first line's baseline
/// starts at (@p x, @p y); each '\\n' starts a new line 13.6 pixels lower (the offset cut
/// to a whole pixel); other control characters and bytes above 127 draw nothing.
void ofDrawBitmapString(std::string textString, float x, float y);

/// @name Transforms
/// Everything drawn after a transform call is moved by it, until the matching ofPopMatrix or
/// the end of the frame: each frame's draw starts from the identity transform, since the
/// window sets up the screen before it. Transforms apply to the model-view matrix and
/// accumulate, the last call acting first on what is drawn.
/// @{

/// Saves the current transform; ofPopMatrix brings it back. The stack holds what OpenGL
/// allows (32 with Mesa, the screen set-up included); one push too many logs one OF_ERROR
/// line and saves nothing. A push that draw() leaves open is popped at the end of the
/// frame, with one OF_WARNING line the first time, so the next frame starts at the depth
/// this one started with.
void ofPushMatrix();
/// Restores the transform of the matching ofPushMatrix. Without one it logs one OF_ERROR
/// line and changes nothing.
void ofPopMatrix();
/// Moves the origin by (@p x, @p y) pixels.
void ofTranslate(float x, float y);
/// Moves the origin by (@p x, @p y, @p z); z points out of the screen.
void ofTranslate(float x, float y, float z);
/// Turns by @p degrees about the screen's z axis through the origin; positive turns
/// clockwise on screen (from +x towards +y, y being down), as ofxVec2f's rotate.
void ofRotate(float degrees);
/// Turns by @p degrees about the axis (@p ax, @p ay, @p az) through the origin, right-handed
/// in the y-down coordinates (so about (0, 0, 1) it is ofRotate(degrees)). A zero axis logs
/// one OF_ERROR line and turns nothing.
void ofRotate(float degrees, float ax, float ay, float az);
/// Scales by @p sx across and @p sy down; a negative factor mirrors.
void ofScale(float sx, float sy);
/// Scales by @p sx, @p sy and @p sz.
void ofScale(float sx, float sy, float sz);
/// @}

/// @name Style stack
/// @{

/// Saves the whole style (ofGetStyle: colour, fill, line width, blending, smoothing, rect
/// mode, circle resolution, line join, cap and miter limit). It does not touch the transform. At
/// most 32 styles are saved; one more logs one OF_ERROR line and saves nothing. A push that draw()
/// leaves open is dropped at the end of the frame, with one OF_WARNING line the first time; the
/// current style stays as it is, since the style carries over between frames.
void ofPushStyle();
/// Restores the style of the matching ofPushStyle through the setters, so OpenGL follows
/// too. Saved before the first circle, the circle resolution comes back as the 22 points the
/// first circle builds if the table was built in between. Without a matching push it logs
/// one OF_ERROR line and changes nothing.
void ofPopStyle();
/// @}

/// @name Shapes
/// Each is filled or outlined by the fill mode (ofFill, ofNoFill), in the current colour,
/// following the transforms; outlines take the line width and smoothing. A call with a NaN
/// or infinite argument logs one OF_ERROR line and draws nothing.
/// @{

/// A triangle with corners (@p x1, @p y1), (@p x2, @p y2), (@p x3, @p y3).
void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
/// An ellipse centred at (@p x, @p y), @p width across and @p height high in all. It has as
/// many sides as it needs to look round at its size on screen (the transform's scale
/// included), and at least the circle resolution.
void ofEllipse(float x, float y, float width, float height);
/// Part of the ellipse ofEllipse(@p x, @p y, @p width, @p height) draws, from @p startDegrees
/// to @p endDegrees, both clockwise on screen from the +x axis (so 90 is straight down).
/// Filled it is a pie slice (the centre joined to the arc), outlined the open arc alone. The
/// arc always runs clockwise: an end below the start has 360 added until it is not, and a
/// sweep of more than 360 draws the whole ellipse. Equal angles draw nothing.
void ofArc(float x, float y, float width, float height, float startDegrees, float endDegrees);
/// A Catmull-Rom curve from (@p x1, @p y1) to (@p x2, @p y2), bent by the points before and
/// after it, (@p x0, @p y0) and (@p x3, @p y3). Always drawn as a line, whatever the fill.
void ofCurve(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
/// A cubic Bezier curve from (@p x0, @p y0) to (@p x1, @p y1), pulled towards the control
/// points (@p cx0, @p cy0) and (@p cx1, @p cy1). Always drawn as a line, whatever the fill.
void ofBezier(float x0, float y0, float cx0, float cy0, float cx1, float cy1, float x1, float y1);
/// @}

/// @name Polygons
/// A polygon is built between ofBeginShape and ofEndShape, one contour after another, and
/// drawn at ofEndShape with the style and transform in force then. Filled, the contours are
/// tessellated with the odd winding rule: concave and self-intersecting outlines come out
/// right, and a contour inside another cuts a hole. Outlined, each contour is a line, closed
/// or open as it was ended.
///
/// A call out of order (a vertex or ofNextContour outside a shape, ofEndShape without
/// ofBeginShape), a NaN or infinite coordinate, a shape with no vertex and a shape of more
/// than 1048576 vertices each log one OF_ERROR line; what is wrong is left out.
/// @{

/// Starts a polygon. Inside another shape it logs one OF_ERROR line, drops the unfinished
/// shape and starts afresh.
void ofBeginShape();
/// Adds the corner (@p x, @p y) to the current contour.
void ofVertex(float x, float y);
/// Adds the vertex (@p x, @p y, @p z) to the open shape: z is towards the viewer in the pixel
/// set-up, world z under a camera. A filled shape in depth should be flat (all its vertices
/// in one plane, facing any way); curve vertices stay in the plane z = 0.
void ofVertex(float x, float y, float z);
/// Adds (@p x, @p y) to a run of curve points: consecutive curve vertices make one
/// Catmull-Rom spline through all of them but the first and the last, which only steer it.
/// Three points give the middle one alone, fewer give nothing.
void ofCurveVertex(float x, float y);
/// A cubic Bezier segment from the contour's last vertex to (@p x, @p y), with the control
/// points (@p cx0, @p cy0) and (@p cx1, @p cy1). As the first point of a contour it logs one
/// OF_ERROR line and adds only (@p x, @p y).
void ofBezierVertex(float cx0, float cy0, float cx1, float cy1, float x, float y);
/// Ends the current contour, closed unless @p close is false (which matters only to an
/// outline), and starts the next, a hole where it lies inside the others.
void ofNextContour(bool close = true);
/// Ends the last contour, closed if @p close is true, and draws the polygon.
void ofEndShape(bool close = false);
/// @}

/// Puts back the texturing state that consecutive pictures keep between them. Drawing an
/// ofImage, ofTexture or ofFbo leaves GL_TEXTURE_2D enabled on unit 0 with its texture bound
/// and the GL_MODULATE texture environment, so the next picture switches nothing; the next
/// drawing of another kind (shapes, meshes, text), ofTexture::bind, the end of the app's
/// draw() and this call put back what was there before the first picture. Call it before
/// your own raw GL calls that come straight after pictures.
void ofResetGLState();
