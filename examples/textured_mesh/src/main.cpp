// A textured mesh: a picture mapped onto a grid of 48 x 32 cells that ripples
// like cloth and swells into a lens around the pointer. Each vertex keeps the
// texture coordinate of its place in the picture while its position moves,
// so the picture bends with the grid; indices let the 1,617 vertices serve
// 3,072 triangles. The grid lives in GPU buffers (ofVboMesh): when the
// pointer moves only the positions and shades are sent again, never the
// texture coordinates or indices. W shows the wireframe; Esc ends it.
#include <cmath>
#include <cstdio>

#include "ofMain.h"

class TexturedMeshApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(20, 22, 30);
    if (!photo.loadImage("dusk.jpg")) return;  // the error line says why
    grid.setUsage(GL_DYNAMIC_DRAW);            // positions change with the pointer
    for (int j = 0; j <= kRows; j++)
      for (int i = 0; i <= kCols; i++) {
        grid.addVertex(0, 0);
        wire.addVertex(0, 0);
        grid.addColor(ofColor(255));
        // 0-1 across the picture, whatever its size in pixels.
        grid.addTexCoord(static_cast<float>(i) / kCols, static_cast<float>(j) / kRows);
      }
    for (int j = 0; j < kRows; j++)
      for (int i = 0; i < kCols; i++) {
        grid.addTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
        grid.addTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
      }
    // The same triangles without colours, drawn as lines in the current colour.
    for (std::size_t k = 0; k < grid.getNumIndices(); k++) wire.addIndex(grid.getIndex(k));
    deform(ofGetWidth() * 0.62f, ofGetHeight() * 0.42f);
  }

  void draw() override {
    ofSetColor(ofColor(255));
    photo.getTexture().bind();
    grid.draw();
    photo.getTexture().unbind();
    if (showWire) {
      ofEnableAlphaBlending();
      ofSetColor(ofColor(255, 255, 255, 36));
      wire.drawWireframe();
      ofDisableAlphaBlending();
    }
    char line[96];
    std::snprintf(line, sizeof line, "%zu vertices, %zu triangles, one textured draw",
                  grid.getNumVertices(), grid.getNumIndices() / 3);
    ofSetColor(230, 230, 235);
    ofDrawBitmapString(line, 20, 26);
    ofDrawBitmapString("move the pointer to bend the picture - W wireframe", 20, 44);
  }

  void mouseMoved(int x, int y) override { deform(static_cast<float>(x), static_cast<float>(y)); }

  void keyPressed(int key) override {
    if (key == 'w' || key == 'W') showWire = !showWire;
  }

 private:
  static constexpr int kCols = 48, kRows = 32;
  static unsigned at(int i, int j) { return static_cast<unsigned>(j * (kCols + 1) + i); }

  // Places every vertex: a cloth ripple, a lens around (mx, my), and a shade
  // from the ripple's slope, so the folds read as light and shadow.
  void deform(float mx, float my) {
    const float w = 640, h = 426;  // the picture's place on screen
    const float left = (ofGetWidth() - w) / 2, top = (ofGetHeight() - h) / 2 + 20;
    for (int j = 0; j <= kRows; j++)
      for (int i = 0; i <= kCols; i++) {
        const float u = static_cast<float>(i) / kCols, v = static_cast<float>(j) / kRows;
        const float phase = 9.0f * u + 4.0f * v;
        float x = left + u * w, y = top + v * h + 14.0f * std::sin(phase) * (0.3f + u);
        // The lens pushes points away from the pointer, most at 60 pixels out.
        const float dx = x - mx, dy = y - my, d = std::sqrt(dx * dx + dy * dy) + 1e-3f;
        const float push = 40.0f * std::exp(-(d - 60) * (d - 60) / 3000.0f);
        x += dx / d * push;
        y += dy / d * push;
        grid.setVertex(at(i, j), ofPoint(x, y));
        wire.setVertex(at(i, j), ofPoint(x, y));
        const float shade = 0.82f + 0.18f * std::cos(phase) - 0.002f * push;
        grid.setColor(at(i, j), ofColor(255 * shade, 255 * shade, 255 * shade));
      }
  }

  ofImage photo;
  ofVboMesh grid;
  ofVboMesh wire;
  bool showWire = true;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 800, 600, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new TexturedMeshApp());
}
