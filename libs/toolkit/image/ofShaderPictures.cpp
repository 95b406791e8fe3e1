// The shader's picture and canvas overloads live with the pictures, so the
// shader itself knows only textures.

#include "ofFbo.h"
#include "ofImage.h"
#include "ofShader.h"

void ofShader::setUniformTexture(const std::string& name, const ofImage& image, int unit) {
  setUniformTexture(name, image.getTexture(), unit);
}

void ofShader::setUniformTexture(const std::string& name, const ofFbo& canvas, int unit) {
  setUniformTexture(name, canvas.getTexture(), unit);
}
