#pragma once

// Pictures for the vector recordings: a texture read back, tinted, as PNG in base64.

#include <string>
#include <vector>

#include "ofTypes.h"

struct ofVectorPixels {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // rows top first, not premultiplied
};

// Reads @p texture's level 0 as RGBA, rows top first (@p bottomUp says how GL holds them),
// multiplied by @p tint as the window's quad is. False for no texture or no size.
bool ofVectorReadTexture(unsigned int texture, bool bottomUp, const ofColor& tint,
                         ofVectorPixels& out);
// The pixels as a PNG file in base64, for a data: URI.
std::string ofVectorPngBase64(const ofVectorPixels& px);
