#pragma once

#include <string>

#include "ofConstants.h"
#include "ofTypes.h"

// Drawing is immediate: each setter changes OpenGL or module state at once,
// mirrors the value in the current style, and later primitives use it.

// Canvas.
void ofSetupGraphicDefaults();
void ofSetupScreen();
void ofBackground(int r, int g, int b);
void ofSetBackgroundAuto(bool bAuto);
bool ofbClearBg();
float* ofBgColorPtr();

// Style.
void ofSetColor(int _r, int _g, int _b);
void ofSetColor(int _r, int _g, int _b, int _a);
void ofSetColor(int hexColor);
void ofFill();
void ofNoFill();
void ofSetLineWidth(float lineWidth);
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();
void ofEnableSmoothing();
void ofDisableSmoothing();
void ofSetRectMode(int mode);
const ofStyle& ofGetStyle();

// Primitives, each one glDrawArrays from a fixed client-side array.
void ofLine(float x1, float y1, float x2, float y2);
void ofRect(float x, float y, float w, float h);
void ofCircle(float x, float y, float radius);
void ofSetCircleResolution(int res);

// Text in the built-in 8x13 font; the first line's baseline starts at (x, y).
void ofDrawBitmapString(std::string textString, float x, float y);
