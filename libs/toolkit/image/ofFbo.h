#pragma once

/// @file
/// An off-screen canvas that keeps what is drawn into it from frame to frame.

#include "ofImage.h"

/// An off-screen canvas: an RGBA colour texture with a depth buffer. Between begin() and
/// end() everything draws into it, in its own pixel coordinates (origin top-left, y down)
/// exactly as into the window; draw() then puts it in the window like a picture. It keeps
/// its contents until drawn over or cleared (ofClear inside begin/end clears it).
///
/// Needs the GL context: allocate it in setup or later. One canvas at a time is drawn into.
/// A canvas cannot be copied.
class ofFbo {
 public:
  ofFbo();                                  ///< No canvas until allocate().
  ofFbo(const ofFbo&) = delete;             ///< One GL canvas, one owner.
  ofFbo& operator=(const ofFbo&) = delete;  ///< One GL canvas, one owner.
  ~ofFbo();                                 ///< Frees the canvas (ends drawing into it first).

  /// Makes a @p w x @p h canvas cleared to transparent black. Fails, keeping any canvas
  /// already there, before the window is open, with a size of 0 or less or beyond the GL's
  /// limits, while drawing into it, or when the GL has no framebuffer objects.
  bool allocate(int w, int h);
  /// Whether allocate() has succeeded.
  bool isAllocated() const;
  int getWidth() const;   ///< Pixels across; 0 before allocate().
  int getHeight() const;  ///< Rows; 0 before allocate().

  /// From here on everything draws into the canvas: its viewport and pixel projection, the
  /// modelview matrix reset. The window's viewport, projection, modelview matrix and matrix
  /// mode are saved for end(); the style is left alone. Works in setup. Calling it while
  /// any canvas is being drawn into (no nesting) logs an error and does nothing.
  void begin();
  /// Back to the window: restores what begin() saved. Without a matching begin() it logs an
  /// error and does nothing.
  void end();

  /// Draws the canvas at its size with its top-left corner at (@p x, @p y).
  void draw(float x, float y);
  /// Draws the canvas stretched to @p w x @p h, like ofImage::draw: following the transforms,
  /// multiplied by the current colour, its alpha shown with ofEnableAlphaBlending.
  void draw(float x, float y, float w, float h);

  /// Copies the canvas into @p image as OF_IMAGE_COLOR_ALPHA, top row first, so it can be
  /// saved whatever its size against the window's. Fails before allocate().
  bool readToImage(ofImage& image) const;

  /// The canvas's colour texture (RGBA). Its rows are GL's, bottom row first: ofTexture's
  /// draw() and bind() turn them round, so it maps top-left like a picture's; a shader
  /// sampling it with coordinates of its own sees them bottom-up, and inside begin()/end()
  /// gl_FragCoord counts from the canvas's bottom-left, as OpenGL does.
  ofTexture& getTexture();
  /// The canvas's colour texture, read-only.
  const ofTexture& getTexture() const;

 private:
  void release();

  int width = 0;
  int height = 0;
  unsigned int framebuffer = 0;
  ofTexture colour;
  unsigned int depth = 0;  // the renderbuffer
  // What begin() found, for end().
  int savedFramebuffer = 0;
  int savedViewport[4] = {0, 0, 0, 0};
  int savedMatrixMode = 0;
  float savedProjection[16] = {};
  float savedModelview[16] = {};
};
