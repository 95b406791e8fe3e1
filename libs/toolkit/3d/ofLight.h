#pragma once

/// @file
/// Lights, materials and the switch for lighting, shaded per pixel.

#include "ofTypes.h"
#include "ofVec3f.h"

/// Turns lighting on: from now on everything drawn goes through the toolkit's own lighting
/// program (Blinn-Phong, per pixel, both faces lit), with the enabled ofLights and the
/// material in force. Without an ofMaterial a surface takes the current colour (or its
/// vertex colours) as its diffuse and ambient colour. The light and material state is also
/// OpenGL's own, so a sketch's ofShader reads it as gl_LightSource[i], gl_FrontMaterial and
/// gl_LightModel. An ofShader's end() unbinds every program: the solids put the lighting
/// program back on their own; call ofEnableLighting again before drawing meshes lit.
void ofEnableLighting();
/// Turns lighting off: drawing is flat in the current colour again.
void ofDisableLighting();
/// True while lighting is on.
bool ofGetLightingEnabled();
/// Sets the light every lit surface gets whatever the lights (default a dark grey, 50 of 255).
void ofSetGlobalAmbientColor(const ofColor& c);

/// One light of at most eight enabled at once: a point light (the default), a directional
/// light or a spotlight. Diffuse and specular are white, ambient black, no attenuation.
///
/// As in fixed-function OpenGL, the position and direction are taken in the coordinates in
/// force when enable() is called (or a setter while enabled): a light enabled between a
/// camera's begin() and end() stays put in the world, one enabled before begin() moves with
/// the eye. A light that is enabled keeps its slot until disable() or its destruction.
class ofLight {
 public:
  ofLight();
  ~ofLight();                                   ///< Disables the light.
  ofLight(const ofLight&) = delete;             ///< One slot, one owner.
  ofLight& operator=(const ofLight&) = delete;  ///< One slot, one owner.

  /// Light from one point in every direction, weakened by the attenuation.
  void setPointLight();
  /// Parallel light along the direction from the position to the lookAt target.
  void setDirectional();
  /// A cone of light from the position towards the lookAt target: @p cutoffDegrees its
  /// half-angle (0 to 90), @p exponent (0 or more, no upper limit) how fast it fades off
  /// the axis. Bad values: one error, the light unchanged.
  void setSpotlight(float cutoffDegrees = 45.0f, float exponent = 0.0f);

  /// Places the light at (@p x, @p y, @p z).
  void setPosition(float x, float y, float z) { setPosition(ofVec3f(x, y, z)); }
  /// Places the light at @p p.
  void setPosition(const ofVec3f& p);
  /// The position set last.
  ofVec3f getPosition() const { return position; }
  /// Aims a directional light or spotlight at @p target (direction = target - position).
  void lookAt(const ofVec3f& target);

  /// The colour the light adds where it falls on a surface.
  void setDiffuseColor(const ofColor& c);
  /// The colour of its highlights.
  void setSpecularColor(const ofColor& c);
  /// The colour it adds everywhere, lit side or not.
  void setAmbientColor(const ofColor& c);
  /// Weakening with distance d for point lights and spotlights: 1 / (@p constant + @p linear d
  /// + @p quadratic d^2); all 0 or more, not all 0. Default (1, 0, 0).
  void setAttenuation(float constant, float linear = 0.0f, float quadratic = 0.0f);

  /// Switches the light on, in the coordinates in force now. A ninth light logs one error
  /// and stays off.
  void enable();
  /// Switches the light off and frees its slot.
  void disable();
  /// True while enabled.
  bool getIsEnabled() const { return slot >= 0; }

 private:
  void apply() const;  // writes the whole light to its GL slot, under the current transform

  enum Kind { POINT, DIRECTIONAL, SPOT } kind = POINT;
  ofVec3f position, target{0, 0, -1};
  float cutoff = 45.0f, exponent = 0.0f;
  float attenuation[3] = {1, 0, 0};
  ofColor diffuse{255, 255, 255}, specular{255, 255, 255}, ambient{0, 0, 0};
  int slot = -1;  // GL_LIGHT0 + slot while enabled
};

/// The surface colours lit drawing uses between begin() and end(); until set, diffuse and
/// ambient white, specular and emission black, shininess 0.
class ofMaterial {
 public:
  ofMaterial();
  /// The colour under direct light.
  void setDiffuseColor(const ofColor& c) { diffuse = c; }
  /// The colour under ambient light.
  void setAmbientColor(const ofColor& c) { ambient = c; }
  /// The colour of highlights.
  void setSpecularColor(const ofColor& c) { specular = c; }
  /// The colour it gives off with no light at all.
  void setEmissiveColor(const ofColor& c) { emissive = c; }
  /// Highlight sharpness, 0 or more (no upper limit); a bad value logs one error and is kept
  /// out.
  void setShininess(float s);
  /// Lit drawing uses this material (instead of the current colour) until end().
  void begin() const;
  /// Back to the current colour as the surface colour.
  void end() const;

 private:
  ofColor diffuse, ambient, specular, emissive;
  float shininess = 0.0f;
};
