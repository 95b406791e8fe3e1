// 10,000 cubes in one draw call: one box mesh in GPU buffers drawn with
// drawInstanced, and a vertex shader that places and colours each copy by
// gl_InstanceID on a 100 x 100 grid of rolling hills. The shader lights them
// itself from gl_LightSource[0], which an ofLight keeps in step, so it needs
// no uniforms of its own. Drag to fly round; Esc ends it.
#include "ofMain.h"

namespace {

const char* kVertex = R"(#version 140
#extension GL_ARB_compatibility : enable
out vec3 colour;
void main() {
  int i = gl_InstanceID;
  vec2 cell = vec2(float(i % 100), float(i / 100)) - 49.5;
  float h = 30.0 * sin(cell.x * 0.21) * cos(cell.y * 0.17);
  vec4 p = gl_Vertex + vec4(cell.x * 9.0, h, cell.y * 9.0, 0.0);
  vec3 n = normalize(gl_NormalMatrix * gl_Normal);
  vec3 l = normalize(gl_LightSource[0].position.xyz);
  vec3 base = mix(vec3(0.15, 0.35, 0.8), vec3(0.95, 0.55, 0.2), (h + 30.0) / 60.0);
  colour = base * (0.25 + gl_LightSource[0].diffuse.rgb * max(dot(n, l), 0.0));
  gl_Position = gl_ModelViewProjectionMatrix * p;
}
)";

const char* kFragment = R"(#version 140
in vec3 colour;
out vec4 fragColour;
void main() { fragColour = vec4(colour, 1.0); }
)";

}  // namespace

class CubesApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(12, 12, 18);
    cubes = ofVboMesh(ofMesh::box(6, 6, 6));
    shader.setupShaderFromSource(GL_VERTEX_SHADER, kVertex);
    shader.setupShaderFromSource(GL_FRAGMENT_SHADER, kFragment);
    shader.linkProgram();  // an error line says why, and nothing is drawn
    cam.setDistance(900);
    cam.setPosition(500, 420, 600);
    sun.setDirectional();
    sun.setPosition(0, 0, 0);
    sun.lookAt(ofVec3f(-0.3f, -1, -0.5f));
  }

  void draw() override {
    ofEnableDepthTest();
    cam.begin();
    sun.enable();  // in the world: the shader reads its direction in eye space
    shader.begin();
    cubes.drawInstanced(10000);
    shader.end();
    sun.disable();
    cam.end();
    ofDisableDepthTest();
  }

 private:
  ofVboMesh cubes;
  ofShader shader;
  ofEasyCam cam;
  ofLight sun;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 900, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new CubesApp());
}
