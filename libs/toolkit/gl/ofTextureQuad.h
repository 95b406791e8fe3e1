#pragma once

/// @file
/// The one textured quad ofTexture, ofImage and ofFbo draw with.

/// Draws texture @p texture (a GL_TEXTURE_2D name) over @p w x @p h pixels from (@p x, @p y),
/// its first row at the top, or at the bottom when @p bottomUp (a canvas's rows run up).
/// Multiplied by the current colour, placed by the rectangle mode. Texturing stays on, the
/// texture bound on unit 0, until the next drawing of another kind (see ofResetGLState).
void ofDrawTextureQuad(unsigned int texture, float x, float y, float w, float h, bool bottomUp);
