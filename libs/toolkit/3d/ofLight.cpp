// Lighting: the lights and the material are written to OpenGL's own
// fixed-function state (so positions are transformed as GL does it, and any
// shader reads them through the compatibility built-ins), and shaded per
// pixel by one built-in program. What GL cannot hold (spot exponents and
// shininess past 128, which light slots are on, whether a material is in
// force) goes to that program as uniforms.

#define GL_GLEXT_PROTOTYPES 1
#include "ofLight.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include "of3dDetail.h"
#include "ofGraphics.h"
#include "ofPlatform.h"
#include "ofUtils.h"
#include "ofUtilsDetail.h"

namespace {

// Also the length of the shader's lightOn and spotExponent arrays and of its light loop, and the
// number of GL_LIGHTn slots handed out; slots, lightOn and spotExponent are sized by it, so
// changing it means changing the literal 8s in the fragment source too.
constexpr int kMaxLights = 8;

// Hands the fragment stage eye-space position and normal, and flags a mirroring model-view by the
// sign of its 3x3 determinant (the triple product of its columns): ofScale(1, -1, 1) gives -1, so
// mirrored is 1.
const char* kVertexSource = R"(#version 120
varying vec3 eyePos;
varying vec3 eyeNormal;
varying float mirrored;
void main() {
  eyePos = vec3(gl_ModelViewMatrix * gl_Vertex);
  eyeNormal = gl_NormalMatrix * gl_Normal;
  // A model-view that mirrors (the pixel projection's y flip, ofScale(1, -1, 1)) turns every
  // winding round, so the face GL calls front is the back of the solid.
  mat3 m = mat3(gl_ModelViewMatrix);
  mirrored = dot(m[0], cross(m[1], m[2])) < 0.0 ? 1.0 : 0.0;
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
  gl_Position = ftransform();
}
)";

// Blinn-Phong per pixel over each slot whose lightOn is 1. Without a material the vertex colour
// (times the texture when textured is 1) stands in for diffuse and ambient, while specular always
// comes from GL's material. With attenuation (1, 0, 0) fade stays 1 at any distance; spot cones
// are tested only when GL's cutoff is 90 or less.
const char* kFragmentSource = R"(#version 120
uniform int lightOn[8];
uniform float spotExponent[8];
uniform int useMaterial;
uniform float shininess;
uniform int textured;
uniform sampler2D tex0;
varying vec3 eyePos;
varying vec3 eyeNormal;
varying float mirrored;
void main() {
  vec3 n = normalize(eyeNormal);
  // Two-sided: the back of a face is lit as the back, whatever the transform's handedness.
  if (gl_FrontFacing == (mirrored > 0.5)) n = -n;
  vec3 v = normalize(-eyePos);
  vec4 base = gl_Color;
  if (textured == 1) base *= texture2D(tex0, gl_TexCoord[0].st);
  vec4 matDiffuse = useMaterial == 1 ? gl_FrontMaterial.diffuse : base;
  vec4 matAmbient = useMaterial == 1 ? gl_FrontMaterial.ambient : base;
  vec4 matSpecular = gl_FrontMaterial.specular;
  vec3 colour = gl_FrontMaterial.emission.rgb + gl_LightModel.ambient.rgb * matAmbient.rgb;
  for (int i = 0; i < 8; i++) {
    if (lightOn[i] == 0) continue;
    vec4 p = gl_LightSource[i].position;
    vec3 l;
    float fade = 1.0;
    if (p.w == 0.0) {
      l = normalize(p.xyz);
    } else {
      l = p.xyz - eyePos;
      float d = length(l);
      l /= d;
      fade = 1.0 / (gl_LightSource[i].constantAttenuation +
                    gl_LightSource[i].linearAttenuation * d +
                    gl_LightSource[i].quadraticAttenuation * d * d);
      if (gl_LightSource[i].spotCutoff <= 90.0) {
        float c = dot(-l, normalize(gl_LightSource[i].spotDirection));
        fade *= c < gl_LightSource[i].spotCosCutoff ? 0.0 : pow(max(c, 1e-6), spotExponent[i]);
      }
    }
    colour += gl_LightSource[i].ambient.rgb * matAmbient.rgb * fade;
    float diffuse = max(dot(n, l), 0.0);
    colour += gl_LightSource[i].diffuse.rgb * matDiffuse.rgb * diffuse * fade;
    if (diffuse > 0.0) {
      float s = pow(max(dot(n, normalize(l + v)), 1e-6), shininess);
      colour += gl_LightSource[i].specular.rgb * matSpecular.rgb * s * fade;
    }
  }
  gl_FragColor = vec4(colour, matDiffuse.a);
}
)";

}  // namespace

