#pragma once

/// @file
/// Values shared across the toolkit: screen modes, log levels, key codes and the OpenGL
/// headers every module needs.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <string>

#ifndef PI
/// The circle constant, as a double.
#define PI 3.14159265358979323846
#endif
#ifndef TWO_PI
/// A full turn in radians, 2 PI.
#define TWO_PI 6.28318530717958647693
#endif
#ifndef HALF_PI
/// A quarter turn in radians, PI / 2.
#define HALF_PI 1.57079632679489661923
#endif
#ifndef DEG_TO_RAD
/// Multiply degrees by this to get radians (PI / 180).
#define DEG_TO_RAD (PI / 180.0)
#endif
#ifndef RAD_TO_DEG
/// Multiply radians by this to get degrees (180 / PI).
#define RAD_TO_DEG (180.0 / PI)
#endif

/// @name Screen modes
/// Passed as plain ints to ofSetupOpenGL and returned by ofGetWindowMode.
/// @{
#define OF_SCREEN_WINDOW 0      ///< A window of the size asked for.
#define OF_SCREEN_FULLSCREEN 1  ///< The window covers the screen.
#define OF_SCREEN_GAME_MODE 2   ///< The screen switched to the size asked for.
/// @}

/// @name Rectangle placement (ofSetRectMode)
/// @{
#define OF_RECTMODE_CORNER 0  ///< ofRect's point is the top-left corner.
#define OF_RECTMODE_CENTER 1  ///< ofRect's point is the centre.
/// @}

/// @name Fill modes of shapes
/// @{
#define OF_FILLED 0x01   ///< Shapes filled (ofFill).
#define OF_OUTLINE 0x02  ///< Shapes outlined (ofNoFill).
/// @}

/// Levels of ofLog, lowest first; ofSetLogLevel drops messages below the level set.
enum ofLogLevel {
  OF_LOG_VERBOSE = 0,      ///< Detail; prefix "OF_VERBOSE: ".
  OF_LOG_NOTICE = 1,       ///< Progress; prefix "OF_NOTICE: ".
  OF_LOG_WARNING = 2,      ///< Something odd, handled; the default threshold.
  OF_LOG_ERROR = 3,        ///< A call that could not do its work; prefix "OF_ERROR: ".
  OF_LOG_FATAL_ERROR = 4,  ///< The program cannot go on; prefix "OF_FATAL_ERROR: ".
  OF_LOG_SILENT = 5        ///< As a threshold, drops everything.
};

/// @name Key codes
/// Ordinary keys arrive as the character's code (OF_KEY_ESC is 27); function and cursor keys
/// as GLUT's value plus OF_KEY_MODIFIER.
/// @{
#define OF_KEY_MODIFIER 0x0100  ///< Added to GLUT's code of a function or cursor key.
#define OF_KEY_ESC 27           ///< Esc; pressing it ends the program.
/// Function keys F1 to F12, then the cursor and editing keys.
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
/// Modifier keys, pressed and released on their own like any key; each side has its code,
/// so a sketch that wants either Shift tests OF_KEY_SHIFT and OF_KEY_RIGHT_SHIFT.
#define OF_KEY_SHIFT (0x70 + OF_KEY_MODIFIER)          ///< The left Shift.
#define OF_KEY_RIGHT_SHIFT (0x71 + OF_KEY_MODIFIER)    ///< The right Shift.
#define OF_KEY_CONTROL (0x72 + OF_KEY_MODIFIER)        ///< The left Control.
#define OF_KEY_RIGHT_CONTROL (0x73 + OF_KEY_MODIFIER)  ///< The right Control.
#define OF_KEY_ALT (0x74 + OF_KEY_MODIFIER)            ///< The left Alt.
#define OF_KEY_RIGHT_ALT (0x75 + OF_KEY_MODIFIER)      ///< The right Alt (AltGr).
/// @}

/// @name Mouse buttons
/// The button numbers mousePressed, mouseReleased and mouseDragged receive. A turn of the
/// wheel arrives as a press and a release of one of the wheel buttons, at the pointer.
/// @{
#define OF_MOUSE_BUTTON_LEFT 0    ///< The left button.
#define OF_MOUSE_BUTTON_MIDDLE 1  ///< The middle button (pressing the wheel).
#define OF_MOUSE_BUTTON_RIGHT 2   ///< The right button.
#define OF_MOUSE_WHEEL_UP 3       ///< The wheel turned away from the user (scroll up).
#define OF_MOUSE_WHEEL_DOWN 4     ///< The wheel turned towards the user (scroll down).
/// @}
