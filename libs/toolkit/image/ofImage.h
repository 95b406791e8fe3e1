#pragma once

/// @file
/// Pictures: pixels in memory, read from and written to PNG and JPEG files, drawn as a
/// texture.

#include <memory>
#include <string>

#include "ofTexture.h"
#include "ofTypes.h"

/// How an ofImage stores a pixel.
enum ofImageType {
  OF_IMAGE_GRAYSCALE,    ///< One byte a pixel: grey.
  OF_IMAGE_COLOR,        ///< Three bytes a pixel: red, green, blue.
  OF_IMAGE_COLOR_ALPHA,  ///< Four bytes a pixel: red, green, blue, alpha.
};

/// A picture: pixels in memory (rows top first, tightly packed) and a texture to draw them.
///
/// Every failing call logs one OF_ERROR line naming the call (and the file) and the reason,
/// returns false, and leaves the picture as it was. The texture needs a GL context: a picture
/// loaded before the window opens keeps its pixels and makes its texture at the first draw.
/// Copies copy the pixels and make a texture of their own.
class ofImage {
 public:
  ofImage();                                     ///< An empty picture, 0 x 0.
  ofImage(const ofImage& other);                 ///< Copies the pixels.
  ofImage& operator=(const ofImage& other);      ///< Copies the pixels.
  ofImage(ofImage&& other) noexcept;             ///< Takes the pixels and the texture.
  ofImage& operator=(ofImage&& other) noexcept;  ///< Takes the pixels and the texture.
  ~ofImage();                                    ///< Frees the pixels and the texture.

  /// Reads a PNG or JPEG file (told by its first bytes, not its name); a relative @p path is
  /// taken from the current directory. A grey JPEG or PNG loads as OF_IMAGE_GRAYSCALE, a
  /// palette PNG as OF_IMAGE_COLOR (OF_IMAGE_COLOR_ALPHA with transparency), a grey+alpha PNG
  /// as OF_IMAGE_COLOR_ALPHA; 16-bit samples are cut to 8. Fails on a missing, truncated or
  /// corrupt file, and on one too large for memory (OF_IMAGE_MAX_SIDE, OF_IMAGE_MAX_BYTES) or,
  /// once the window is open, for the GL's largest texture. A relative path is taken from the data
  /// folder (ofToDataPath).
  bool loadImage(const std::string& path);
  /// Writes the picture as PNG (".png") or JPEG (".jpg", ".jpeg", quality 90, alpha dropped),
  /// by the name's extension in any case. An existing file is replaced; a file it created and
  /// could not finish is removed. A relative path is taken from the data folder (ofToDataPath).
  bool saveImage(const std::string& path) const;
  /// Makes a @p w x @p h picture of @p type filled with zero bytes: black, and transparent
  /// where there is alpha.
  bool allocate(int w, int h, ofImageType type);
  /// Copies @p w x @p h pixels of @p type from @p pixels (rows top first, tightly packed).
  bool setFromPixels(const unsigned char* pixels, int w, int h, ofImageType type);
  /// Frees the pixels and the texture; the picture is 0 x 0 again.
  void clear();

  int getWidth() const;              ///< Pixels across; 0 when empty.
  int getHeight() const;             ///< Rows; 0 when empty.
  ofImageType getImageType() const;  ///< What a pixel holds; OF_IMAGE_COLOR when empty.
  bool isAllocated() const;          ///< Whether there are pixels.
  /// The pixels: rows top first, tightly packed, 1, 3 or 4 bytes a pixel by getImageType;
  /// null when empty. Call update() after writing to them.
  unsigned char* getPixels();
  /// The pixels, read-only.
  const unsigned char* getPixels() const;

  /// The pixel at (@p x, @p y), 0-255 a channel (grey in r, g and b; alpha 255 without an
  /// alpha channel). Outside the picture: ofColor(0, 0, 0, 0).
  ofColor getColor(int x, int y) const;
  /// Sets the pixel at (@p x, @p y) (grey takes the mean of r, g and b; alpha is kept only
  /// with an alpha channel). Outside the picture it does nothing, silently. Call update()
  /// before drawing.
  void setColor(int x, int y, const ofColor& color);
  /// Sends changed pixels to the texture.
  void update();
  /// Scales the picture to @p w x @p h pixels (bilinear, averaging when shrinking).
  bool resize(int w, int h);
  /// Copies @p w x @p h window pixels from (@p x, @p y) (y down) of the frame being drawn,
  /// as OF_IMAGE_COLOR. Call it inside draw, after what it should see; the rectangle must
  /// lie inside the window. Between an ofFbo's begin() and end() it reads the canvas, in the
  /// canvas's own pixels (see ofGetRenderTarget).
  bool grabScreen(int x, int y, int w, int h);

  /// Draws the picture at its size with its top-left corner at (@p x, @p y).
  void draw(float x, float y);
  /// Draws the picture stretched to @p w x @p h. It follows the transforms and is multiplied
  /// by the current colour (white shows it as it is); its alpha, and the colour's, show
  /// with ofEnableAlphaBlending. Scaled, it is filtered linearly.
  void draw(float x, float y, float w, float h);

  /// The picture's texture, made or updated first from the pixels when they changed (with a
  /// GL context; without one it is not allocated). Writing into it changes what draw() shows
  /// until the next update() or change of the pixels; the pixels stay as they are.
  ofTexture& getTexture();
  /// The picture's texture, read-only; made or updated first as above.
  const ofTexture& getTexture() const;

 private:
  bool take(int w, int h, ofImageType type, std::unique_ptr<unsigned char[]> bytes,
            const char* call, const std::string& name);
  bool makeTexture(const char* call, const std::string& name) const;

  int width = 0;
  int height = 0;
  ofImageType type = OF_IMAGE_COLOR;
  std::unique_ptr<unsigned char[]> pixels;
  // Made from the pixels when first needed with a GL context.
  mutable ofTexture texture;
  mutable ofImageType textureType = OF_IMAGE_COLOR;
  mutable bool textureStale = false;  // the pixels changed since the last upload
};
