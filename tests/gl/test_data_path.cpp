// The data folder: every loader and saver given a relative name finds it in
// the folder ofSetDataPathRoot named, not in the working directory, and an
// absolute path still goes where it says.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace fs = std::filesystem;

namespace {

class DataPath : public ::testing::Test {
 protected:
  void SetUp() override {
    char a[] = "/tmp/datapath-root-XXXXXX";
    char b[] = "/tmp/datapath-cwd-XXXXXX";
    ASSERT_NE(mkdtemp(a), nullptr);
    ASSERT_NE(mkdtemp(b), nullptr);
    root = a;
    elsewhere = b;
    cwd = fs::current_path();
    // Started from somewhere else than the data folder, as a user's program may be.
    fs::current_path(elsewhere);
    ofSetDataPathRoot(root);
  }
  void TearDown() override {
    ofSetDataPathRoot("");
    fs::current_path(cwd);
    fs::remove_all(root);
    fs::remove_all(elsewhere);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  bool inRoot(const std::string& name) const { return fs::is_regular_file(fs::path(root) / name); }
  bool inCwd(const std::string& name) const { return fs::exists(fs::path(elsewhere) / name); }
  std::string root, elsewhere;
  fs::path cwd;
};

TEST(DataPathNames, JoinsRelativeAndKeepsAbsoluteAndEmpty) {
  ofSetDataPathRoot("/srv/sketch/data");
  EXPECT_EQ(ofToDataPath("a.png"), "/srv/sketch/data/a.png");
  EXPECT_EQ(ofToDataPath("sub/../b.png"), "/srv/sketch/data/b.png");
  EXPECT_EQ(ofToDataPath("/abs/c.png"), "/abs/c.png");
  EXPECT_EQ(ofToDataPath(""), "");
  EXPECT_EQ(ofGetDataPathRoot(), "/srv/sketch/data");
  // A relative folder is fixed at the call, not at each later use.
  const fs::path here = fs::current_path();
  ofSetDataPathRoot("rel");
  fs::current_path("/");
  EXPECT_EQ(ofToDataPath("x"), (here / "rel" / "x").string());
  fs::current_path(here);
  // The environment comes next, then (with no recorded folder in this program and no data/
  // beside it) nothing: relative names stay relative.
  ofSetDataPathRoot("");
  setenv("TOOLKIT_DATA_PATH", "/env/data", 1);
  ofSetDataPathRoot("");  // looks again
  EXPECT_EQ(ofToDataPath("y"), "/env/data/y");
  unsetenv("TOOLKIT_DATA_PATH");
  ofSetDataPathRoot("");
  EXPECT_EQ(ofGetDataPathRoot(), "");
  EXPECT_EQ(ofToDataPath("y"), "y");
}

TEST_F(DataPath, EverySaverWritesThereAndEveryLoaderReadsFromThere) {
  beginFrame();
  ofSetColor(255, 0, 0);
  ofRect(0, 0, 40, 40);

  ofImage picture;
  picture.allocate(4, 3, OF_IMAGE_COLOR);
  ofParameter<float> speed{"speed", 2.5f, 0, 10};
  ofParameterGroup group{"g"};
  group.add(speed);
  const ofMesh box = ofMesh::box(1, 2, 3);
  struct Case {
    const char* name;
    std::function<bool()> save;
    std::function<bool()> load;
  };
  const std::vector<Case> cases = {
      {"screen.png", [] { return ofSaveScreen("screen.png"); },
       [] {
         ofImage back;
         return back.loadImage("screen.png") && back.getWidth() == ofGetWidth();
       }},
      {"picture.jpg", [&] { return picture.saveImage("picture.jpg"); },
       [] {
         ofImage back;
         return back.loadImage("picture.jpg") && back.getWidth() == 4;
       }},
      {"box.ply", [&] { return box.save("box.ply"); },
       [&] {
         ofMesh back;
         return back.load("box.ply") && back.getNumVertices() > 0;
       }},
      {"settings.json", [&] { return group.save("settings.json"); },
       [&] {
         speed = 9;
         return group.load("settings.json") && speed.get() == 2.5f;
       }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.save()) << c.name;
    EXPECT_TRUE(inRoot(c.name)) << c.name << " not written in the data folder";
    EXPECT_FALSE(inCwd(c.name)) << c.name << " written in the working directory";
    EXPECT_TRUE(c.load()) << c.name << " not read back from the data folder";
  }
}

TEST_F(DataPath, ShadersAndFontsAreFoundThereAndMissingFilesNameTheFullPath) {
  std::ofstream(fs::path(root) / "red.frag")
      << "void main() { gl_FragColor = vec4(1, 0, 0, 1); }\n";
  ofShader shader;
  EXPECT_TRUE(shader.load("", "red.frag"));
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fs::path(root) / "face.ttf");
  ofTrueTypeFont font;
  EXPECT_TRUE(font.loadFont("face.ttf", 20));

  // What cannot be found is reported where it was looked for.
  const std::string full = root + "/missing.wav";
  ofSoundPlayer sound;
  EXPECT_NE(logged([&] { sound.loadSound("missing.wav"); }).find(full), std::string::npos);
  ofImage image;
  EXPECT_NE(logged([&] { image.loadImage("missing.png"); }).find(root + "/missing.png"),
            std::string::npos);
  // An absolute path is not moved into the data folder.
  const std::string abs = elsewhere + "/abs.png";
  EXPECT_TRUE(ofSaveScreen(abs));
  EXPECT_TRUE(fs::is_regular_file(abs));
  EXPECT_FALSE(inRoot("abs.png"));
}

}  // namespace
