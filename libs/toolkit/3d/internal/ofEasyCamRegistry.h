#pragma once

// The ofEasyCams alive, in order of construction, for the live host: it hands
// each camera's view to the new app's camera of the same rank. Not installed.

#include <vector>

class ofEasyCam;

std::vector<ofEasyCam*> ofEasyCamsAlive();