namespace {

// Module state: one program, which slot each light holds, the uniforms.
GLuint program = 0;
// Set before the first compile so a program that fails to build is tried once only; later calls to
// ensureProgram return false at once.
bool programFailed = false;
bool lighting = false;
bool everLit = false;      // ofEnableLighting was called at least once
bool warnedUnlit = false;  // the lights-on-lighting-off warning was given
// Lets ofEnableLighting put in its grey ambient only when the sketch has not set one itself.
bool ambientSet = false;
// Which ofLight holds each GL light index, nullptr where free; lightOn mirrors it as ints for the
// uniform upload.
const ofLight* slots[kMaxLights] = {};
int lightOn[kMaxLights] = {};
// The full exponent per slot, since GL's own spot exponent is capped at 128.
float spotExponent[kMaxLights] = {};
int useMaterial = 0;
float materialShininess = 0.0f;
GLint texturedLocation = -1;  // of the "textured" uniform, found at link
// Starts at 0, the value a linked program's uniforms start with, so the first untextured draw sets
// nothing.
int texturedUniform = 0;      // its value in the program

// Maps 0-255 channels to GL's 0-1 range, e.g. 50 becomes about 0.196.
void toFloats(const ofColor& c, float out[4]) {
  out[0] = c.r / 255.0f;
  out[1] = c.g / 255.0f;
  out[2] = c.b / 255.0f;
  out[3] = c.a / 255.0f;
}

// Returns 0 on failure after logging; the log is cut to 1024 bytes.
GLuint compile(GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = "";
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    ofLog(OF_LOG_ERROR, "ofEnableLighting: the lighting program did not compile: %s", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds the program at most once; true whenever a linked program exists.
bool ensureProgram() {
  if (program != 0) return true;
  if (programFailed) return false;
  programFailed = true;  // until it links
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentSource);
  if (vs == 0 || fs == 0) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The shaders stay attached to the linked program, so deleting them here frees them with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    ofLog(OF_LOG_ERROR, "ofEnableLighting: the lighting program did not link; drawing stays flat");
    glDeleteProgram(p);
    return false;
  }
  program = p;
  programFailed = false;
  // Looked up once so prepareDraw can set it per draw without a name lookup.
  texturedLocation = glGetUniformLocation(p, "textured");
  return true;
}

// Uploads the uniforms; the program need not be the current one.
void syncUniforms() {
  if (program == 0) return;
  GLint previous = 0;
  // glUniform writes only to the current program, so it is bound for the uploads and the previous
  // one is bound again after.
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program);
  glUniform1iv(glGetUniformLocation(program, "lightOn"), kMaxLights, lightOn);
  glUniform1fv(glGetUniformLocation(program, "spotExponent"), kMaxLights, spotExponent);
  glUniform1i(glGetUniformLocation(program, "useMaterial"), useMaterial);
  glUniform1f(glGetUniformLocation(program, "shininess"), materialShininess);
  // The texture is always read from unit 0.
  glUniform1i(glGetUniformLocation(program, "tex0"), 0);
  glUseProgram(static_cast<GLuint>(previous));
}

}  // namespace

// ---- the switch -------------------------------------------------------------

void ofEnableLighting() {
  // Every call below needs a context; without one nothing changes.
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofEnableLighting: no OpenGL context yet; call it from setup or draw");
    return;
  }
  if (!ensureProgram()) return;
  if (!ambientSet) ofSetGlobalAmbientColor(ofColor(50, 50, 50));
  lighting = true;
  everLit = true;
  glEnable(GL_LIGHTING);
  // Lights enabled or changed before the program existed skipped their uploads (syncUniforms
  // returns at once on program 0), so this catches the uniforms up.
  syncUniforms();
  glUseProgram(program);
}

void ofDisableLighting() {
  // A second call, or one before any enable, does nothing.
  if (!lighting) return;
  lighting = false;
  glDisable(GL_LIGHTING);
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  // Unbinds only the lighting program, so a sketch's own shader bound in between stays bound.
  if (static_cast<GLuint>(current) == program) glUseProgram(0);
}

bool ofGetLightingEnabled() { return lighting; }

