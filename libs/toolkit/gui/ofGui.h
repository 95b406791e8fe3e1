#pragma once

/// @file
/// A panel for parameters and Dear ImGui for everything else, drawn over the sketch.
///
/// The GUI is drawn at the end of the display pass, after draw() and after a recording reads
/// the frame, so recordings leave it out (see ofSetGuiRecorded). While it wants the pointer
/// (over a panel, or dragging a slider) or the keyboard (typing in a field), those events do
/// not reach the sketch's handlers or the core events; Esc then does not end the program.
/// Without a window each call logs once per program and does nothing.

#include <string>

#include "ofParameter.h"

/// Draws a panel for @p group in this frame: sliders for numbers (drag fields without a
/// range), a checkbox for bool, a colour editor, a text field for strings, nested groups as
/// collapsible headers. The panel opens 10 pixels in from the window's top-left corner; where
/// the user moves it lives in memory. Call it from draw(); a value set on the panel takes
/// effect in the drawing that follows, and listeners run on the drawing thread.
void ofDrawGui(ofParameterGroup& group);
/// As ofDrawGui(group), with Save and Load buttons for @p settingsPath (and nothing loaded by
/// itself: call group.load in setup). The panel's place is kept in `NAME.imgui.ini` beside the
/// settings (NAME is the path without its extension), read when the GUI starts, so the first
/// panel that names a settings file should be drawn in the first frame.
void ofDrawGui(ofParameterGroup& group, const std::string& settingsPath);

/// Starts a stretch of `ImGui::` calls in draw(); end it with ofGuiEnd(). True when the GUI
/// runs; false only without a window (then ImGui calls are still safe, and draw nothing).
bool ofGuiBegin();
/// Ends the stretch ofGuiBegin started; the GUI itself is drawn at the end of the frame.
void ofGuiEnd();

/// Shows (true, the default) or hides all of the GUI. While hidden, `ImGui::` calls stay valid
/// but draw nothing and take no input.
void ofSetGuiVisible(bool visible);
/// True when the GUI is shown.
bool ofGetGuiVisible();
/// With true, the GUI is drawn before a recording reads the frame, so recordings (by
/// ofStartRecording or TOOLKIT_RECORD) show it; false by default.
void ofSetGuiRecorded(bool recorded);
/// True when recordings show the GUI.
bool ofGetGuiRecorded();

/// A widget drawn after each parameter's own on every panel (a layer above, such as MIDI
/// learn, installs one); null for none. It runs in the panel's ImGui window with the
/// parameter's ID pushed, on the drawing thread; groups get none.
using ofGuiParameterWidget = void (*)(ofAbstractParameter& parameter);
/// Installs @p widget for every panel, replacing the one before.
void ofSetGuiParameterWidget(ofGuiParameterWidget widget);
/// The widget installed; null for none.
ofGuiParameterWidget ofGetGuiParameterWidget();
