// The shader scenes of bench_shader as a plain GLUT program would draw them:
// one program, its uniform locations looked up once, immediate GL calls, in
// a window of the toolkit's visual.
// Usage: glut_shader uniforms|fullwindow [seconds=5]. Prints
// "RESULT name=glut_SCENE fps=F frames=K" after a 1 s warm-up, as
// bench_shader does.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../shader_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
std::string scene;
double secs = 5;
GLuint program = 0;
GLint colourAt = -1, timeAt = -1, resolutionAt = -1;
float a = 0;
Clock::time_point start, t0;
bool measuring = false;
long frames = 0;

GLuint build(const char* source) {
  GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLuint p = glCreateProgram();
  glAttachShader(p, shader);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "glut_shader: the program does not link\n");
    std::exit(1);
  }
  return p;
}

void display() {
  a += 0.01f;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program);
  if (scene == "uniforms") {
    float x, y, c[4];
    for (int i = 0; i < shader_scenes::kRects; i++) {
      shader_scenes::rect(i, a, x, y, c);
      glUniform4f(colourAt, c[0], c[1], c[2], c[3]);
      glRectf(x, y, x + shader_scenes::kRectSide, y + shader_scenes::kRectSide);
    }
  } else {
    glUniform1f(timeAt, a * 10);
    glRectf(0, 0, shader_scenes::kWidth, shader_scenes::kHeight);
  }
  glUseProgram(0);
  glutSwapBuffers();
  const auto now = Clock::now();
  if (!measuring) {
    if (std::chrono::duration<double>(now - start).count() >= 1.0) {
      measuring = true;
      t0 = now;
    }
    return;
  }
  frames++;
  const double s = std::chrono::duration<double>(now - t0).count();
  if (s >= secs) {
    std::printf("RESULT name=glut_%s fps=%.1f frames=%ld\n", scene.c_str(), frames / s, frames);
    std::fflush(stdout);
    std::exit(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  scene = argc > 1 ? argv[1] : "uniforms";
  secs = argc > 2 ? std::atof(argv[2]) : 5;
  // The toolkit's window visual (alpha and depth, cleared each frame), so the
  // difference is what the toolkit does, not what it asks the X server for.
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(shader_scenes::kWidth, shader_scenes::kHeight);
  glutCreateWindow("glut_shader");
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, shader_scenes::kWidth, shader_scenes::kHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  program = build(scene == "uniforms" ? shader_scenes::kUniformFrag : shader_scenes::kArtFrag);
  colourAt = glGetUniformLocation(program, "colour");
  timeAt = glGetUniformLocation(program, "time");
  resolutionAt = glGetUniformLocation(program, "resolution");
  glUseProgram(program);
  if (resolutionAt >= 0) glUniform2f(resolutionAt, shader_scenes::kWidth, shader_scenes::kHeight);
  glUseProgram(0);
  start = Clock::now();
  glutDisplayFunc(display);
  glutIdleFunc(glutPostRedisplay);
  glutMainLoop();
}
