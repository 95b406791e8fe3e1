#pragma once

// What the 3-D layer's files call in each other; not installed.

namespace ofLightingDetail {

// ofLight.cpp: called by the solids before each draw, so that lighting, when on, goes
// through the built-in program (with texturing, for a textured solid).
void prepareDraw(bool textured);

}  // namespace ofLightingDetail
