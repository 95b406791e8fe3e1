#pragma once

/// @file
/// The shared value types: point, colour, style.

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

  union {
    struct {
      float x;  ///< Horizontal coordinate.
      float y;  ///< Vertical coordinate.
      float z;  ///< Depth; 0 in the plane.
    };
    float v[3];  ///< The same coordinates as an array: x, y, z.
  };
};

/// An RGBA colour on the 0-255 scale.
class ofColor {
 public:
  ofColor() : r(255), g(255), b(255), a(255) {}                  ///< Opaque white.
  ofColor(const ofColor& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}  ///< Copies all four.
  virtual ~ofColor() {}                                          ///< Nothing to release.

  /// Copies all four channels.
  ofColor& operator=(const ofColor& c) {
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
    return *this;
  }

  float r;  ///< Red, 0-255.
  float g;  ///< Green, 0-255.
  float b;  ///< Blue, 0-255.
  float a;  ///< Alpha (opacity), 0-255.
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
        lineWidth(1.0f) {}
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
};
