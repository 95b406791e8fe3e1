#include "SketchApp.h"

#include <cmath>

void SketchApp::setup() {
  ofBackground(20, 20, 30);
  params.add(size, speed, colour);
  params.load("settings.json");  // the values saved last time; none on a first run
}

void SketchApp::update() {
  // Breathing, from the clock: the same speed at any frame rate.
  radius = size + 10 * std::sin(ofGetElapsedTimef() * speed);
}

void SketchApp::draw() {
  ofSetColor(255, 255, 255);
  ofDrawBitmapString("@NAME@: edit src/SketchApp.cpp", 20, ofGetHeight() - 20);
  ofSetColor(pressed ? ofColor(255, 128, 0) : colour.get());
  ofCircle(ofGetWidth() / 2, ofGetHeight() / 2, radius);
  ofNoFill();
  ofCircle(mouseX, mouseY, 20);
  ofFill();
  // The panel, drawn over everything and left out of recordings. While it has the pointer
  // or the keyboard, those events do not reach the handlers below.
  ofDrawGui(params, "settings.json");
}

void SketchApp::keyPressed(int key) {
  if (key == '\t') ofSetGuiVisible(!ofGetGuiVisible());  // Tab hides and shows the panel
}

void SketchApp::keyReleased(int /*key*/) {}

void SketchApp::mouseMoved(int /*x*/, int /*y*/) {}

void SketchApp::mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}

void SketchApp::mousePressed(int /*x*/, int /*y*/, int /*button*/) { pressed = true; }

void SketchApp::mouseReleased(int /*x*/, int /*y*/, int /*button*/) { pressed = false; }

void SketchApp::windowResized(int /*w*/, int /*h*/) {}

void SketchApp::exit() {}
