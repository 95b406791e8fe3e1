#pragma once

/// @file
/// Setting up and running a sketch, and the global accessors of its window.
///
/// The order a program follows: ofSetupOpenGL first (it opens the window and its OpenGL
/// context), then settings that act on the window or the context (ofSetFrameRate,
/// ofSetVerticalSync, ...), then ofRunApp. Every accessor below forwards to the one window;
/// called before ofSetupOpenGL it logs one OF_ERROR line naming the call and returns 0 or
/// does nothing.

#include <string>

#include "ofAppBaseWindow.h"
#include "ofBaseApp.h"

/// Makes @p windowPtr the program's window and has it open itself, @p w x @p h pixels, in
/// @p screenMode (OF_SCREEN_WINDOW, OF_SCREEN_FULLSCREEN or OF_SCREEN_GAME_MODE). The window
/// is not owned: keep it alive for the whole run (a local of main will do). Without an X
/// display, one line says how to get one before the windowing library ends the program.
void ofSetupOpenGL(ofAppBaseWindow* windowPtr, int w, int h, int screenMode);
/// As above, with a GLUT window the toolkit creates and keeps until the process ends.
void ofSetupOpenGL(int w, int h, int screenMode);
/// Runs the application @p OFSA and never returns: the window calls its setup and update
/// once, then loops (update, draw, input) until the program ends (Esc, or the window is
/// closed), and the process exits from inside the loop.
///
/// The runner owns the application: create it with `new` and do not delete it. At exit it
/// calls the app's exit, notifies ofEvents.exit, then deletes the app. (An app on the stack
/// is noticed, warned about and left undeleted; one in static storage is not noticed.)
///
/// Called before ofSetupOpenGL it logs one OF_FATAL_ERROR line, deletes the app and ends the
/// program with status 1.
void ofRunApp(ofBaseApp* OFSA);

/// The exit sequence; ofRunApp registers it with `atexit`. Not for calling directly.
void ofExitCallback();

/// Frames drawn so far: 0 during setup and the first update, 1 in the second update.
int ofGetFrameNum();
/// The measured frame rate, smoothed; until the first frames are measured, the rate asked for.
float ofGetFrameRate();
/// Asks for @p targetRate frames a second: each loop pass sleeps out the rest of its share.
/// 0 runs as fast as the machine allows (the default). See also ofSetVerticalSync.
void ofSetFrameRate(int targetRate);
/// Hides the pointer over the window.
void ofHideCursor();
/// Shows the pointer (an arrow) again.
void ofShowCursor();
/// Moves the window's top-left corner to (@p x, @p y) on the screen.
void ofSetWindowPosition(int x, int y);
/// Resizes the window's drawing area to @p width x @p height; it is also the size full screen
/// returns to.
void ofSetWindowShape(int width, int height);
/// The window's x position on the screen.
int ofGetWindowPositionX();
/// The window's y position on the screen.
int ofGetWindowPositionY();
/// Width of the screen in pixels.
int ofGetScreenWidth();
/// Height of the screen in pixels.
int ofGetScreenHeight();
/// Width of the drawing area in pixels, as the window system reports it now.
int ofGetWidth();
/// Height of the drawing area in pixels, as the window system reports it now.
int ofGetHeight();
/// Sets the window's title.
void ofSetWindowTitle(std::string title);
/// The window sets the pixel projection (ofSetupScreen) before every draw (the default).
void ofEnableSetupScreen();
/// The window leaves the projection to the application: draw sets its own.
void ofDisableSetupScreen();
/// Switches between window and full screen, at the next frame; not in game mode.
void ofToggleFullscreen();
/// Goes to full screen (true) or back to a window (false), at the next frame; not in game
/// mode.
void ofSetFullscreen(bool fullscreen);
/// OF_SCREEN_WINDOW, OF_SCREEN_FULLSCREEN or OF_SCREEN_GAME_MODE; a requested switch shows
/// here at once.
int ofGetWindowMode();

/// Switches waiting for the display's refresh before each buffer swap on or off. Needs the
/// OpenGL context: call after ofSetupOpenGL. Where the driver offers no control, nothing
/// changes and nothing is reported.
void ofSetVerticalSync(bool bSync);
/// Blocks the calling thread for @p millis milliseconds; a signal does not cut the wait short.
void ofSleepMillis(int millis);
