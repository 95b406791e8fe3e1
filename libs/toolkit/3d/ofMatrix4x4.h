#pragma once

/// @file
/// The 4x4 transform matrix, and the calls that read and set OpenGL's matrices with it.

#include "ofVec3f.h"

/// A 4x4 transform for column vectors, stored column-major as OpenGL and GLSL take it:
/// `a * b` applies @p b first, then @p a. Angles are in degrees. The make calls replace the
/// whole matrix; one given bad input (not finite, a zero axis, near >= far, ...) logs one error
/// naming itself and leaves the matrix as it was.
class ofMatrix4x4 {
 public:
  /// The identity.
  ofMatrix4x4();
  /// From 16 floats in column-major order (the layout getPtr gives).
  explicit ofMatrix4x4(const float* columnMajor16);

  /// Element at @p row, @p column (0-3 each).
  float operator()(int row, int column) const { return m[column * 4 + row]; }
  /// Exact element-wise comparison.
  bool operator==(const ofMatrix4x4& o) const;
  /// Any element differs.
  bool operator!=(const ofMatrix4x4& o) const { return !(*this == o); }

  /// Becomes the identity.
  void makeIdentityMatrix();
  /// Becomes a move by (@p x, @p y, @p z).
  void makeTranslationMatrix(float x, float y, float z);
  /// Becomes a move by @p v.
  void makeTranslationMatrix(const ofVec3f& v) { makeTranslationMatrix(v.x, v.y, v.z); }
  /// Becomes a turn of @p angleDegrees about @p axis (right-handed; the axis is normalised).
  void makeRotationMatrix(float angleDegrees, const ofVec3f& axis);
  /// Becomes a turn of @p angleDegrees about (@p ax, @p ay, @p az).
  void makeRotationMatrix(float angleDegrees, float ax, float ay, float az) {
    makeRotationMatrix(angleDegrees, ofVec3f(ax, ay, az));
  }
  /// Becomes a scale by @p sx, @p sy, @p sz along the axes.
  void makeScaleMatrix(float sx, float sy, float sz);
  /// Becomes a scale by the components of @p s.
  void makeScaleMatrix(const ofVec3f& s) { makeScaleMatrix(s.x, s.y, s.z); }
  /// Becomes the view from @p eye towards @p target with @p up roughly up (a right-handed
  /// view: the eye looks down its -z). The eye at the target, or @p up along the line of
  /// sight, has no view and is refused.
  void makeLookAtViewMatrix(const ofVec3f& eye, const ofVec3f& target, const ofVec3f& up);
  /// Becomes a perspective projection: @p fovyDegrees the vertical field (0-180, exclusive),
  /// @p aspect width / height, clip distances 0 < @p nearDist < @p farDist.
  void makePerspectiveMatrix(float fovyDegrees, float aspect, float nearDist, float farDist);
  /// Becomes an orthographic projection of the box from (@p left, @p bottom, -@p nearDist)
  /// to (@p right, @p top, -@p farDist) in view space.
  void makeOrthoMatrix(float left, float right, float bottom, float top, float nearDist,
                       float farDist);

  /// This applied after @p o.
  ofMatrix4x4 operator*(const ofMatrix4x4& o) const;
  /// The point @p p transformed (w = 1, divided by the resulting w).
  ofVec3f operator*(const ofVec3f& p) const;
  /// The inverse. A singular or non-finite matrix has none: one error, and the identity.
  ofMatrix4x4 getInverse() const;
  /// True when every element is a finite number.
  bool isFinite() const;

  /// The 16 floats, column-major: for glLoadMatrixf and ofShader::setUniformMatrix4f.
  const float* getPtr() const { return m; }
  /// The 16 floats, column-major, to change in place.
  float* getPtr() { return m; }

 private:
  float m[16];
};

/// Which of OpenGL's matrices ofGetCurrentMatrix reads.
enum ofMatrixMode {
  OF_MATRIX_MODELVIEW = 0,  ///< The model-view matrix: the view and every transform since.
  OF_MATRIX_PROJECTION = 1  ///< The projection.
};

/// The matrix in force now (read back from OpenGL); the identity, after one error, without a
/// GL context.
ofMatrix4x4 ofGetCurrentMatrix(ofMatrixMode mode);
/// Multiplies the model-view matrix by @p m, as ofTranslate and ofRotate do (m applies
/// first). A matrix with a non-finite element is refused with one error.
void ofMultMatrix(const ofMatrix4x4& m);
/// Replaces the whole model-view matrix with @p m, the view included: after
/// `ofLoadMatrix(ofMatrix4x4())` coordinates are the eye's, not window pixels. The next frame's
/// set-up (or ofPopMatrix) brings the pixel set-up back. Non-finite elements are refused.
void ofLoadMatrix(const ofMatrix4x4& m);
