#pragma once

/// @file
/// The camera the mouse orbits.

#include "ofCamera.h"
#include "ofEvents.h"

/// A camera that orbits its target under the mouse, with no handler in the sketch: it
/// listens to the core mouse and key events itself from construction on.
///
/// - left drag: orbits the target (horizontal drags turn about the up direction, vertical
///   ones tilt, stopping 1 degree short of straight up or down, so the view never turns
///   upside down); half a turn per viewport height dragged.
/// - right drag or the wheel: zooms (drag down or wheel down to move away).
/// - middle drag, or left drag with Shift held: pans the target with the pointer.
/// - double click (two left presses within 300 ms and 4 pixels, no drag): reset().
///
/// The up direction is the one given to lookAt (default +y) and stays. setPosition places
/// the camera on its orbit: it sets the distance and the angles. Not copyable: it is
/// registered with the events by address.
class ofEasyCam : public ofCamera {
 public:
  ofEasyCam();
  ~ofEasyCam() override;  ///< Stops listening to the events.
  ofEasyCam(const ofEasyCam&) = delete;
  ofEasyCam& operator=(const ofEasyCam&) = delete;

  /// Sets the distance from the target (above 0); also the distance reset() goes back to.
  void setDistance(float distance);
  /// The distance from the target; before any is set or derived, the default one.
  float getDistance() const;
  /// Orbits about @p target from now on; also the target reset() goes back to.
  void setTarget(const ofVec3f& target);
  /// Back to the target and distance last set (the origin and the default distance if
  /// none), viewed from +z.
  void reset();
  /// Follows the mouse (the default).
  void enableMouseInput() { mouseInput = true; }
  /// Ignores the mouse until enableMouseInput.
  void disableMouseInput();
  /// True while it follows the mouse.
  bool getMouseInputEnabled() const { return mouseInput; }

  using ofCamera::setPosition;  // the (x, y, z) form, which goes through the one below
  /// Orbits so that the camera stands at @p p (distance and angles from the target).
  void setPosition(const ofVec3f& p) override;
  /// Sets the target and the up direction the orbit keeps; the camera stays on its orbit.
  void lookAt(const ofVec3f& target, const ofVec3f& up = ofVec3f(0, 1, 0)) override;
  /// Places the camera on its orbit, then begins as ofCamera does.
  void begin() override;

  /// @name Event listeners (registered by the constructor)
  /// @{
  void onMousePressed(const void*, ofMouseEventArgs& a);   ///< Starts a drag or zooms.
  void onMouseDragged(const void*, ofMouseEventArgs& a);   ///< Orbits, zooms or pans.
  void onMouseReleased(const void*, ofMouseEventArgs& a);  ///< Ends a drag.
  void onKeyPressed(const void*, ofKeyEventArgs& a);       ///< Notes Shift.
  void onKeyReleased(const void*, ofKeyEventArgs& a);      ///< Notes Shift.
                                                           /// @}

 private:
  void place();  // the position from target, distance and angles
  // The orbit's frame: up, and the directions yaw 0 looks from and to the right.
  void frame(ofVec3f& u, ofVec3f& back, ofVec3f& right) const;

  float distance = 0.0f;  // 0: the default, derived at first use
  float resetDistance = 0.0f;
  ofVec3f resetTarget;
  float yaw = 0.0f, pitch = 0.0f;  // degrees about up, and towards it
  bool mouseInput = true;
  bool shift = false;
  enum Drag { NONE, ORBIT, ZOOM, PAN } drag = NONE;
  int lastX = 0, lastY = 0;
  int lastClickMs = 0;
  int clickX = 0, clickY = 0;
  bool clickedOnce = false;
};
