// Shaders in the real GL context: what the toolkit's drawing hands a program
// (colour, texture coordinates, tex0 on unit 0), uniforms of every form kept
// from before the first bind and across reloads, live reload with a broken
// edit reported once while the last good program keeps drawing, and the
// misuse and bad files that must give one line and no GL error.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace {

// Counts regex matches across the whole log rather than lines. The callers' patterns use [^\n]* so
// a match cannot run past the end of its line, which makes each match one log line.
int countLines(const std::string& log, const std::string& pattern) {
  const std::regex re(pattern);
  int n = 0;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator();
       ++it)
    n++;
  return n;
}

// Counts newline characters, so an empty log gives 0 and a last line without a trailing newline is
// not counted.
int lineCount(const std::string& log) {
  int n = 0;
  for (char c : log) n += c == '\n';
  return n;
}

// Alpha is not compared. The ±2 tolerance absorbs float-to-byte rounding; for example, 0.5 in a
// shader may read back as 127 or 128.
void expectNear(const Rgba& got, int r, int g, int b, int tolerance = 2) {
  EXPECT_NEAR(got.r, r, tolerance) << got;
  EXPECT_NEAR(got.g, g, tolerance) << got;
  EXPECT_NEAR(got.b, b, tolerance) << got;
}

// Binary and truncating, so the text lands byte for byte and an empty string leaves an empty file.
// The stream closes when the function returns, so each call is one complete save as far as a file
// watcher can tell.
void write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// std::to_string prints six decimals, so solid(0, 0.5f, 0.5f) yields "vec4(0.000000, 0.500000,
// 0.500000, 1.0)", which GLSL 1.20 accepts as float literals.
std::string solid(float r, float g, float b) {
  return "#version 120\nvoid main() { gl_FragColor = vec4(" + std::to_string(r) + ", " +
         std::to_string(g) + ", " + std::to_string(b) + ", 1.0); }\n";
}

// One frame's rectangle through the shader; the pixel in its middle.
Rgba drawnThrough(ofShader& shader) {
  shader.begin();
  ofRect(0, 0, 20, 20);
  shader.end();
  // Pixel (10, 10) lies well inside the 20 x 20 rectangle, so edge rasterisation never decides the
  // result.
  return readPixel(10, 10);
}

// Each test gets its own temporary directory and a fresh frame. TearDown requires that no program
// is left current and no GL error is pending, so every test must balance its begin() and end()
// calls, even on failing paths.
class Shaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, which is why the template is a writable array
    // and not a string literal.
    char tmpl[] = "/tmp/glshader-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    beginFrame();
    ofSetColor(255, 255, 255);
    ofDisableAlphaBlending();
    // glGetError reports one flag per call, so errors are drained until none remain. Later checks
    // then see only errors raised by the test itself.
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    // Starts at -1 so that a query that writes nothing cannot pass as "no program".
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::system(("rm -rf " + dir).c_str());
  }
  std::string dir;
};