void ofSetGlobalAmbientColor(const ofColor& c) {
  float f[4];
  toFloats(c, f);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, f);
  ambientSet = true;
}

// Run before each draw with whether it is textured; it binds the lighting program when no other is
// bound and keeps the textured uniform in step.
void ofLightingDetail::prepareDraw(bool textured) {
  // A new user's mistake: lights on, lighting never turned on, so the solids come out flat.
  // Said once, at the first draw that shows it; turning it on here would change what a
  // sketch that lights only some of its drawing shows.
  if (!lighting && !everLit && !warnedUnlit) {
    for (int i = 0; i < kMaxLights; i++) {
      if (slots[i] == nullptr) continue;
      ofLog(OF_LOG_WARNING,
            "ofLight::enable: a light is on but lighting is off, so it lights nothing; call "
            "ofEnableLighting() before drawing what it should light");
      warnedUnlit = true;
      break;
    }
  }
  // Unlit drawing, or a failed program, leaves GL's state alone.
  if (!lighting || program == 0) return;
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  // A sketch's own shader stays in charge; an ended one gave the program up.
  if (current != 0 && static_cast<GLuint>(current) != program) return;
  // Only this branch binds a program; otherwise the lighting program is already current and the
  // uniform write below reaches it.
  if (current == 0) glUseProgram(program);
  // Set only when it changes: a thousand solids a frame must not look the name up each time.
  const int value = textured ? 1 : 0;
  if (value != texturedUniform) {
    glUniform1i(texturedLocation, value);
    texturedUniform = value;
  }
}

// ---- lights -------------------------------------------------------------------

ofLight::ofLight() {}

// With a context, disable turns the GL light off too; without one only the bookkeeping is cleared,
// so a later light can take the slot.
ofLight::~ofLight() {
  if (slot < 0) return;
  if (ofPlatformHasGLContext()) {
    disable();
    return;
  }
  slots[slot] = nullptr;
  lightOn[slot] = 0;
}

// Does nothing until enable gives the light a slot, so setters called before then only store;
// enable calls apply to write them all.
void ofLight::apply() const {
  if (slot < 0) return;
  const GLenum id = GL_LIGHT0 + static_cast<GLenum>(slot);
  float f[4];
  toFloats(diffuse, f);
  glLightfv(id, GL_DIFFUSE, f);
  toFloats(specular, f);
  glLightfv(id, GL_SPECULAR, f);
  toFloats(ambient, f);
  glLightfv(id, GL_AMBIENT, f);
  glLightf(id, GL_CONSTANT_ATTENUATION, attenuation[0]);
  glLightf(id, GL_LINEAR_ATTENUATION, attenuation[1]);
  glLightf(id, GL_QUADRATIC_ATTENUATION, attenuation[2]);
  // Used both as the spot direction and, negated, as the directional light's position; target
  // equal to position makes it zero.
  const ofVec3f dir = target - position;
  if (kind == DIRECTIONAL) {
    // GL's directional position points towards the light.
    const float p[4] = {-dir.x, -dir.y, -dir.z, 0.0f};
    // GL transforms the position by the model-view in force at this call, so a light set inside a
    // camera's begin sits in that camera's world.
    glLightfv(id, GL_POSITION, p);
  } else {
    const float p[4] = {position.x, position.y, position.z, 1.0f};
    glLightfv(id, GL_POSITION, p);
  }
  const float d[3] = {dir.x, dir.y, dir.z};
  glLightfv(id, GL_SPOT_DIRECTION, d);
  // 180 is GL's "no cone", which the shader also skips, so point and directional lights ignore
  // cutoff and exponent.
  glLightf(id, GL_SPOT_CUTOFF, kind == SPOT ? cutoff : 180.0f);
  // GL holds 0-128; the program takes any exponent from its uniform.
  glLightf(id, GL_SPOT_EXPONENT, std::fmin(exponent, 128.0f));
  spotExponent[slot] = exponent;
  syncUniforms();
}

void ofLight::setPointLight() {
  kind = POINT;
  apply();
}

void ofLight::setDirectional() {
  kind = DIRECTIONAL;
  apply();
}

