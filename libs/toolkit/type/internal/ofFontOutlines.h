#pragma once

// What the type layer offers the layers above it of a string's glyph
// outlines: each glyph's contours in window pixels (y down), as shaping and
// drawString lay them out, handed to a sink one command at a time.

class ofFontOutlineSink {
 public:
  virtual ~ofFontOutlineSink() = default;
  virtual void beginGlyph() = 0;
  virtual void moveTo(float x, float y) = 0;  // starts a contour, closing the one before
  virtual void lineTo(float x, float y) = 0;
  virtual void quadTo(float cx, float cy, float x, float y) = 0;
  virtual void cubicTo(float cx1, float cy1, float cx2, float cy2, float x, float y) = 0;
  virtual void endGlyph() = 0;  // closes the last contour
};
