#pragma once

/// @file
/// GLSL programs: loaded from files or strings, reloaded live when their files change, with
/// uniforms that may be set at any time.

#include <memory>
#include <string>

#include "ofConstants.h"
#include "ofTypes.h"

class ofTexture;
class ofImage;
class ofFbo;

/// A GLSL program that everything the toolkit draws between begin() and end() goes through:
/// shapes, meshes, pictures, text, and ofRect across the window for shader art.
///
/// What a program gets: GLSL `#version 120` with the compatibility built-ins (`gl_Vertex`,
/// `gl_Color` = the current colour or a mesh's colours, `gl_MultiTexCoord0` on pictures,
/// canvases, textures and textured meshes, `gl_Normal`, `gl_ModelViewProjectionMatrix`), and
/// `#version 150 compatibility`/`330 compatibility` with the same built-ins (a core-style
/// `#version 330` vertex stage finds the position at attribute 0). A textured toolkit draw
/// binds its texture to unit 0, so `uniform sampler2D tex0;` reads it without being set; give
/// further textures units from 1 up. With no vertex stage (load("", frag)) GL's own vertex
/// stage runs: the fragment stage gets `gl_Color` and `gl_TexCoord[0]`.
///
/// Uniforms may be set at any time after construction, in setup as well: they are kept and
/// sent when the program is bound, and again after every reload. A name the program does not
/// have, or a value of the wrong type for it, warns once per name and program.
///
/// Errors: a file that is missing, unreadable, empty or not text, and GLSL that does not
/// compile or link, give one OF_ERROR line each (file, line and the driver's message); the
/// last good program stays in use. begin() on a shader that never compiled draws without a
/// shader and says so once. Cannot be copied (one GL program, one owner).
class ofShader {
 public:
  ofShader();                                     ///< No program until load() or linkProgram().
  ofShader(const ofShader&) = delete;             ///< One GL program, one owner.
  ofShader& operator=(const ofShader&) = delete;  ///< One GL program, one owner.
  ~ofShader();  ///< Ends it if bound (with a warning) and frees the program.

  /// Compiles and links @p vertPath and @p fragPath (either may be "" for GL's own stage:
  /// load("", "art.frag") is a fragment-only program). A relative path is taken from the
  /// data folder (ofToDataPath). False, keeping any program already there, when it fails.
  bool load(const std::string& vertPath, const std::string& fragPath);
  /// load(@p baseName + ".vert", @p baseName + ".frag").
  bool load(const std::string& baseName);
  /// Compiles @p source as the @p type stage (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER) for the
  /// next linkProgram(); replaces an earlier stage of that type.
  bool setupShaderFromSource(GLenum type, const std::string& source);
  /// Reads @p path and compiles it as the @p type stage, as setupShaderFromSource; the file
  /// is watched with setAutoReload.
  bool setupShaderFromFile(GLenum type, const std::string& path);
  /// Links the stages set up so far into the program begin() binds.
  bool linkProgram();
  /// Whether a program has linked (a later broken edit does not change it).
  bool isLoaded() const;
  /// The GL program name; 0 before the first link.
  unsigned int getProgram() const;

  /// Binds the program: what the toolkit draws until end() goes through it. With auto reload
  /// on, files saved since the last check are compiled and linked first. A second begin()
  /// without end(), or begin() while another shader is bound, logs an error and does nothing.
  void begin();
  /// Back to drawing without a shader. Without a matching begin() it logs an error.
  void end();

  /// Watches the files the stages came from (inotify; a modification-time check at most every
  /// 250 ms where inotify is not available). A saved change is compiled and linked at the next
  /// begin(); a broken one is reported once, and the last good program stays in use.
  void setAutoReload(bool autoReload);

  /// @name Uniforms
  /// Set by name; kept, and sent when the program is bound (at once between begin and end).
  /// @{
  void setUniform1i(const std::string& name, int v1);                  ///< int, bool, sampler.
  void setUniform2i(const std::string& name, int v1, int v2);          ///< ivec2.
  void setUniform3i(const std::string& name, int v1, int v2, int v3);  ///< ivec3.
  void setUniform4i(const std::string& name, int v1, int v2, int v3, int v4);          ///< ivec4.
  void setUniform1f(const std::string& name, float v1);                                ///< float.
  void setUniform2f(const std::string& name, float v1, float v2);                      ///< vec2.
  void setUniform3f(const std::string& name, float v1, float v2, float v3);            ///< vec3.
  void setUniform4f(const std::string& name, float v1, float v2, float v3, float v4);  ///< vec4.
  void setUniform2f(const std::string& name, const ofPoint& p);  ///< vec2 from x and y.
  void setUniform3f(const std::string& name, const ofPoint& p);  ///< vec3 from x, y and z.
  /// vec4 from a colour, each channel divided by 255 (GLSL colours run 0-1).
  void setUniform4f(const std::string& name, const ofColor& c);
  /// vec3 from a colour's red, green and blue, each divided by 255.
  void setUniform3f(const std::string& name, const ofColor& c);
  /// float[@p count] from @p values.
  void setUniform1fv(const std::string& name, const float* values, int count);
  /// vec2[@p count] from 2 x @p count @p values.
  void setUniform2fv(const std::string& name, const float* values, int count);
  /// vec3[@p count] from 3 x @p count @p values.
  void setUniform3fv(const std::string& name, const float* values, int count);
  /// vec4[@p count] from 4 x @p count @p values.
  void setUniform4fv(const std::string& name, const float* values, int count);
  /// mat4 from 16 floats, column after column.
  void setUniformMatrix4f(const std::string& name, const float* columnMajor16);
  /// sampler2D: binds @p texture to unit @p unit while the program is bound (unit 0 is the
  /// one toolkit pictures bind their own texture to; use 1 and up beside them). A canvas's
  /// texture is sampled with GL's rows, bottom row first.
  void setUniformTexture(const std::string& name, const ofTexture& texture, int unit);
  /// sampler2D from a picture's texture (made first if it is not yet).
  void setUniformTexture(const std::string& name, const ofImage& image, int unit);
  /// sampler2D from a canvas's texture.
  void setUniformTexture(const std::string& name, const ofFbo& canvas, int unit);
  /// @}

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
