#pragma once

/// @file
/// A GL texture the toolkit owns: made, filled, drawn and bound to a texture unit.

#include <string>

#include "ofConstants.h"

class ofImage;
class ofFbo;

/// One GL_TEXTURE_2D: size, texels, filtering and wrapping.
///
/// Texture coordinates are 0-1 with (0, 0) at the picture's top-left as drawn, for every
/// texture: one loaded from pixels (rows top first) and one whose rows GL made bottom-up (a
/// canvas's, or one filled by loadScreenData). For the second kind draw() and bind() turn the
/// rows round (bind() through the unit's texture matrix); a shader that samples it with
/// coordinates of its own sees GL's rows, bottom row first.
///
/// Copying makes a second GL texture with a copy of the texels, filtering and wrapping (when
/// a GL context is current; without one the copy is empty): changing one never changes the
/// other. Moving hands the GL texture over. Every failing call logs one OF_ERROR line naming
/// the call and keeps the texture as it was. Needs the window's GL context.
class ofTexture {
 public:
  ofTexture();                                       ///< No texture until allocate().
  ofTexture(const ofTexture& other);                 ///< A texture of its own, same texels.
  ofTexture& operator=(const ofTexture& other);      ///< A texture of its own, same texels.
  ofTexture(ofTexture&& other) noexcept;             ///< Takes the GL texture.
  ofTexture& operator=(ofTexture&& other) noexcept;  ///< Takes the GL texture.
  ~ofTexture();                                      ///< Frees the GL texture.

  /// Makes a @p w x @p h texture of @p glInternalFormat (GL_RGBA, GL_RGB, GL_LUMINANCE,
  /// GL_RGBA8, GL_RGBA32F, ...), transparent black, filtered linearly, clamped at the edges.
  /// Fails with a size of 0 or less or beyond the GL's largest texture, or a format the GL
  /// does not take.
  bool allocate(int w, int h, int glInternalFormat = GL_RGBA);
  /// Copies @p w x @p h pixels (rows top first, tightly packed) of @p glFormat
  /// (GL_LUMINANCE, GL_RGB or GL_RGBA, one byte a channel) into the texture. Allocates it
  /// first when it is not (with the matching 8-bit format); an allocated texture of another
  /// size is an error (allocate it again first). A null @p pixels is an error.
  bool loadData(const unsigned char* pixels, int w, int h, int glFormat);
  /// Copies @p w x @p h pixels from (@p x, @p y) (window pixels, y down) of what is being
  /// drawn (the window's frame so far, or the canvas between ofFbo::begin and end) into the
  /// texture, allocating it as GL_RGBA at that size when it is not that size already. The
  /// rectangle must lie inside what is drawn into.
  bool loadScreenData(int x, int y, int w, int h);
  /// Frees the GL texture; isAllocated() is false again.
  void clear();

  /// Draws the texture at its size with its top-left corner at (@p x, @p y).
  void draw(float x, float y) const;
  /// Draws the texture stretched to @p w x @p h: following the transforms and the rectangle
  /// mode, multiplied by the current colour, bound to unit 0 (a bound shader's `tex0`).
  void draw(float x, float y, float w, float h) const;

  /// Binds the texture to unit @p unit and enables texturing there, for a mesh's or the
  /// sketch's own texture coordinates (0-1, top-left origin as above). Leaves unit 0 active.
  void bind(int unit = 0) const;
  /// Unbinds unit @p unit and disables texturing there. Leaves unit 0 active.
  void unbind(int unit = 0) const;

  int getWidth() const;               ///< Texels across; 0 before allocate().
  int getHeight() const;              ///< Texel rows; 0 before allocate().
  bool isAllocated() const;           ///< Whether there is a GL texture.
  unsigned int getTextureId() const;  ///< The GL texture name; 0 before allocate().
  /// Whether GL holds the rows bottom first (a canvas's texture, or loadScreenData's).
  bool isBottomUp() const;

  /// Sets the wrapping across and down (GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT).
  void setTextureWrap(int wrapS, int wrapT);
  /// Sets the filters for shrinking and enlarging (GL_NEAREST, GL_LINEAR, and for
  /// @p minFilter the mipmap forms such as GL_LINEAR_MIPMAP_LINEAR, after generateMipmap()).
  void setTextureMinMagFilter(int minFilter, int magFilter);
  /// Makes the smaller levels from the texels; call it again after changing them.
  void generateMipmap();

 private:
  friend class ofImage;
  friend class ofFbo;
  bool make(int w, int h, int internalFormat, const char* call);
  bool upload(const unsigned char* pixels, int w, int h, int glFormat, const char* call,
              const std::string& name);

  unsigned int id = 0;
  int width = 0;
  int height = 0;
  int internalFormat = 0;
  bool bottomUp = false;
};
