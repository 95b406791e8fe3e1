// The plain peer of bench_vbo: a GLUT program with no toolkit that puts the
// same N triangles (vbo_scene.h) into one buffer object once, positions and
// colours interleaved, and draws them with one glDrawArrays a frame, unpaced,
// in a 1024 x 768 window with the same visual and the same pixel projection
// (window pixels, y down). Usage: glut_vbo [N=100000] [seconds=5]
// Prints the frame meter's RESULT line.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame_meter.h"
#include "vbo_scene.h"

namespace {

int n = 100000;
FrameMeter* meter = nullptr;

void display() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLES, 0, 3 * n);
  glutSwapBuffers();
  if (meter->frame()) std::exit(0);
  glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv) {
  n = argc > 1 ? std::atoi(argv[1]) : 100000;
  const double secs = argc > 2 ? std::atof(argv[2]) : 5;
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(1024, 768);
  glutCreateWindow("glut_vbo");
  meter = new FrameMeter("glut_vbo" + std::to_string(n), secs);

  const vbo_scene::Triangles t = vbo_scene::make(n);
  struct Vertex {
    float x, y;
    uint8_t rgba[4];
  };
  std::vector<Vertex> v(3u * n);
  for (std::size_t i = 0; i < v.size(); i++) {
    v[i].x = t.xy[2 * i];
    v[i].y = t.xy[2 * i + 1];
    std::memcpy(v[i].rgba, &t.rgba[4 * i], 4);
  }
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
               GL_STATIC_DRAW);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), nullptr);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));

  glViewport(0, 0, 1024, 768);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1024, 768, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glutDisplayFunc(display);
  glutMainLoop();
}
