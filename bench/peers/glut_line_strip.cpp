// The plain peer of bench_stroke: a GLUT program with no toolkit that draws
// the same moving N-vertex line (stroke_scene.h) as a 1 px GL line strip
// from a client array every frame, unpaced, in a 1024 x 768 window with the
// same visual and pixel projection. Usage: glut_line_strip [N=10000] [seconds=5]
// Prints the frame meter's RESULT line.

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frame_meter.h"
#include "stroke_scene.h"

namespace {

int n = 10000;
long frame = 0;
std::vector<float> xy;
FrameMeter* meter = nullptr;

void display() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stroke_scene::make(n, frame++, xy);
  glVertexPointer(2, GL_FLOAT, 0, xy.data());
  glDrawArrays(GL_LINE_STRIP, 0, n);
  glutSwapBuffers();
  if (meter->frame()) std::exit(0);
  glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv) {
  n = argc > 1 ? std::atoi(argv[1]) : 10000;
  const double secs = argc > 2 ? std::atof(argv[2]) : 5;
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(1024, 768);
  glutCreateWindow("glut_line_strip");
  meter = new FrameMeter("glut_strip" + std::to_string(n), secs);
  glEnableClientState(GL_VERTEX_ARRAY);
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
