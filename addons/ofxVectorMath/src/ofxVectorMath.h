#pragma once

// The 2-D vector-math addon: positions and displacements in the plane.
#include "ofxPoint2f.h"
#include "ofxVec2f.h"