// GL takes cutoffs of 0 to 90 or exactly 180; 180 is reserved for the non-spot kinds.
void ofLight::setSpotlight(float cutoffDegrees, float exp) {
  if (!ofUtilsDetail::allFinite({cutoffDegrees, exp}) || cutoffDegrees < 0.0f ||
      cutoffDegrees > 90.0f || exp < 0.0f) {
    ofLog(OF_LOG_ERROR,
          "ofLight::setSpotlight: give a cutoff of 0 to 90 degrees and an exponent of 0 or "
          "more; the light is unchanged");
    return;
  }
  kind = SPOT;
  cutoff = cutoffDegrees;
  exponent = exp;
  apply();
}

void ofLight::setPosition(const ofVec3f& p) {
  if (!ofUtilsDetail::allFinite({p.x, p.y, p.z})) {
    ofLog(OF_LOG_ERROR, "ofLight::setPosition: coordinates must be finite; unchanged");
    return;
  }
  position = p;
  apply();
}

void ofLight::lookAt(const ofVec3f& t) {
  // A target on the position would leave a zero direction to normalise.
  if (!ofUtilsDetail::allFinite({t.x, t.y, t.z}) || t == position) {
    ofLog(OF_LOG_ERROR,
          "ofLight::lookAt: give a finite target other than the light's position; unchanged");
    return;
  }
  target = t;
  apply();
}

void ofLight::setDiffuseColor(const ofColor& c) {
  diffuse = c;
  apply();
}

void ofLight::setSpecularColor(const ofColor& c) {
  specular = c;
  apply();
}

void ofLight::setAmbientColor(const ofColor& c) {
  ambient = c;
  apply();
}

// All three at 0 would make the shader's fade a division by zero.
void ofLight::setAttenuation(float c, float l, float q) {
  if (!ofUtilsDetail::allFinite({c, l, q}) || c < 0.0f || l < 0.0f || q < 0.0f ||
      c + l + q == 0.0f) {
    ofLog(OF_LOG_ERROR, "ofLight::setAttenuation: give factors of 0 or more, not all 0; unchanged");
    return;
  }
  attenuation[0] = c;
  attenuation[1] = l;
  attenuation[2] = q;
  apply();
}

void ofLight::enable() {
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofLight::enable: no OpenGL context yet; call it from setup or draw");
    return;
  }
  if (slot < 0) {
    // Takes the lowest free slot; an already enabled light keeps its slot and is simply applied
    // again.
    for (int i = 0; i < kMaxLights && slot < 0; i++)
      if (slots[i] == nullptr) slot = i;
    if (slot < 0) {
      ofLog(OF_LOG_ERROR,
            "ofLight::enable: %d lights are already on, the most there can be; disable one "
            "first",
            kMaxLights);
      return;
    }
    slots[slot] = this;
    lightOn[slot] = 1;
  }
  glEnable(GL_LIGHT0 + static_cast<GLenum>(slot));
  apply();
}

void ofLight::disable() {
  if (slot < 0) return;
  glDisable(GL_LIGHT0 + static_cast<GLenum>(slot));
  slots[slot] = nullptr;
  lightOn[slot] = 0;
  // -1 marks the light as holding no slot, which apply, disable and the destructor all test.
  slot = -1;
  syncUniforms();
}

// ---- material -----------------------------------------------------------------

ofMaterial::ofMaterial()
    : diffuse(255, 255, 255), ambient(255, 255, 255), specular(0, 0, 0), emissive(0, 0, 0) {}

// Stored unclamped: GL gets at most 128 in begin, the shader's uniform gets the full value.
void ofMaterial::setShininess(float s) {
  if (!std::isfinite(s) || s < 0.0f) {
    ofLog(OF_LOG_ERROR, "ofMaterial::setShininess: give 0 or more; unchanged");
    return;
  }
  shininess = s;
}

// Writes both faces, and useMaterial 1 makes the shader take diffuse and ambient from here instead
// of the vertex colour.
void ofMaterial::begin() const {
  float f[4];
  toFloats(diffuse, f);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, f);
  toFloats(ambient, f);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, f);
  toFloats(specular, f);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, f);
  toFloats(emissive, f);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, f);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::fmin(shininess, 128.0f));
  useMaterial = 1;
  materialShininess = shininess;
  syncUniforms();
}

// Diffuse and ambient need no reset: with useMaterial 0 the shader takes them from the vertex
// colour, but it still reads GL's specular, so that goes back to black.
void ofMaterial::end() const {
  // GL's initial material: no highlight, no emission.
  const float black[4] = {0, 0, 0, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
  useMaterial = 0;
  materialShininess = 0.0f;
  syncUniforms();
}
