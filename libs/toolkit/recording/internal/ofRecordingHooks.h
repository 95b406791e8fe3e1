#pragma once

// What the window and the runner call in the recording layer; not installed.

// After the frame is drawn and before it is swapped, with the drawing area's size:
// reads the frame back and moves the recording's clock on. True when the recording
// asked for by the environment is complete and the program should end.
bool ofRecordingFrameDrawn(int width, int height);

// Starts the recording the environment asks for (TOOLKIT_RECORD...), at time 0.
void ofRecordingStartFromEnvironment();

// The rate ofSetFrameRate asked for (0: none), which ofStartRecording(path) records at.
void ofRecordingSetTargetRate(int fps);
