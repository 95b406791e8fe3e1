#pragma once

/// @file
/// The one header an application includes to reach the whole toolkit.

// In layer order, from the utilities up to drawing.
// clang-format off
#include "ofConstants.h"
#include "ofTypes.h"
#include "ofUtils.h"
#include "ofMath.h"

#include "ofEvents.h"
#include "ofEventUtils.h"
#include "ofEventListener.h"
#include "ofParameter.h"

#include "ofBaseApp.h"
#include "ofAppBaseWindow.h"
#include "ofAppRunner.h"
#include "ofAppGlutWindow.h"

#include "ofGraphics.h"
#include "ofRenderTarget.h"
#include "ofBitmapFont.h"

#include "ofTexture.h"
#include "ofShader.h"
#include "ofImage.h"
#include "ofFbo.h"
#include "ofMesh.h"
#include "ofVboMesh.h"

#include "ofTrueTypeFont.h"

#include "ofRecording.h"

#include "ofVec3f.h"
#include "ofMatrix4x4.h"
#include "of3dGraphics.h"
#include "ofCamera.h"
#include "ofEasyCam.h"
#include "of3dPrimitives.h"
#include "ofLight.h"
#include "ofFft.h"
#include "ofSoundPlayer.h"
#include "ofSoundStream.h"
#include "ofGui.h"
// clang-format on
