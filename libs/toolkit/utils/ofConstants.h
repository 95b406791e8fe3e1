#pragma once

// Values shared across the toolkit: screen modes, log levels and the
// platform headers every module needs.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <string>

#ifndef PI
#define PI 3.14159265358979323846
#endif

// Screen modes, passed as plain ints to setupOpenGL and returned by getWindowMode.
#define OF_SCREEN_WINDOW 0
#define OF_SCREEN_FULLSCREEN 1
#define OF_SCREEN_GAME_MODE 2

// Rectangle placement.
#define OF_RECTMODE_CORNER 0
#define OF_RECTMODE_CENTER 1

// Fill modes of shapes, as kept in the drawing module's drawMode.
#define OF_FILLED 0x01
#define OF_OUTLINE 0x02

enum ofLogLevel {
  OF_LOG_VERBOSE = 0,
  OF_LOG_NOTICE = 1,
  OF_LOG_WARNING = 2,
  OF_LOG_ERROR = 3,
  OF_LOG_FATAL_ERROR = 4,
  OF_LOG_SILENT = 5
};

// Key codes: ordinary keys are the byte GLUT reports; special keys are
// GLUT's value plus OF_KEY_MODIFIER.
#define OF_KEY_MODIFIER 0x0100
#define OF_KEY_ESC 27
#define OF_KEY_F1 (1 + OF_KEY_MODIFIER)
#define OF_KEY_F2 (2 + OF_KEY_MODIFIER)
#define OF_KEY_F3 (3 + OF_KEY_MODIFIER)
#define OF_KEY_F4 (4 + OF_KEY_MODIFIER)
#define OF_KEY_F5 (5 + OF_KEY_MODIFIER)
#define OF_KEY_F6 (6 + OF_KEY_MODIFIER)
#define OF_KEY_F7 (7 + OF_KEY_MODIFIER)
#define OF_KEY_F8 (8 + OF_KEY_MODIFIER)
#define OF_KEY_F9 (9 + OF_KEY_MODIFIER)
#define OF_KEY_F10 (10 + OF_KEY_MODIFIER)
#define OF_KEY_F11 (11 + OF_KEY_MODIFIER)
#define OF_KEY_F12 (12 + OF_KEY_MODIFIER)
#define OF_KEY_LEFT (100 + OF_KEY_MODIFIER)
#define OF_KEY_UP (101 + OF_KEY_MODIFIER)
#define OF_KEY_RIGHT (102 + OF_KEY_MODIFIER)
#define OF_KEY_DOWN (103 + OF_KEY_MODIFIER)
#define OF_KEY_PAGE_UP (104 + OF_KEY_MODIFIER)
#define OF_KEY_PAGE_DOWN (105 + OF_KEY_MODIFIER)
#define OF_KEY_HOME (106 + OF_KEY_MODIFIER)
#define OF_KEY_END (107 + OF_KEY_MODIFIER)
#define OF_KEY_INSERT (108 + OF_KEY_MODIFIER)
