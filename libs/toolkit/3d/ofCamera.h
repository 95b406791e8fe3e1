#pragma once

/// @file
/// A camera that views a 3-D world in place of the pixel set-up.

#include "ofMatrix4x4.h"
#include "ofVec3f.h"

/// A camera: a position, a point it looks at and an up direction, with a perspective (or
/// orthographic) projection. Between begin() and end() the sketch draws in world units,
/// right-handed with y up; end() puts back the matrices in force before begin() exactly, so
/// a 2-D overlay drawn after the scene lands where the 2-D calls put it.
///
/// Defaults: it looks at the origin from (0, 0, d) on +z, where d is the distance from which
/// the 60 degree view shows the viewport's height as that many units at the target (one
/// unit a pixel there, as the pixel set-up); the near and far clips are d / 100 and d * 100
/// (d the distance to the target) unless set. Sizes and aspect come from the viewport at
/// begin(), so a camera begun inside an ofFbo takes the canvas's.
class ofCamera {
 public:
  ofCamera();
  virtual ~ofCamera();  ///< Nothing to release.

  /// Puts the camera at (@p x, @p y, @p z), still looking at its target. A position on the
  /// target itself is refused with one error.
  void setPosition(float x, float y, float z) { setPosition(ofVec3f(x, y, z)); }
  /// Puts the camera at @p p, still looking at its target.
  virtual void setPosition(const ofVec3f& p);
  /// Where the camera stands.
  ofVec3f getPosition() const;
  /// Turns the camera to look at @p target with @p up roughly up. A target on the camera's
  /// own position, or a zero @p up, is refused with one error. When @p up lies along the
  /// line of sight (looking straight down with y up) a perpendicular is used in its place.
  virtual void lookAt(const ofVec3f& target, const ofVec3f& up = ofVec3f(0, 1, 0));
  /// The point the camera looks at.
  ofVec3f getTarget() const { return target; }
  /// The up direction last given to lookAt.
  ofVec3f getUpDir() const { return up; }

  /// Sets the vertical field of view, 0 to 180 degrees exclusive (default 60).
  void setFov(float degrees);
  /// The vertical field of view in degrees.
  float getFov() const { return fov; }
  /// Sets the near clip distance; 0 (the default) derives it from the distance to the target.
  void setNearClip(float nearDist);
  /// Sets the far clip distance; 0 (the default) derives it from the distance to the target.
  void setFarClip(float farDist);
  /// The near clip in force (derived or set).
  float getNearClip() const;
  /// The far clip in force (derived or set).
  float getFarClip() const;
  /// Fixes width / height of the view to @p ratio; 0 goes back to the viewport's.
  void setAspectRatio(float ratio);
  /// Projects without perspective: one world unit a pixel, centred on the line of sight.
  void enableOrtho() { ortho = true; }
  /// Back to the perspective projection (the default).
  void disableOrtho() { ortho = false; }
  /// True while orthographic.
  bool getOrtho() const { return ortho; }

  /// Starts drawing through the camera: reads the viewport, keeps the matrices in force and
  /// loads the camera's. One begin at a time per camera.
  virtual void begin();
  /// Puts back the matrices (and matrix mode) in force before begin().
  virtual void end();

  /// Where world point @p p appears: x and y in pixels of the viewport (of the last begin, or
  /// the current one), y down from its top; z the depth, 0 at the near clip, 1 at the far.
  ofVec3f worldToScreen(const ofVec3f& p) const;
  /// The world point at viewport pixel (x, y) (y down) and depth z (0-1): the inverse of
  /// worldToScreen.
  ofVec3f screenToWorld(const ofVec3f& p) const;
  /// The view matrix (world to eye), which begin() loads as the model-view matrix.
  ofMatrix4x4 getModelViewMatrix() const;
  /// The projection begin() loads, for the viewport of the last begin (or the current one).
  ofMatrix4x4 getProjectionMatrix() const;

 protected:
  /// Width and height of the viewport the camera projects to.
  void viewSize(float& w, float& h) const;
  /// The default distance: the viewport's height spans that many units at the target.
  float defaultDistance() const;

  ofVec3f position;          ///< Where the camera stands, once set.
  bool positionSet = false;  ///< False: stand at the default distance on +z of the target.
  ofVec3f target;            ///< The point looked at.
  ofVec3f up{0, 1, 0};       ///< Roughly up.
  float fov = 60.0f;         ///< Vertical field of view, degrees.

 private:
  float nearClip = 0.0f, farClip = 0.0f;  // 0: derived
  float aspect = 0.0f;                    // 0: the viewport's
  bool ortho = false;
  float viewport[4] = {0, 0, 0, 0};  // of the last begin; width 0 before any
  bool active = false;
  float savedProjection[16], savedModelview[16];
  int savedMatrixMode = 0;
};
