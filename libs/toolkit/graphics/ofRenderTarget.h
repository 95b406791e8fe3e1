#pragma once

/// @file
/// What is being drawn into: the window, or an off-screen canvas between ofFbo::begin and
/// end. Screen saves, ofImage::grabScreen, ofTexture::loadScreenData, the pixel projection,
/// the camera and the recorder all ask here, so inside a canvas they agree on its size.

/// The kind of surface drawing goes into.
enum ofRenderTargetKind {
  OF_RENDER_TARGET_NONE,    ///< No window yet and no canvas.
  OF_RENDER_TARGET_WINDOW,  ///< The window's back buffer.
  OF_RENDER_TARGET_CANVAS,  ///< An off-screen canvas (ofFbo) between begin() and end().
};

/// A surface drawing goes into, in pixels; rows are read back bottom-up from GL.
struct ofRenderTarget {
  ofRenderTargetKind kind = OF_RENDER_TARGET_NONE;  ///< Window, canvas, or nothing yet.
  int width = 0;                                    ///< Pixels across.
  int height = 0;                                   ///< Pixels down.
  unsigned int framebuffer = 0;                     ///< GL framebuffer; 0 for the window.
};

/// The surface being drawn into now: the innermost canvas begun, else the window. Inside a
/// display pass the window's size is the one measured at the start of the pass (resizes
/// apply between passes); outside one it is asked of the window, an X round trip, and before
/// ofSetupOpenGL it is 0 x 0 after ofGetWidth's one OF_ERROR line. A minimised window may
/// report 0 on either side.
ofRenderTarget ofGetRenderTarget();
