// The plain GLUT peer of bench_3d: the same lit triangles from the same
// place with the same shaders, in raw OpenGL and nothing of the toolkit; what
// the toolkit's 3-D drawing is measured against (scripts/bench.sh 3d).
// Usage: glut_3d instanced|boxes|model SECS [MODEL_FILE]

#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "../frame_meter.h"
#include "../lit_scenes.h"

namespace {

// The toolkit's built-in lighting program, copied as it is.
const char* kLitVertex = R"(#version 120
varying vec3 eyePos;
varying vec3 eyeNormal;
void main() {
  eyePos = vec3(gl_ModelViewMatrix * gl_Vertex);
  eyeNormal = gl_NormalMatrix * gl_Normal;
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
  gl_Position = ftransform();
}
)";

// Lights each fragment: the normal is flipped on back faces, and the material is gl_FrontMaterial
// when useMaterial is 1, otherwise the vertex colour. Each light with a nonzero lightOn entry adds
// ambient, diffuse and a half-vector specular, the specular only where diffuse is positive. A
// position with w of 0 is a direction; any other is a point, faded by its attenuation and, when
// spotCutoff is at most 90, cut to zero outside the cone. Alpha comes from the diffuse material.
const char* kLitFragment = R"(#version 120
uniform int lightOn[8];
uniform float spotExponent[8];
uniform int useMaterial;
uniform float shininess;
uniform int textured;
uniform sampler2D tex0;
varying vec3 eyePos;
varying vec3 eyeNormal;
void main() {
  vec3 n = normalize(eyeNormal);
  if (!gl_FrontFacing) n = -n;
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

// State shared by main and display: main sets the scene name, program, buffers and meter before
// the loop starts, and upload sets indexCount.
std::string scene;
GLuint program = 0;
GLuint vbo[3] = {0, 0, 0}, ibo = 0;
GLsizei indexCount = 0;
FrameMeter* meter = nullptr;

// Compiles both stages and exits with the driver's log on the first compile failure; each shader
// is deleted once attached, so it lives only as long as the program.
GLuint link(const char* vs, const char* fs) {
  const GLuint p = glCreateProgram();
  for (auto [type, src] :
       {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024];
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      std::fprintf(stderr, "glut_3d: %s\n", log);
      std::exit(1);
    }
    glAttachShader(p, s);
    glDeleteShader(s);
  }
  glLinkProgram(p);
  return p;
}

