#pragma once

// What the 3-D layer's files call in each other; not installed.

#include <vector>

class ofEasyCam;

namespace ofLightingDetail {

// ofLight.cpp: called by the solids before each draw, so that lighting, when on, goes
// through the built-in program (with texturing, for a textured solid).
void prepareDraw(bool textured);

}  // namespace ofLightingDetail

// ofEasyCam.cpp: the cameras alive, in order of construction, for the live host, which hands
// each camera's view to the new app's camera of the same rank.
std::vector<ofEasyCam*> ofEasyCamsAlive();
