#pragma once

#include <string>

#include "ofAppBaseWindow.h"
#include "ofBaseApp.h"

// Set-up and run. ofSetupOpenGL must come first; ofRunApp never returns.
void ofSetupOpenGL(ofAppBaseWindow* windowPtr, int w, int h, int screenMode);
void ofSetupOpenGL(int w, int h, int screenMode);
void ofRunApp(ofBaseApp* OFSA);

// The exit sequence; registered with atexit by ofRunApp.
void ofExitCallback();

// Accessors: each forwards to the one window. None checks for a missing window.
int ofGetFrameNum();
float ofGetFrameRate();
void ofSetFrameRate(int targetRate);
void ofHideCursor();
void ofShowCursor();
void ofSetWindowPosition(int x, int y);
void ofSetWindowShape(int width, int height);
int ofGetWindowPositionX();
int ofGetWindowPositionY();
int ofGetScreenWidth();
int ofGetScreenHeight();
int ofGetWidth();
int ofGetHeight();
void ofSetWindowTitle(std::string title);
void ofEnableSetupScreen();
void ofDisableSetupScreen();
void ofToggleFullscreen();
void ofSetFullscreen(bool fullscreen);
int ofGetWindowMode();

// Needs the OpenGL context: call after ofSetupOpenGL.
void ofSetVerticalSync(bool bSync);
void ofSleepMillis(int millis);
