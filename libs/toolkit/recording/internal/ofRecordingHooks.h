#pragma once

// What the window and the runner call in the recording layer; not installed.

// After the frame is drawn and before it is swapped: reads the frame back, at the size of
// the render target, and moves the recording's clock on. True when the recording asked
// for by the environment is complete and the program should end.
bool ofRecordingFrameDrawn();

// Starts the recording the environment asks for (TOOLKIT_RECORD...), at time 0.
void ofRecordingStartFromEnvironment();
