#pragma once

/// @file
/// The shared value types: point, colour, rectangle, style.

#include "ofConstants.h"

/// The general point record: three floats, also reachable as the array v.
class ofPoint {
 public:
  virtual ~ofPoint() {}  ///< Virtual, for the addon's types built on it.

  /// The point (@p _x, @p _y, @p _z); the origin by default.
  ofPoint(float _x = 0.0f, float _y = 0.0f, float _z = 0.0f) : x(_x), y(_y), z(_z) {}
  /// Copies all three coordinates.
  ofPoint(const ofPoint& pnt) : x(pnt.x), y(pnt.y), z(pnt.z) {}

  /// Copies all three coordinates.
  ofPoint& operator=(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
    z = pnt.z;
    return *this;
  }

  // __extension__: anonymous structs are a GNU/C11 extension that every compiler we
  // support takes; it keeps a user's -Wpedantic build quiet.
  union {
    __extension__ struct {
      float x;  ///< Horizontal coordinate.
      float y;  ///< Vertical coordinate.
      float z;  ///< Depth; 0 in the plane.
    };
    float v[3];  ///< The same coordinates as an array: x, y, z.
  };
};

/// An RGBA colour on the 0-255 scale.
///
/// A grey is `ofColor(grey)`: the one-number constructor is explicit because elsewhere in the
/// toolkit one number is a hex colour. `ofSetColor(255)` is blue (0x0000FF), not white; write
/// `ofSetColor(ofColor(255))` or `ofSetColor(255, 255, 255)`.
class ofColor {
 public:
  ofColor() : r(255), g(255), b(255), a(255) {}                  ///< Opaque white.
  ofColor(const ofColor& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}  ///< Copies all four.
  /// Red, green, blue and alpha, each clamped to 0-255 (NaN gives 0).
  ofColor(float _r, float _g, float _b, float _a = 255.0f)
      : r(clampChannel(_r)), g(clampChannel(_g)), b(clampChannel(_b)), a(clampChannel(_a)) {}
  /// A grey of brightness @p grey with alpha @p _a, clamped to 0-255. Explicit: a bare
  /// number never turns into a colour.
  explicit ofColor(float grey, float _a = 255.0f)
      : r(clampChannel(grey)), g(r), b(r), a(clampChannel(_a)) {}
  virtual ~ofColor() {}  ///< Nothing to release.

  /// Copies all four channels.
  ofColor& operator=(const ofColor& c) {
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
    return *this;
  }
  /// True when all four channels are equal.
  bool operator==(const ofColor& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
  /// True when any channel differs.
  bool operator!=(const ofColor& c) const { return !(*this == c); }

  /// The colour of hue @p hue, saturation @p saturation and brightness @p brightness, all
  /// 0-255. The hue goes once around the wheel from red (0) through green (85) and blue (170)
  /// and wraps: 256 is red again, as is -256. Saturation and brightness are clamped.
  static ofColor fromHsb(float hue, float saturation, float brightness, float alpha = 255.0f);
  /// The colour 0xRRGGBB, with alpha @p alpha; bits above the 24 are ignored.
  static ofColor fromHex(int hexColor, float alpha = 255.0f);

  /// Hue on 0-255 (below 256), 0 for greys.
  float getHue() const;
  /// Saturation on 0-255: 0 for greys, 255 for pure hues.
  float getSaturation() const;
  /// Brightness as HSB's value: the largest of r, g and b.
  float getBrightness() const;
  /// The colour at fraction @p amount (0-1, clamped) of the way to @p target, all four channels
  /// interpolated linearly.
  ofColor getLerped(const ofColor& target, float amount) const;
  /// Moves this colour to fraction @p amount of the way to @p target (getLerped, in place).
  ofColor& lerp(const ofColor& target, float amount);

  float r;  ///< Red, 0-255.
  float g;  ///< Green, 0-255.
  float b;  ///< Blue, 0-255.
  float a;  ///< Alpha (opacity), 0-255.

 private:
  static float clampChannel(float v) { return v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f; }
};

/// An axis-aligned rectangle in window pixels: (x, y) is the top-left corner, y grows
/// downwards.
class ofRectangle {
 public:
  /// The rectangle at (@p _x, @p _y), @p w wide and @p h high; all zero by default.
  ofRectangle(float _x = 0.0f, float _y = 0.0f, float w = 0.0f, float h = 0.0f)
      : x(_x), y(_y), width(w), height(h) {}

  float x;       ///< Left edge.
  float y;       ///< Top edge.
  float width;   ///< Extent to the right.
  float height;  ///< Extent downwards.
};

/// How two sides of a thick stroke meet (ofSetLineJoin).
enum ofLineJoin {
  OF_LINE_JOIN_MITER,  ///< Sharp corner, cut to a bevel past the miter limit (the default).
  OF_LINE_JOIN_ROUND,  ///< A circular corner.
  OF_LINE_JOIN_BEVEL   ///< The corner cut straight across.
};

/// How the ends of an open thick stroke look (ofSetLineCap).
enum ofLineCap {
  OF_LINE_CAP_BUTT,   ///< Square, at the end vertex (the default).
  OF_LINE_CAP_ROUND,  ///< A half disc past the end.
  OF_LINE_CAP_SQUARE  ///< Square, half the width past the end.
};

/// Mirror of the drawing style in force (ofGetStyle); every setter of the drawing module
/// keeps it current, nothing reads OpenGL back.
class ofStyle {
 public:
  /// The style before any setter ran.
  ofStyle()
      : polyMode(100130),  // GLU_TESS_WINDING_ODD
        rectMode(OF_RECTMODE_CORNER),
        bFill(true),
        blending(false),
        smoothing(false),
        circleResolution(20),
        lineWidth(1.0f),
        lineJoin(OF_LINE_JOIN_MITER),
        lineCap(OF_LINE_CAP_BUTT),
        miterLimit(4.0f) {}
  ofStyle(const ofStyle&) = default;             ///< Copies every field.
  ofStyle& operator=(const ofStyle&) = default;  ///< Copies every field.
  virtual ~ofStyle() {}                          ///< Nothing to release.

  ofColor color;         ///< ofSetColor.
  int polyMode;          ///< Winding rule of shapes; kept at the odd rule.
  int rectMode;          ///< ofSetRectMode.
  bool bFill;            ///< ofFill (true) or ofNoFill.
  bool blending;         ///< ofEnableAlphaBlending.
  bool smoothing;        ///< ofEnableSmoothing.
  int circleResolution;  ///< ofSetCircleResolution.
  float lineWidth;       ///< ofSetLineWidth.
  ofLineJoin lineJoin;   ///< ofSetLineJoin.
  ofLineCap lineCap;     ///< ofSetLineCap.
  float miterLimit;      ///< ofSetMiterLimit.
};
