#pragma once

/// @file
/// Depth, turns about the axes, 3-D lines, the axis and grid helpers, and the screen set-ups
/// with a chosen projection.

#include "ofMatrix4x4.h"
#include "ofVec3f.h"

/// Turns on the depth test: what is drawn hides behind what is nearer, whatever the call
/// order. The window's automatic clear clears depth with the colour every frame. Translucent
/// shapes are blended in call order, not sorted: draw the opaque ones first, then the
/// translucent ones from back to front.
void ofEnableDepthTest();
/// Turns the depth test off (the default): later calls draw over earlier ones.
void ofDisableDepthTest();
/// True while the depth test is on.
bool ofGetDepthTestEnabled();

/// Turns the transform @p degrees about the x axis (right-handed about the axis in force).
void ofRotateX(float degrees);
/// Turns the transform @p degrees about the y axis.
void ofRotateY(float degrees);
/// Turns the transform @p degrees about the z axis; the same as ofRotate(degrees).
void ofRotateZ(float degrees);

/// A line from @p a to @p b in three dimensions, in the current colour and line width.
void ofLine(const ofPoint& a, const ofPoint& b);
/// The three axes from the origin, @p size long: x red, y green, z blue. The current colour
/// is put back afterwards.
void ofDrawAxis(float size);
/// A square grid in the x-z plane (the floor when y is up) centred on the origin: @p steps
/// squares of @p stepSize on each side of each axis, in the current colour.
void ofDrawGrid(float stepSize = 10.0f, int steps = 8);

/// Sets a perspective projection of @p fovDegrees (vertical) over the pixel set-up: window
/// pixels, y down, the plane z = 0 exactly filling the view, z towards the viewer. Near and
/// far clips of 0 are derived from the eye's distance (a tenth and ten times). Lasts until
/// the next frame's set-up. Sizes come from the viewport, so inside an ofFbo it fits the
/// canvas.
void ofSetupScreenPerspective(float fovDegrees = 60.0f, float nearDist = 0.0f,
                              float farDist = 0.0f);
/// Sets an orthographic projection over the pixel set-up: window pixels, y down, no
/// perspective, z towards the viewer kept between -@p farDist and -@p nearDist (by default
/// -1000 to 1000). Lasts until the next frame's set-up.
void ofSetupScreenOrtho(float nearDist = -1000.0f, float farDist = 1000.0f);
