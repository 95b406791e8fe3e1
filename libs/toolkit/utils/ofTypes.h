#pragma once

#include "ofConstants.h"

// The general point record: three floats, also reachable as the array v.
class ofPoint {
 public:
  virtual ~ofPoint() {}

  ofPoint(float _x = 0.0f, float _y = 0.0f, float _z = 0.0f) : x(_x), y(_y), z(_z) {}
  ofPoint(const ofPoint& pnt) : x(pnt.x), y(pnt.y), z(pnt.z) {}

  ofPoint& operator=(const ofPoint& pnt) {
    x = pnt.x;
    y = pnt.y;
    z = pnt.z;
    return *this;
  }

  union {
    struct {
      float x;
      float y;
      float z;
    };
    float v[3];
  };
};

// An RGBA colour on the 0-255 scale; default opaque white.
class ofColor {
 public:
  ofColor() : r(255), g(255), b(255), a(255) {}
  ofColor(const ofColor& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
  virtual ~ofColor() {}

  ofColor& operator=(const ofColor& c) {
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
    return *this;
  }

  float r, g, b, a;
};

// Mirror of the drawing style in force; every setter of the drawing module
// keeps it current, nothing reads OpenGL back.
class ofStyle {
 public:
  ofStyle()
      : polyMode(100130),  // GLU_TESS_WINDING_ODD
        rectMode(OF_RECTMODE_CORNER),
        bFill(true),
        blending(false),
        smoothing(false),
        circleResolution(20),
        lineWidth(1.0f) {}
  ofStyle(const ofStyle&) = default;
  ofStyle& operator=(const ofStyle&) = default;
  virtual ~ofStyle() {}

  ofColor color;
  int polyMode;
  int rectMode;
  bool bFill;
  bool blending;
  bool smoothing;
  int circleResolution;
  float lineWidth;
};