TEST_F(Shaders, FragmentOnlyProgramGetsTheToolkitsColourAndTexture) {
  ofShader swap;
  ASSERT_TRUE(swap.setupShaderFromSource(
      GL_FRAGMENT_SHADER,
      "#version 120\nuniform sampler2D tex0; uniform bool textured;\n"
      "void main() {\n"
      "  vec4 c = textured ? texture2D(tex0, gl_TexCoord[0].st) * gl_Color : gl_Color;\n"
      "  gl_FragColor = c.gbra;\n"  // rotate the channels, so the shader's work shows
      "}\n"));
  ASSERT_TRUE(swap.linkProgram());
  ASSERT_TRUE(swap.isLoaded());
  swap.setUniform1i("textured", 0);  // set before begin(): kept until bound
  ofSetColor(255, 128, 0);
  EXPECT_EQ(drawnThrough(swap), (Rgba{128, 0, 255, 255}));

  // A picture: its texture on unit 0, read through tex0 without being set, top row first.
  ofImage img;
  // Two rows of three-byte RGB pixels: red and green on top, blue and white below.
  const unsigned char px[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  ASSERT_TRUE(img.setFromPixels(px, 2, 2, OF_IMAGE_COLOR));
  // Nearest filtering makes each texel a flat 20 x 20 square in the 40 x 40 draw, so the sampled
  // points get pure texel colours and no blends.
  img.getTexture().setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
  // White keeps texture2D(...) * gl_Color equal to the texel itself.
  ofSetColor(255, 255, 255);
  swap.begin();
  swap.setUniform1i("textured", 1);
  img.draw(100, 0, 40, 40);
  swap.end();
  expectNear(readPixel(110, 10), 0, 0, 255);  // red, channels rotated
  expectNear(readPixel(130, 10), 255, 0, 0);  // green
  expectNear(readPixel(110, 30), 0, 255, 0);  // blue
  // After end() the toolkit draws without a shader.
  ofSetColor(255, 128, 0);
  ofRect(0, 0, 20, 20);
  // Exact equality: with no program bound, the fixed pipeline writes the set colour unchanged.
  EXPECT_EQ(readPixel(10, 10), (Rgba{255, 128, 0, 255}));
}

// The program ignores its inputs and always outputs teal. Any fragment that reaches the checked
// pixel therefore shows teal, while a drawing path that bypassed the program would show red.
TEST_F(Shaders, EverythingTheToolkitDrawsGoesThroughTheProgram) {
  ofShader teal;
  ASSERT_TRUE(teal.setupShaderFromSource(GL_FRAGMENT_SHADER, solid(0, 0.5f, 0.5f)));
  ASSERT_TRUE(teal.linkProgram());
  ofFbo canvas;
  // A 10 x 10 canvas is drawn stretched to 20 x 20. Its texels do not matter, because the program
  // never samples them.
  ASSERT_TRUE(canvas.allocate(10, 10));
  ofTrueTypeFont font;
  ASSERT_TRUE(font.loadFont("DejaVu Sans", 40));
  ofMesh mesh;
  mesh.addVertex(ofPoint(0, 0));
  mesh.addVertex(ofPoint(20, 0));
  mesh.addVertex(ofPoint(0, 20));
  struct Case {
    const char* what;
    std::function<void()> draw;
    int x, y;  // a pixel it covers
  };
  const std::vector<Case> cases = {
      {"ofCircle", [] { ofCircle(10, 10, 8); }, 10, 10},
      {"ofTriangle", [] { ofTriangle(0, 0, 20, 0, 0, 20); }, 4, 4},
      {"ofMesh", [&] { mesh.draw(); }, 4, 4},
      {"ofFbo::draw", [&] { canvas.draw(0, 0, 20, 20); }, 10, 10},
      {"bitmap text", [] { ofDrawBitmapString("A", 100, 200); }, 101, 199},
      {"TrueType text", [&] { font.drawString("\xe2\x96\x88", 0, 30); }, 8, 10},
  };
  // Red is chosen so that a path that skips the program would show (255, 0, 0) instead of (0, 128,
  // 128).
  ofSetColor(255, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh frame per case stops the previous case's teal from satisfying this case's pixel
    // check.
    beginFrame();
    teal.begin();
    c.draw();
    teal.end();
    expectNear(readPixel(c.x, c.y), 0, 128, 128);
    // Checked per case so that a GL error is attributed to the drawing call that raised it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
  }
}

TEST_F(Shaders, FilesWithBothStagesAndTheNewerVersions) {
  const std::string base = dir + "/pass";
  write(base + ".vert",
        "#version 120\nvarying vec4 colour;\n"
        "void main() { colour = gl_Color; gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; "
        "}\n");
  write(base + ".frag",
        "#version 120\nvarying vec4 colour;\nvoid main() { gl_FragColor = "
        "vec4(colour.b, colour.r, colour.g, 1.0); }\n");
  ofShader pass;
  // Given only the stem, load is expected to find pass.vert and pass.frag written beside it.
  ASSERT_TRUE(pass.load(base));
  ofSetColor(200, 100, 50);
  expectNear(drawnThrough(pass), 50, 200, 100);

  const std::string glsl = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
  // atof reads the leading number of the GLSL version string, for example 4.60 from "4.60 ...".
  // Drivers below 3.30 skip the newer-version half of the test.
  if (std::atof(glsl.c_str()) < 3.3) GTEST_SKIP() << "GLSL " << glsl;
  for (const char* version : {"150 compatibility", "330 compatibility"}) {
    ofShader modern;
    ASSERT_TRUE(modern.setupShaderFromSource(
        GL_VERTEX_SHADER, std::string("#version ") + version +
                              "\nout vec4 c;\nvoid main() { c = gl_Color; gl_Position = "
                              "gl_ModelViewProjectionMatrix * gl_Vertex; }\n"))
        << version;
    ASSERT_TRUE(modern.setupShaderFromSource(
        GL_FRAGMENT_SHADER, std::string("#version ") + version +
                                "\nin vec4 c;\nout vec4 o;\nvoid main() { o = c.bgra; }\n"));
    ASSERT_TRUE(modern.linkProgram()) << version;
    expectNear(drawnThrough(modern), 50, 100, 200);
  }
}

TEST_F(Shaders, EveryUniformFormReachesTheProgram) {
  struct Case {
    const char* declaration;  // a uniform "u" and the colour made of it
    const char* colour;
    std::function<void(ofShader&)> set;
    Rgba expected;
  };
  // arr + 2 is {1, 0, 0.5, 1}. Worked through: float[3] gets (1, 0, 0.5), giving (255, 0, 128).
  // vec2[2] gets (1, 0) and (0.5, 1), giving (255, 0, 128). vec3[2] from arr has u[1] = (0, 0.5,
  // 1), giving (0, 128, 255).
  const float arr[6] = {0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f};
  float m[16] = {};
  // Every other entry is zero, so u * vec4(0, 0, 0, 1) selects just the last column, (1, 0, 0, 0).
  // Adding (0, 0, 0, 1) gives red.
  m[12] = 1.0f;  // column 3, row 0
  // Worked through: int 2 / 4.0 = 0.5, giving 128 red. ofPoint(50, 100) / 100 = (0.5, 1), giving
  // (128, 255, 0). The ofColor cases expect full channels, so 255 must arrive in the shader as
  // 1.0.
  const std::vector<Case> cases = {
      {"int u;",
       "vec4(float(u) / 4.0, 0, 0, 1)",
       [](ofShader& s) { s.setUniform1i("u", 2); },
       {128, 0, 0, 255}},
      {"ivec2 u;",
       "vec4(u.x, u.y, 0, 1)",
       [](ofShader& s) { s.setUniform2i("u", 0, 1); },
       {0, 255, 0, 255}},
      {"ivec3 u;",
       "vec4(u, 1)",
       [](ofShader& s) { s.setUniform3i("u", 1, 0, 1); },
       {255, 0, 255, 255}},
      {"ivec4 u;",
       "vec4(u)",
       [](ofShader& s) { s.setUniform4i("u", 0, 1, 1, 1); },
       {0, 255, 255, 255}},
      {"float u;",
       "vec4(u, u, u, 1)",
       [](ofShader& s) { s.setUniform1f("u", 0.5f); },
       {128, 128, 128, 255}},
      {"vec2 u;",
       "vec4(u, 0, 1)",
       [](ofShader& s) { s.setUniform2f("u", 1, 0.5f); },
       {255, 128, 0, 255}},
      {"vec2 u;",
       "vec4(u / 100.0, 0, 1)",
       [](ofShader& s) { s.setUniform2f("u", ofPoint(50, 100)); },
       {128, 255, 0, 255}},
      {"vec3 u;",
       "vec4(u, 1)",
       [](ofShader& s) { s.setUniform3f("u", ofPoint(0, 1, 1)); },
       {0, 255, 255, 255}},
      {"vec3 u;",
       "vec4(u, 1)",
       [](ofShader& s) { s.setUniform3f("u", ofColor(255, 0, 255)); },
       {255, 0, 255, 255}},
      {"vec4 u;",
       "u",
       [](ofShader& s) { s.setUniform4f("u", ofColor(0, 255, 0, 255)); },
       {0, 255, 0, 255}},
      {"float u[3];",
       "vec4(u[0], u[1], u[2], 1)",
       [&](ofShader& s) { s.setUniform1fv("u", arr + 2, 3); },
       {255, 0, 128, 255}},
      {"vec2 u[2];",
       "vec4(u[0], u[1].x, 1)",
       [&](ofShader& s) { s.setUniform2fv("u", arr + 2, 2); },
       {255, 0, 128, 255}},
      {"vec3 u[2];",
       "vec4(u[1], 1)",
       [&](ofShader& s) { s.setUniform3fv("u", arr, 2); },
       {0, 128, 255, 255}},
      {"vec4 u;", "u", [&](ofShader& s) { s.setUniform4fv("u", arr + 2, 1); }, {255, 0, 128, 255}},
      {"mat4 u;",
       "u * vec4(0, 0, 0, 1) + vec4(0, 0, 0, 1)",
       [&](ofShader& s) { s.setUniformMatrix4f("u", m); },
       {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    ofShader s;
    c.set(s);  // before the program exists: kept
    // logged captures the output of the lambda. An ASSERT failure inside it returns only from the
    // lambda.
    const std::string log = logged([&] {
      ASSERT_TRUE(s.setupShaderFromSource(
          GL_FRAGMENT_SHADER, std::string("#version 120\nuniform ") + c.declaration +
                                  "\nvoid main() { gl_FragColor = " + c.colour + "; }\n"));
      ASSERT_TRUE(s.linkProgram());
    });
    // No warning may appear: the uniform set before the program existed is not unknown, just
    // early.
    EXPECT_EQ(log, "") << c.declaration;
    const Rgba got = drawnThrough(s);
    EXPECT_NEAR(got.r, c.expected.r, 2) << c.declaration << " " << c.colour << " " << got;
    EXPECT_NEAR(got.g, c.expected.g, 2) << c.declaration << " " << c.colour << " " << got;
    EXPECT_NEAR(got.b, c.expected.b, 2) << c.declaration << " " << c.colour << " " << got;
    // Set again between begin and end: sent at once.
    s.begin();
    c.set(s);
    ofRect(0, 0, 20, 20);
    s.end();
    // Setting the same value again while the program is bound must give exactly the same pixel as
    // the kept value did.
    EXPECT_EQ(readPixel(10, 10), got) << c.declaration;
  }
}

TEST_F(Shaders, TexturesOnFurtherUnitsFromPicturesAndCanvases) {
  ofShader mix;
  ASSERT_TRUE(mix.setupShaderFromSource(
      GL_FRAGMENT_SHADER,
      "#version 120\nuniform sampler2D picture; uniform sampler2D canvas;\n"
      "void main() { gl_FragColor = vec4(texture2D(picture, vec2(0.5)).r, "
      "texture2D(canvas, vec2(0.5)).g, 0, 1); }\n"));
  ASSERT_TRUE(mix.linkProgram());
  ofImage red;
  const unsigned char px[3] = {255, 0, 0};
  ASSERT_TRUE(red.setFromPixels(px, 1, 1, OF_IMAGE_COLOR));
  ofFbo green;
  ASSERT_TRUE(green.allocate(4, 4));
  green.begin();
  ofClear(0, 255, 0, 255);
  green.end();
  // Units 1 and 2 leave unit 0 to the toolkit's own tex0. A 1 x 1 red picture and a canvas cleared
  // to green sample to pure colours at any coordinate.
  mix.setUniformTexture("picture", red, 1);
  mix.setUniformTexture("canvas", green, 2);
  // Red comes from the picture and green from the canvas, giving yellow.
  expectNear(drawnThrough(mix), 255, 255, 0);
  // end() leaves those units empty.
  GLint bound = -1;
  // The unit must be switched to query it, then restored to unit 0, which the toolkit's later
  // texture draws rely on.
  glActiveTexture(GL_TEXTURE2);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glActiveTexture(GL_TEXTURE0);
  EXPECT_EQ(bound, 0);
}

TEST_F(Shaders, MistakesWarnOnceAndLeaveNoGlError) {
  ofShader s;
  ASSERT_TRUE(s.setupShaderFromSource(GL_FRAGMENT_SHADER,
                                      "#version 120\nuniform vec4 colour;\n"
                                      "void main() { gl_FragColor = colour; }\n"));
  ASSERT_TRUE(s.linkProgram());
  // A typo and a wrong type: one warning per name, however many frames set them.
  std::string log = logged([&] {
    for (int frame = 0; frame < 5; frame++) {
      s.begin();
      // The misspelt name does not exist in the program. The next call passes an int to the vec4
      // "colour".
      s.setUniform4f("colur", 1, 0, 0, 1);
      s.setUniform1i("colour", 3);
      ofRect(0, 0, 20, 20);
      s.end();
    }
  });
  EXPECT_EQ(countLines(log, "OF_WARNING: [^\n]*\"colur\"[^\n]*not in the program"), 1) << log;
  EXPECT_EQ(countLines(log, "OF_WARNING: [^\n]*\"colour\" is a vec4[^\n]*setUniform1i"), 1) << log;
  // Exactly two lines across five frames: neither mistake is reported a second time, and nothing
  // else is logged.
  EXPECT_EQ(lineCount(log), 2) << log;
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  struct Case {
    const char* call;
    std::function<void()> run;
  };
  ofShader other;
  ASSERT_TRUE(other.setupShaderFromSource(GL_FRAGMENT_SHADER, solid(0, 0, 1)));
  ASSERT_TRUE(other.linkProgram());
  // Each case must produce one OF_ERROR line that starts with the call's name, and no GL error: an
  // end with no begin, a second begin on the bound program, a begin on another program while this
  // one is bound, a stage type the class refuses, null data pointers, an empty texture, and empty
  // paths.
  const std::vector<Case> cases = {
      {"ofShader::end", [&] { s.end(); }},
      {"ofShader::begin",
       [&] {
         s.begin();
         s.begin();
         s.end();
       }},
      {"ofShader::begin",
       [&] {
         s.begin();
         other.begin();
         s.end();
       }},
      {"ofShader::setupShaderFromSource",
       [&] { s.setupShaderFromSource(GL_GEOMETRY_SHADER, "x"); }},
      {"ofShader::setUniform2fv", [&] { s.setUniform2fv("colour", nullptr, 1); }},
      {"ofShader::setUniformMatrix4f", [&] { s.setUniformMatrix4f("colour", nullptr); }},
      {"ofShader::setUniformTexture", [&] { s.setUniformTexture("colour", ofTexture(), 1); }},
      {"ofShader::load", [&] { s.load("", ""); }},
  };
  for (const Case& c : cases) {
    log = logged(c.run);
    // The call name follows "OF_ERROR: " directly, so it must lead the message and not just appear
    // somewhere in it.
    EXPECT_EQ(countLines(log, std::string("OF_ERROR: ") + c.call), 1) << c.call << "\n" << log;
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.call;
  }
  // The program is still there and works.
  s.setUniform4f("colour", ofColor(0, 255, 0));
  EXPECT_EQ(drawnThrough(s), (Rgba{0, 255, 0, 255}));

  // Destroyed while bound: a warning, and nothing stays bound.
  log = logged([&] {
    ofShader bound;
    ASSERT_TRUE(bound.setupShaderFromSource(GL_FRAGMENT_SHADER, solid(1, 0, 0)));
    ASSERT_TRUE(bound.linkProgram());
    bound.begin();
  });
  EXPECT_EQ(countLines(log, "OF_WARNING: ofShader destroyed between begin"), 1) << log;
}

TEST_F(Shaders, BadFilesAndGlslGiveOneLineEachWithFileAndLine) {
  write(dir + "/empty.frag", "");
  // The explicit length of 10 keeps the embedded zero bytes, which a plain C string would cut off
  // at the first one.
  write(dir + "/binary.frag", std::string("\x7f"
                                          "ELF\x02\x01\x01\0\0\0",
                                          10));
  write(dir + "/broken.frag", "#version 120\nvoid main() {\n  gl_FragColor = vec4(1.0)\n}\n");
  // Each stage compiles alone, but the varying v is a vec3 here and a vec4 in the fragment stage,
  // so only linking fails.
  write(dir + "/link.vert",
        "#version 120\nvarying vec3 v;\nvoid main() { v = vec3(1); "
        "gl_Position = gl_Vertex; }\n");
  write(dir + "/link.frag", "#version 120\nvarying vec4 v;\nvoid main() { gl_FragColor = v; }\n");
  struct Case {
    std::string vert, frag;
    std::string pattern;  // of the one error line
  };
  const std::vector<Case> cases = {
      {"", dir + "/missing.frag", "missing\\.frag: No such file"},
      {"", dir + "/empty.frag", "empty\\.frag: it is empty"},
      {"", dir + "/binary.frag", "binary\\.frag: it is not a text file"},
      {"", dir, "cannot use " + dir + ": not a regular file"},
      {"", dir + "/broken.frag", "broken\\.frag:4: error: syntax error"},
      {dir + "/link.vert", dir + "/link.frag", "link\\.vert \\+ [^\n]*link\\.frag do not link"},
  };
  for (const Case& c : cases) {
    ofShader s;
    std::string log = logged([&] { EXPECT_FALSE(s.load(c.vert, c.frag)); });
    EXPECT_EQ(countLines(log, "OF_ERROR: [^\n]*" + c.pattern), 1) << log;
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_FALSE(s.isLoaded());
    // Never compiled: it draws as if unbound, and says so once.
    log = logged([&] {
      for (int i = 0; i < 3; i++) {
        ofSetColor(10, 20, 30);
        EXPECT_EQ(drawnThrough(s), (Rgba{10, 20, 30, 255}));
      }
    });
    EXPECT_EQ(countLines(log, "OF_ERROR: ofShader::begin: the shader never compiled"), 1) << log;
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(Shaders, LiveReloadKeepsTheLastGoodProgramAndItsUniforms) {
  const std::string frag = dir + "/live.frag";
  write(frag,
        "#version 120\nuniform float level;\n"
        "void main() { gl_FragColor = vec4(level, 0, 0, 1); }\n");
  ofShader live;
  // Auto-reload is switched on before load, so the file is watched from its first load.
  live.setAutoReload(true);
  ASSERT_TRUE(live.load("", frag));
  // Set after loading. The edits below must keep this value across each new program.
  live.setUniform1f("level", 0.5f);
  expectNear(drawnThrough(live), 128, 0, 0);

  // Polls frames until the middle pixel is what is expected, for at most 5 s.
  auto waitFor = [&](int r, int g, int b) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Rgba got{};
    while (std::chrono::steady_clock::now() < until) {
      got = drawnThrough(live);
      if (std::abs(got.r - r) <= 2 && std::abs(got.g - g) <= 2 && std::abs(got.b - b) <= 2)
        return true;
    }
    ADD_FAILURE() << "still " << got;
    return false;
  };
  // A saved change: the uniform set before it stays.
  write(frag,
        "#version 120\nuniform float level;\n"
        "void main() { gl_FragColor = vec4(0, level, 0, 1); }\n");
  // The same level of 0.5 now drives green, so 128 confirms both the new source and the kept
  // uniform.
  ASSERT_TRUE(waitFor(0, 128, 0));

  // A broken edit: one line with file and line, and the last good program keeps drawing.
  std::string log = logged([&] {
    write(frag,
          "#version 120\nuniform float level;\nvoid main() { gl_FragColor = vec4(0, level, 0, 1) "
          "}\n");
    // inotify queues the save as the file is closed: the next begin() sees it.
    for (int i = 0; i < 20; i++) expectNear(drawnThrough(live), 0, 128, 0);
    // The same broken text saved again: no second report.
    write(frag,
          "#version 120\nuniform float level;\nvoid main() { gl_FragColor = vec4(0, level, 0, 1) "
          "}\n");
    // Draws here only let the second save be seen. The single-line check below shows it was not
    // reported again.
    for (int i = 0; i < 20; i++) drawnThrough(live);
  });
  EXPECT_EQ(countLines(log,
                       "OF_ERROR: ofShader: [^\n]*live\\.frag:3: error[^\n]*the last good "
                       "program stays in use"),
            1)
      << log;
  EXPECT_EQ(lineCount(log), 1) << log;
  // Emptied (an editor mid-save): one line as well, still drawing.
  log = logged([&] {
    // An empty file, which stands for an editor mid-save, is treated as a failed reload and not as
    // a new program.
    write(frag, "");
    for (int i = 0; i < 5; i++) expectNear(drawnThrough(live), 0, 128, 0);
  });
  EXPECT_EQ(countLines(log,
                       "OF_ERROR: ofShader: cannot reload: [^\n]*live\\.frag: it is empty; "
                       "the last good program stays in use"),
            1)
      << log;
  EXPECT_EQ(lineCount(log), 1) << log;
  // Renamed over the old file, as editors save: fixed, with the uniform still set.
  write(frag + ".tmp",
        "#version 120\nuniform float level;\n"
        "void main() { gl_FragColor = vec4(0, 0, level, 1); }\n");
  // rename puts a different file at the same path. Reaching blue shows the change is still picked
  // up by path.
  ASSERT_EQ(std::rename((frag + ".tmp").c_str(), frag.c_str()), 0);
  ASSERT_TRUE(waitFor(0, 0, 128));
  EXPECT_TRUE(live.isLoaded());
}

// Macros nested eight deep expand to 117 million tokens: Mesa took over 30 s and 3.5 GB on
// them. Refused before the driver sees them, by a live edit as from a string; a source that
// merely uses macros still compiles.
TEST_F(Shaders, ARunawayMacroExpansionIsRefusedBeforeTheDriver) {
  // A(x) repeats its argument eight times, so eight nested calls make 8^8 = 16,777,216 copies of
  // the statement. The pattern below accepts any count from 117,400,000 to 117,499,999.
  const std::string bomb =
      "#version 120\n#define A(x) x x x x x x x x\n"
      "void main() { float f = 0.0; A(A(A(A(A(A(A(A(f += 0.001;)))))))) "
      "gl_FragColor = vec4(f); }\n";
  ofShader direct;
  std::string log =
      logged([&] { EXPECT_FALSE(direct.setupShaderFromSource(GL_FRAGMENT_SHADER, bomb)); });
  EXPECT_EQ(
      countLines(log, "OF_ERROR: ofShader: [^\n]*its macros expand to about 1174[0-9]{5} tokens"),
      1)
      << log;

  const std::string frag = dir + "/bomb.frag";
  // A harmless macro first, so the live shader starts out compiled and red.
  write(frag,
        "#version 120\n#define RED(v) vec4(v, 0, 0, 1)\n"
        "void main() { gl_FragColor = RED(1.0); }\n");
  ofShader live;
  live.setAutoReload(true);
  ASSERT_TRUE(live.load("", frag));
  expectNear(drawnThrough(live), 255, 0, 0);
  log = logged([&] {
    write(frag, bomb);
    // Ten frames after the bomb is saved, red must still show, because the last good program stays
    // in use.
    for (int i = 0; i < 10; i++) expectNear(drawnThrough(live), 255, 0, 0);
  });
  EXPECT_EQ(countLines(log,
                       "OF_ERROR: ofShader: [^\n]*bomb\\.frag[^\n]*macros expand[^\n]*the "
                       "last good program stays in use"),
            1)
      << log;
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Shaders, AFileThatNeverCompiledIsPickedUpOnceFixed) {
  const std::string frag = dir + "/later.frag";
  write(frag, "#version 120\nvoid main() { oops }\n");
  ofShader s;
  s.setAutoReload(true);
  // The expected compile error of the first load is captured and discarded.
  logged([&] { EXPECT_FALSE(s.load("", frag)); });
  write(frag, solid(0, 1, 0));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  Rgba got{};
  // Draws until green or the deadline. Logging is captured so the "never compiled" line from the
  // early draws stays out of the test output.
  std::string log = logged([&] {
    while (std::chrono::steady_clock::now() < until && !(got == Rgba{0, 255, 0, 255}))
      got = drawnThrough(s);
  });
  EXPECT_EQ(got, (Rgba{0, 255, 0, 255}));
  EXPECT_TRUE(s.isLoaded());
}

}  // namespace