// Byte sizes are element counts times four, the size of float and unsigned here; indexCount is
// what every draw in display uses.
void upload(const std::vector<float>& pos, const std::vector<float>& nrm,
            const std::vector<float>& tex, const std::vector<unsigned>& idx) {
  glGenBuffers(3, vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
  glBufferData(GL_ARRAY_BUFFER, pos.size() * 4, pos.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vbo[1]);
  glBufferData(GL_ARRAY_BUFFER, nrm.size() * 4, nrm.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vbo[2]);
  glBufferData(GL_ARRAY_BUFFER, tex.size() * 4, tex.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
  indexCount = static_cast<GLsizei>(idx.size());
}

// Points the fixed-function vertex, normal and texture-coordinate arrays at the three buffers at
// offset 0, tightly packed, and binds the index buffer. It runs once after upload; nothing else
// rebinds buffers, so the bindings hold for every frame.
void bindArrays() {
  glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, vbo[1]);
  glEnableClientState(GL_NORMAL_ARRAY);
  glNormalPointer(GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, vbo[2]);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

// A box of side s: 6 faces of 4 corners, as ofMesh::box makes it.
void makeBox(float s) {
  // Each face row is its normal, then the axes its corners span; a corner is (normal + u * cx + v
  // * cy) * h, so the first face's corner (-1, -1) is (-h, -h, h).
  const float h = s / 2;
  const float faces[6][3][3] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  // Corners go round each face, so the indices first, first+1, first+2 and first, first+2, first+3
  // make its two triangles: 24 vertices and 36 indices in all.
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<float> pos, nrm, tex;
  std::vector<unsigned> idx;
  for (const auto& f : faces) {
    const unsigned first = static_cast<unsigned>(pos.size() / 3);
    for (const auto& c : corners) {
      for (int k = 0; k < 3; k++) pos.push_back((f[0][k] + f[1][k] * c[0] + f[2][k] * c[1]) * h);
      nrm.insert(nrm.end(), {f[0][0], f[0][1], f[0][2]});
      // Texture coordinates run from 0 to 1 with v flipped: corner (-1, -1) maps to (0, 1).
      tex.insert(tex.end(), {(c[0] + 1) / 2, (1 - c[1]) / 2});
    }
    idx.insert(idx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  upload(pos, nrm, tex, idx);
}

void loadModel(const char* path) {
  // Triangulation guarantees three indices per face, which the index loop below reads; only the
  // first mesh is used.
  const aiScene* sc = aiImportFile(path, aiProcess_Triangulate | aiProcess_FlipUVs);
  if (sc == nullptr || sc->mNumMeshes == 0) {
    std::fprintf(stderr, "glut_3d: cannot load %s\n", path);
    std::exit(1);
  }
  const aiMesh* m = sc->mMeshes[0];
  std::vector<float> pos, nrm, tex;
  std::vector<unsigned> idx;
  for (unsigned i = 0; i < m->mNumVertices; i++) {
    pos.insert(pos.end(), {m->mVertices[i].x, m->mVertices[i].y, m->mVertices[i].z});
    nrm.insert(nrm.end(), {m->mNormals[i].x, m->mNormals[i].y, m->mNormals[i].z});
    tex.insert(tex.end(), {m->mTextureCoords[0][i].x, m->mTextureCoords[0][i].y});
  }
  for (unsigned f = 0; f < m->mNumFaces; f++)
    for (unsigned c = 0; c < 3; c++) idx.push_back(m->mFaces[f].mIndices[c]);
  // The scene is released before the upload because the vectors already hold copies of its data.
  aiReleaseImport(sc);
  upload(pos, nrm, tex, idx);
}

void display() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  const glm::vec3 eye(lit::kEye[0], lit::kEye[1], lit::kEye[2]);
  // The clip planes follow the eye's distance: length(0, 300, 900) is about 948.7, so near is
  // about 9.49 and far about 94,868.
  const float d = glm::length(eye);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(glm::value_ptr(
      glm::perspective(glm::radians(60.0f), float(lit::kWidth) / lit::kHeight, d / 100, d * 100)));
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(glm::value_ptr(glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0))));
  // The light, under the view, as ofLight::enable sets it.
  const float lightPos[4] = {-lit::kLightDir[0], -lit::kLightDir[1], -lit::kLightDir[2], 0};
  // Set after the view matrix is loaded, so the light is carried into eye space; w of 0 makes it
  // directional, pointing toward the light, against kLightDir.
  glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
  // This colour reaches the lighting shader as gl_Color, its material while useMaterial is 0; the
  // instancing shader ignores it.
  glColor4f(200 / 255.0f, 180 / 255.0f, 160 / 255.0f, 1);
  glUseProgram(program);
  if (scene == "instanced") {
    // One call draws the box 10,000 times, each instance moved by the shader from gl_InstanceID.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, lit::kInstances);
  } else if (scene == "boxes") {
    // One draw call per box: the unit box scaled to 12 at its grid cell, so i = 123 sits at (-60,
    // -100, -140).
    for (int i = 0; i < lit::kBoxes; i++) {
      float p[3];
      lit::boxPosition(i, p);
      glPushMatrix();
      glTranslatef(p[0], p[1], p[2]);
      glScalef(lit::kBoxSize, lit::kBoxSize, lit::kBoxSize);
      glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
      glPopMatrix();
    }
  } else {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glUseProgram(0);
  glutSwapBuffers();
  // Checked after the swap, so each counted frame has been presented; the process ends once the
  // RESULT line is out.
  if (meter->frame(" scene=" + scene)) std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  // GLUT is initialised before the argument check so it takes its own options out of argc and argv
  // first.
  glutInit(&argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: glut_3d instanced|boxes|model SECS [MODEL_FILE]\n");
    return 2;
  }
  scene = argv[1];
  // The meter's warm-up starts counting here, before the window and the buffers exist.
  meter = new FrameMeter("glut_" + scene, std::atof(argv[2]));
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(lit::kWidth, lit::kHeight);
  glutCreateWindow("glut_3d");
  glutDisplayFunc(display);
  // Posting a redisplay whenever idle keeps frames coming back to back, unpaced.
  glutIdleFunc(glutPostRedisplay);
  glViewport(0, 0, lit::kWidth, lit::kHeight);
  // The global ambient the lighting shader reads through gl_LightModel.ambient.
  const float ambient[4] = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  if (scene == "instanced") {
    program = link(lit::kInstancedVertex, lit::kInstancedFragment);
    // A box of side 6 for each instance, against the shader's cell spacing of 9.
    makeBox(6);
  } else {
    program = link(kLitVertex, kLitFragment);
    // The uniforms are set once with the program bound, and they stay set: only light 0 on, no
    // spot exponent, vertex-colour material, no texture. A shininess of 0 makes pow give 1, so
    // specular is added in full wherever diffuse is positive.
    glUseProgram(program);
    const int on[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    const float zero[8] = {};
    glUniform1iv(glGetUniformLocation(program, "lightOn"), 8, on);
    glUniform1fv(glGetUniformLocation(program, "spotExponent"), 8, zero);
    glUniform1i(glGetUniformLocation(program, "useMaterial"), 0);
    glUniform1f(glGetUniformLocation(program, "shininess"), 0);
    glUniform1i(glGetUniformLocation(program, "textured"), 0);
    glUseProgram(0);
    // The boxes scene uploads a unit box that display scales; the model scene needs its file
    // argument, and without it the program returns 2.
    if (scene == "boxes")
      makeBox(1);
    else if (argc > 3)
      loadModel(argv[3]);
    else
      return 2;
  }
  // One binding serves all three scenes, since each uploads exactly one mesh.
  bindArrays();
  glutMainLoop();
}
