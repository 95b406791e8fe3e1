#pragma once

/// @file
/// The 2-D vector-math addon: positions (ofxPoint2f) and displacements (ofxVec2f) in the
/// plane.
#include "ofxPoint2f.h"
#include "ofxVec2f.h"
