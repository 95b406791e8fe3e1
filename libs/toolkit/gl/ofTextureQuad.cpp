/*
 * Draws a texture as one tinted quad in immediate mode: it moves the corner for centred rectangle
 * mode, starts or joins the picture batch for the texture, and flips the t coordinates for
 * bottom-up textures.
 */
#include "ofTextureQuad.h"

#include "ofConstants.h"
#include "ofGraphics.h"
#include "ofGraphicsDetail.h"

void ofDrawTextureQuad(unsigned int texture, float x, float y, float w, float h, bool bottomUp) {
  const ofStyle& style = ofGetStyle();
  if (style.rectMode == OF_RECTMODE_CENTER) {
    x -= w / 2;
    y -= h / 2;
  }
  ofGraphicsDetail::beginTexturedDraw(texture);
  // The t at the quad's top edge is 1 for a bottom-up texture, so GL's last row, the picture's
  // first, is drawn at the top.
  const float top = bottomUp ? 1.0f : 0.0f, bottom = 1.0f - top;
  // The colour goes with each vertex, as the tint of this quad.
  const ofColor& c = style.color;
  glBegin(GL_TRIANGLE_STRIP);
  glColor4f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  glTexCoord2f(0, top);
  glVertex2f(x, y);
  glTexCoord2f(1, top);
  glVertex2f(x + w, y);
  glTexCoord2f(0, bottom);
  glVertex2f(x, y + h);
  glTexCoord2f(1, bottom);
  glVertex2f(x + w, y + h);
  glEnd();
}
