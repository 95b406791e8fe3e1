#include "SketchApp.h"

#include <cmath>

void SketchApp::setup() { ofBackground(20, 20, 30); }

void SketchApp::update() {
  // Breathing, from the clock: the same speed at any frame rate.
  radius = 40 + 10 * std::sin(ofGetElapsedTimef() * 2);
}

void SketchApp::draw() {
  ofSetColor(255, 255, 255);
  ofDrawBitmapString("@NAME@: edit src/SketchApp.cpp", 20, 30);
  ofSetColor(pressed ? 0xff8000 : 0x40a0ff);
  ofCircle(ofGetWidth() / 2, ofGetHeight() / 2, radius);
  ofNoFill();
  ofCircle(mouseX, mouseY, 20);
  ofFill();
}

void SketchApp::keyPressed(int /*key*/) {}

void SketchApp::keyReleased(int /*key*/) {}

void SketchApp::mouseMoved(int /*x*/, int /*y*/) {}

void SketchApp::mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}

void SketchApp::mousePressed(int /*x*/, int /*y*/, int /*button*/) { pressed = true; }

void SketchApp::mouseReleased(int /*x*/, int /*y*/, int /*button*/) { pressed = false; }

void SketchApp::windowResized(int /*w*/, int /*h*/) {}

void SketchApp::exit() {}
