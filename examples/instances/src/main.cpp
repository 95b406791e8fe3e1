// Instances: 10,000 arrows from one draw call. The mesh holds a single arrow
// of three triangles; ofVboMesh::drawInstanced draws it 10,000 times, and the
// vertex shader places each copy by gl_InstanceID on a 125 x 80 grid, turns
// it to point at the pointer and colours it by its distance. Nothing is sent
// per arrow from the CPU: the pointer is one uniform. Esc ends it.
#include <cstdio>

#include "ofMain.h"

// #version 140 is the first with gl_InstanceID; the compatibility built-ins
// (gl_Vertex, gl_ModelViewProjectionMatrix) are still there in this context.
static const char* kVertex = R"(#version 140
uniform vec2 pointer;
uniform vec2 origin;
uniform vec2 spacing;
void main() {
  vec2 cell = origin + spacing * vec2(float(gl_InstanceID % 125), float(gl_InstanceID / 125));
  vec2 to = pointer - cell;
  float d = length(to);
  vec2 dir = d > 0.5 ? to / d : vec2(1.0, 0.0);
  // Near the pointer the arrows grow; far away they shrink to a dot.
  float size = mix(1.5, 0.7, smoothstep(0.0, 500.0, d));
  vec2 p = cell + size * (dir * gl_Vertex.x + vec2(-dir.y, dir.x) * gl_Vertex.y);
  float t = clamp(d / 600.0, 0.0, 1.0);
  gl_FrontColor = vec4(mix(vec3(1.0, 0.85, 0.3), vec3(0.2, 0.45, 1.0), t), 1.0);
  gl_Position = gl_ModelViewProjectionMatrix * vec4(p, 0.0, 1.0);
}
)";
static const char* kFragment = R"(#version 140
void main() { gl_FragColor = gl_Color; }
)";

class InstancesApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(10, 12, 20);
    shader.setupShaderFromSource(GL_VERTEX_SHADER, kVertex);
    shader.setupShaderFromSource(GL_FRAGMENT_SHADER, kFragment);
    shader.linkProgram();
    // One arrow pointing along +x, about 6 pixels long: a shaft of two
    // triangles and a head, four corners shared through indices.
    for (const ofPoint& p :
         {ofPoint(-3, -0.7f), ofPoint(1, -0.7f), ofPoint(1, 0.7f), ofPoint(-3, 0.7f),
          ofPoint(1, -2.2f), ofPoint(3.5f, 0), ofPoint(1, 2.2f)})
      arrow.addVertex(p);
    arrow.addIndices({0, 1, 2, 0, 2, 3, 4, 5, 6});
    pointer = ofPoint(ofGetWidth() * 0.35f, ofGetHeight() * 0.45f);
  }

  void draw() override {
    shader.begin();
    shader.setUniform2f("pointer", pointer);
    shader.setUniform2f("origin", 12, 58);
    shader.setUniform2f("spacing", (ofGetWidth() - 24) / 124.0f, (ofGetHeight() - 70) / 79.0f);
    arrow.drawInstanced(kCount);
    shader.end();

    char line[80];
    std::snprintf(line, sizeof line, "%d arrows, one drawInstanced call - %.0f fps", kCount,
                  ofGetFrameRate());
    ofSetColor(230, 230, 235);
    ofDrawBitmapString(line, 12, 22);
    ofDrawBitmapString("move the pointer: every arrow turns to it", 12, 40);
  }

  void mouseMoved(int x, int y) override {
    pointer = ofPoint(static_cast<float>(x), static_cast<float>(y));
  }

 private:
  static constexpr int kCount = 10000;
  ofShader shader;
  ofVboMesh arrow;
  ofPoint pointer;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new InstancesApp());
}
