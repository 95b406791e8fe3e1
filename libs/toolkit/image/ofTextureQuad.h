#pragma once

/// @file
/// The one textured quad ofImage and ofFbo draw with.

/// Draws texture @p texture (a GL_TEXTURE_2D name) over @p w x @p h pixels from (@p x, @p y),
/// its first row at the top, or at the bottom when @p bottomUp (a canvas's rows run up).
/// Multiplied by the current colour, placed by the rectangle mode; the GL state it changes
/// (texture binding, enable bit, texture environment) is as it was afterwards.
void ofDrawTextureQuad(unsigned int texture, float x, float y, float w, float h, bool bottomUp);
