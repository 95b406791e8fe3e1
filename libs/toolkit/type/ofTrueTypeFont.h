#pragma once

/// @file
/// TrueType and OpenType text: fonts found by file or through fontconfig, rasterised by
/// FreeType, shaped by HarfBuzz, drawn from a glyph atlas texture in the current colour.

#include <memory>
#include <string>
#include <vector>

#include "ofTypes.h"

class ofPath;
class ofFontOutlineSink;

/// A font at one pixel size. Text is UTF-8; it is shaped as a whole line (kerning,
/// ligatures, right-to-left and complex scripts), so a string can draw narrower than its
/// glyphs' advances added up. Coordinates are window pixels with y down, like the primitives.
///
/// The shaping and the vertices of the strings drawn or measured last are kept (a small
/// least-recently-used cache), so drawing the same text again next frame reshapes nothing.
/// Glyphs are rasterised the first time they are needed into one atlas texture per font.
/// Not copyable: each font owns its FreeType face and its texture.
class ofTrueTypeFont {
 public:
  ofTrueTypeFont();   ///< A font with nothing loaded; the measures give 0, drawString logs.
  ~ofTrueTypeFont();  ///< Frees the face and, if a GL context is current, the atlas texture.
  ofTrueTypeFont(const ofTrueTypeFont&) = delete;              ///< Not copyable.
  ofTrueTypeFont& operator=(const ofTrueTypeFont&) = delete;   ///< Not copyable.
  ofTrueTypeFont(ofTrueTypeFont&& other) noexcept;             ///< Takes the other's font.
  ofTrueTypeFont& operator=(ofTrueTypeFont&& other) noexcept;  ///< Takes the other's font.

  /// Loads a font at @p sizeInPixels, its em size in pixels (1 to 2048).
  ///
  /// @p nameOrPath is a font file (relative paths from the current directory) or a
  /// fontconfig pattern: a family ("DejaVu Sans"), a generic family ("sans-serif", "serif",
  /// "monospace") or a family with a style ("serif:bold"). A family fontconfig has no font
  /// of falls back to its closest match, after one OF_WARNING naming the font used.
  ///
  /// @return true once loaded. False, after one OF_ERROR line, for a missing or unreadable
  /// file, a size out of range, or no font found at all; the font then keeps what it had.
  /// Needs no GL context. A file in the data folder (ofToDataPath) comes before a family.
  bool loadFont(const std::string& nameOrPath, int sizeInPixels);
  /// Whether a font is loaded.
  bool isLoaded() const;
  /// The file of the font in use ("" before a successful loadFont).
  std::string getFontPath() const;
  /// The em size in pixels given to loadFont (0 before).
  int getSize() const;

  /// Draws @p text with the first line's baseline starting at (@p x, @p y); each '\\n'
  /// starts a new line getLineHeight() lower at the same x. Right-to-left lines also start
  /// at x and run to the right in display order. Drawn in the current colour (its alpha
  /// included) and through the current transforms; the anti-aliased edges are blended
  /// whether or not alpha blending is on, and the blending state is left as it was.
  /// Invalid UTF-8 draws the replacement glyph, a character the font lacks its .notdef
  /// glyph (usually a box). Needs a GL context; without a loaded font it logs one OF_ERROR.
  void drawString(const std::string& text, float x, float y);

  /// Width in pixels of the ink drawString would draw (getStringBoundingBox's width).
  float stringWidth(const std::string& text);
  /// Height in pixels of the ink drawString would draw (getStringBoundingBox's height).
  float stringHeight(const std::string& text);
  /// The ink box of drawString(@p text, @p x, @p y): exactly the pixels it lights when
  /// drawn without transforms at whole-pixel x and y. y is the box's top, so a line's box
  /// starts about getAscent() above the baseline. Text without ink (empty, spaces only)
  /// gives a box of zero size at (@p x, @p y).
  ofRectangle getStringBoundingBox(const std::string& text, float x, float y);

  /// Distance in pixels from the baseline up to the font's top (positive).
  float getAscent() const;
  /// Distance in pixels from the baseline down to the font's bottom (positive).
  float getDescent() const;
  /// Distance in pixels from one baseline to the next.
  float getLineHeight() const;

  /// The string as drawString(@p text, @p x, @p y) lays it out (shaping, kerning, lines),
  /// one ofPath per glyph with ink, from the font's own outlines (unhinted, so they match
  /// the drawn text to within hinting's fraction of a pixel). Each path is filled by the
  /// non-zero rule, in the current colour until given one, with no stroke. Needs no GL
  /// context. Without a loaded font it logs one OF_ERROR line and returns none. Defined
  /// with the paths (ofPath.h), which a sketch including ofMain.h has.
  std::vector<ofPath> getStringAsPaths(const std::string& text, float x, float y);

 private:
  // Hands each inked glyph's outline to @p sink; getStringAsPaths builds on it.
  bool decomposeString(const std::string& text, float x, float y, ofFontOutlineSink& sink);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};
