#pragma once

/// @file
/// A mesh kept in GPU buffers: drawn without sending its arrays again each frame, and many
/// times over in one call.

#include <cstddef>

#include "ofMesh.h"

/// An ofMesh whose arrays live in OpenGL buffer objects. Everything of ofMesh works as there;
/// the buffers are made and filled at the first draw, and each later draw uploads only what
/// changed since the one before: the elements set in place (setVertex, setColor, ...) and
/// those appended, or everything after clear or computeNormals. A mesh that outgrows its
/// buffer gets a new one half as large again, filled whole. Needs a GL context only to draw;
/// the buffers are freed with the mesh (or with the context, if that goes first).
class ofVboMesh : public ofMesh {
 public:
  /// An empty mesh of triangles.
  ofVboMesh() = default;
  /// An empty mesh that joins its vertices by @p mode.
  explicit ofVboMesh(ofPrimitiveMode mode) : ofMesh(mode) {}
  /// A copy of @p mesh's arrays and mode, uploaded at the first draw.
  ofVboMesh(const ofMesh& mesh) : ofMesh(mesh) {}
  /// A copy of the arrays, mode and usage, with buffers of its own (uploaded at its first
  /// draw); the two meshes change and draw apart.
  ofVboMesh(const ofVboMesh& other) : ofMesh(other), usage_(other.usage_) {}
  /// Takes the arrays and the buffers over; @p other is left empty, with no buffers.
  ofVboMesh(ofVboMesh&& other) noexcept;
  /// Copies the arrays, mode and usage; the buffers are kept and filled anew at the next draw.
  ofVboMesh& operator=(const ofVboMesh& other);
  /// Copies @p mesh's arrays and mode; the buffers are filled anew at the next draw.
  ofVboMesh& operator=(const ofMesh& mesh);
  /// Frees the buffers it holds, and takes @p other's.
  ofVboMesh& operator=(ofVboMesh&& other) noexcept;
  /// Frees the buffers, when the GL context is still there.
  ~ofVboMesh() override;

  /// How the buffers are expected to change, as OpenGL's hint: GL_STATIC_DRAW (set once, the
  /// default), GL_DYNAMIC_DRAW (changed now and then) or GL_STREAM_DRAW (changed every frame).
  /// Takes effect at the next draw, which makes the buffers anew. Any other value logs one
  /// OF_ERROR line and keeps the usage.
  void setUsage(GLenum usage);
  /// The usage set last; GL_STATIC_DRAW unless set.
  GLenum getUsage() const { return usage_; }

  /// Draws the mesh @p count times in one call (glDrawArraysInstanced or
  /// glDrawElementsInstanced). Without a shader every copy lands in the same place; a vertex
  /// shader tells them apart by gl_InstanceID, which needs GLSL 1.40 (\#version 140) or later.
  /// A count of 0 draws nothing; a negative count logs one OF_ERROR line and draws nothing.
  void drawInstanced(int count) const;

  /// How many buffer uploads the draws so far have made (one per array filled or updated), to
  /// check that a static mesh is uploaded once.
  std::size_t getNumUploads() const { return uploads_; }
  /// How many bytes the draws so far have uploaded.
  std::size_t getUploadedBytes() const { return uploadedBytes_; }

 private:
  Sources sources() const override;
  void release();

  GLenum usage_ = GL_STATIC_DRAW;
  mutable GLuint buffers_[kArrays] = {};
  mutable std::size_t capacity_[kArrays] = {};  // elements each buffer holds
  mutable std::size_t synced_[kArrays] = {};    // elements uploaded, from the start
  mutable std::size_t uploads_ = 0, uploadedBytes_ = 0;
  mutable bool loggedInstancing_ = false;
};
