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
/// Sets the pixel projection for the current window size: origin top-left, y down, one unit
/// a pixel at z = 0. The window calls it every frame unless ofDisableSetupScreen was called.
/// A window without area keeps the last projection.
void ofSetupScreen();
/// The same pixel projection for a drawing area of @p w x @p h pixels (an ofFbo's, say);
/// nothing without area.
void ofSetupScreen(int w, int h);
/// Sets the background colour (0-255 each, opaque). With automatic clearing the window uses
/// it from the next frame on; without, the canvas is cleared to it at once.
void ofBackground(int r, int g, int b);
/// Turns automatic clearing before each frame on (the default) or off. Off keeps earlier
/// frames' drawing only in full screen and game mode, and only from the fourth frame on:
/// a window is cleared every frame whatever is set here.
void ofSetBackgroundAuto(bool bAuto);
/// Whether automatic clearing is on (ofSetBackgroundAuto).
bool ofbClearBg();
/// The background colour as four floats, red, green, blue, alpha on 0-1, for the clear.
float* ofBgColorPtr();

/// Writes the drawing area (ofGetWidth x ofGetHeight pixels) to the PNG file @p path, as
/// 8-bit RGB, top row first as on screen; an existing file is replaced.
///
/// It reads the buffer being drawn into, so call it at the end of draw (or from a listener of
/// ofEvents.draw): the file then holds what this frame will show.
///
/// @return true once the file is written. False, after one OF_ERROR log line, when the file
/// cannot be written (a file it created is removed again), when the drawing area is empty,
/// or before ofSetupOpenGL.
bool ofSaveScreen(const std::string& path);
/// @}

/// @name Style
/// @{

/// Sets the drawing colour, 0-255 each (values outside are clamped), fully opaque.
void ofSetColor(int _r, int _g, int _b);
/// Sets the drawing colour with alpha, 0-255 each; alpha shows only with ofEnableAlphaBlending.
void ofSetColor(int _r, int _g, int _b, int _a);
/// Sets the drawing colour from 0xRRGGBB, fully opaque.
void ofSetColor(int hexColor);
/// Rectangles and circles are drawn filled (the default).
void ofFill();
/// Rectangles and circles are drawn as outlines.
void ofNoFill();
/// Width in pixels of lines and outlines.
void ofSetLineWidth(float lineWidth);
/// Blends what is drawn with what is there by the colour's alpha. The alpha channel itself
/// adds up (source alpha plus what the source leaves of the destination's), so an opaque
/// canvas stays opaque.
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
