// 3-D in the real context: depth, axis turns, matrices read and set, the
// screen set-ups, the camera and the orbiting camera driven through the core
// events, each seen in the pixels it draws or the GL state it leaves.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "gl_fixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The pixel set-up's eye distance: a 60 degree view shows the window's height at z = 0.
const float kEyeDist = (kWinH / 2.0f) / std::tan(static_cast<float>(PI) / 6.0f);

std::string captureLog(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}

int errorLines(const std::string& log) {
  int n = 0;
  for (size_t at = log.find("OF_ERROR"); at != std::string::npos; at = log.find("OF_ERROR", at + 1))
    n++;
  return n;
}

bool lit(int x, int y) {
  const Rgba p = readPixel(x, y);
  return (p.r | p.g | p.b) != 0;
}

void expectNear(const ofPoint& a, const ofPoint& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

void expectSameMatrix(const ofMatrix4x4& a, const ofMatrix4x4& b, float tol = 1e-4f) {
  for (int i = 0; i < 16; i++) EXPECT_NEAR(a.getPtr()[i], b.getPtr()[i], tol) << "element " << i;
}

// A square of side 2 * half centred on (x, y) in the plane z.
void square(float x, float y, float z, float half) {
  ofPushMatrix();
  ofTranslate(x, y, z);
  ofRect(-half, -half, 2 * half, 2 * half);
  ofPopMatrix();
}

class ThreeD : public ::testing::Test {
 protected:
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
    ofFill();
  }
  void TearDown() override {
    ofDisableDepthTest();
    ofSetColor(255, 255, 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
};

TEST_F(ThreeD, DepthTestHidesWhatIsBehindWhateverTheOrder) {
  ofEnableDepthTest();
  EXPECT_TRUE(ofGetDepthTestEnabled());
  ofSetColor(255, 0, 0);
  square(300, 300, 50, 40);  // nearer, drawn first
  ofSetColor(0, 255, 0);
  square(300, 300, 0, 40);
  EXPECT_EQ(readPixel(300, 300), (Rgba{255, 0, 0, 255}));

  beginFrame();
  ofDisableDepthTest();
  EXPECT_FALSE(ofGetDepthTestEnabled());
  ofSetColor(255, 0, 0);
  square(300, 300, 50, 40);
  ofSetColor(0, 255, 0);
  square(300, 300, 0, 40);
  EXPECT_EQ(readPixel(300, 300), (Rgba{0, 255, 0, 255}));  // call order wins
}

// The window's own clear, frame after frame: a near square in one frame must
// not hide a far one in the next.
TEST_F(ThreeD, TheAutomaticClearClearsDepth) {
  class Layers : public ofBaseApp {
   public:
    void draw() override {
      ofEnableDepthTest();
      if (ofGetFrameNum() == 0) {
        ofSetColor(255, 0, 0);
        square(300, 300, 100, 40);
      } else {
        ofSetColor(0, 255, 0);
        square(300, 300, 0, 40);
        seen = readPixel(300, 300);
      }
      ofDisableDepthTest();
    }
    Rgba seen{0, 0, 0, 0};
  } app;
  attachGlutWindow();
  ofAppGlutWindow::startApp(&app);
  ofAppGlutWindow::display();
  ofAppGlutWindow::display();
  ofAppGlutWindow::startApp(nullptr);
  EXPECT_EQ(app.seen, (Rgba{0, 255, 0, 255}));
}

TEST_F(ThreeD, AxisTurnsAreTurnsAboutTheAxes) {
  struct Case {
    std::function<void(float)> turn;
    ofVec3f axis;
  } cases[] = {{ofRotateX, {1, 0, 0}}, {ofRotateY, {0, 1, 0}}, {ofRotateZ, {0, 0, 1}}};
  for (const Case& c : cases) {
    ofSetupScreen();
    ofMatrix4x4 r;
    r.makeRotationMatrix(37, c.axis);
    const ofMatrix4x4 expected = ofGetCurrentMatrix(OF_MATRIX_MODELVIEW) * r;
    c.turn(37);
    expectSameMatrix(ofGetCurrentMatrix(OF_MATRIX_MODELVIEW), expected);
  }
  // Half a turn about y mirrors x on screen, as ofRotate(180, 0, 1, 0) does.
  beginFrame();
  ofTranslate(300, 300);
  ofRotateY(180);
  ofRect(10, 10, 50, 50);
  EXPECT_EQ(countLit(240, 310, 50, 50), 2500);
}

TEST_F(ThreeD, MatricesReadMultipliedAndLoaded) {
  const ofMatrix4x4 screen = ofGetCurrentMatrix(OF_MATRIX_MODELVIEW);
  ofMatrix4x4 move;
  move.makeTranslationMatrix(100, 50, 0);
  ofMultMatrix(move);
  expectSameMatrix(ofGetCurrentMatrix(OF_MATRIX_MODELVIEW), screen * move);
  ofRect(0, 0, 10, 10);  // lands where the move put it
  EXPECT_TRUE(lit(105, 55));
  EXPECT_FALSE(lit(5, 5));

  // The projection reads back as what the set-up loaded: the window's aspect.
  const ofMatrix4x4 proj = ofGetCurrentMatrix(OF_MATRIX_PROJECTION);
  EXPECT_NEAR(proj(1, 1) / proj(0, 0), static_cast<float>(kWinW) / kWinH, 1e-4f);

  // Loading replaces the whole model-view; loading what was read puts it back.
  ofLoadMatrix(ofMatrix4x4());
  EXPECT_EQ(ofGetCurrentMatrix(OF_MATRIX_MODELVIEW), ofMatrix4x4());
  ofLoadMatrix(screen);
  expectSameMatrix(ofGetCurrentMatrix(OF_MATRIX_MODELVIEW), screen, 0);

  // Non-finite matrices are refused, the model-view kept.
  float bad[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, kNaN, 0, 0, 1};
  for (auto call : {ofMultMatrix, ofLoadMatrix}) {
    const std::string log = captureLog([&] { call(ofMatrix4x4(bad)); });
    EXPECT_EQ(errorLines(log), 1) << log;
    expectSameMatrix(ofGetCurrentMatrix(OF_MATRIX_MODELVIEW), screen, 0);
  }
}

TEST_F(ThreeD, LinesTakeDepthUnderThePixelPerspective) {
  // Halfway to the eye everything looks twice as large about the centre.
  const float z = kEyeDist / 2;
  ofLine(ofPoint(512 - 50, 200, z), ofPoint(512 + 50, 200, z));
  const int y = 384 + (200 - 384) * 2;  // 16
  EXPECT_TRUE(lit(420, y));
  EXPECT_TRUE(lit(605, y));
  EXPECT_FALSE(lit(405, y));
  EXPECT_FALSE(lit(620, y));
  EXPECT_EQ(countLit(0, 200, kWinW, 1), 0);  // nothing where a flat line would be

  const std::string log = captureLog([] { ofLine(ofPoint(0, 0, kNaN), ofPoint(10, 10, 0)); });
  EXPECT_EQ(errorLines(log), 1) << log;
}

TEST_F(ThreeD, ShapeVerticesTakeDepth) {
  // A square halfway to the eye, filled and outlined: twice its size about the centre.
  const float z = kEyeDist / 2;
  auto quad = [z] {
    ofBeginShape();
    ofVertex(512 - 25, 384 - 25, z);
    ofVertex(512 + 25, 384 - 25, z);
    ofVertex(512 + 25, 384 + 25, z);
    ofVertex(512 - 25, 384 + 25, z);
    ofEndShape(true);
  };
  quad();
  EXPECT_NEAR(countLit(0, 0, kWinW, kWinH), 100 * 100, 250);
  EXPECT_TRUE(lit(512 - 48, 384 - 48));
  beginFrame();
  ofNoFill();
  quad();
  EXPECT_GT(countLit(512 - 52, 384, 4, 1), 0);  // the edge, at 462 either side of the rounding
  EXPECT_FALSE(lit(512 - 25, 384));
  ofFill();

  // A flat shape facing sideways (in the plane x = 512) is tessellated in its own plane:
  // seen from the front it is a line's width, and turned to face us, a full square.
  beginFrame();
  ofTranslate(512, 384);
  ofRotateY(90);
  ofTranslate(-512, -384);
  ofBeginShape();
  ofVertex(512, 334, -50);
  ofVertex(512, 334, 50);
  ofVertex(512, 434, 50);
  ofVertex(512, 434, -50);
  ofEndShape(true);
  EXPECT_NEAR(countLit(0, 0, kWinW, kWinH), 100 * 100, 400);

  const std::string log = captureLog([] {
    ofBeginShape();
    ofVertex(1, 2, kNaN);
    ofEndShape();
  });
  EXPECT_EQ(errorLines(log), 2) << log;  // the vertex left out, then the empty shape
}

TEST_F(ThreeD, AxisInItsColoursAndTheColourPutBack) {
  ofSetColor(10, 20, 30);
  ofTranslate(200.5f, 200.5f);  // lines through pixel centres
  ofDrawAxis(50);
  // Pixel set-up: x right, y down, z towards the viewer (a dot at the origin).
  EXPECT_EQ(readPixel(230, 200), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(200, 230), (Rgba{0, 255, 0, 255}));
  float c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[0] * 255, 10, 0.5);
  EXPECT_NEAR(c[2] * 255, 30, 0.5);
  const std::string log = captureLog([] { ofDrawAxis(-1); });
  EXPECT_EQ(errorLines(log), 1) << log;
}

TEST_F(ThreeD, GridLiesInTheFloorPlane) {
  // Turned so the x-z plane faces the viewer: 2 * 5 + 1 lines each way, 20 apart.
  ofSetupScreenOrtho();
  ofTranslate(500, 400);
  ofRotateX(90);
  ofDrawGrid(20, 5);
  int columns = 0;
  for (int x = 380; x <= 620; x++) columns += lit(x, 410);
  EXPECT_EQ(columns, 11);
  EXPECT_TRUE(lit(400, 300));   // a corner, 100 out both ways
  EXPECT_FALSE(lit(379, 300));  // nothing beyond the extent

  beginFrame();
  for (auto bad : {std::array<float, 2>{0, 5}, {10, 0}, {kNaN, 5}, {10, 20000}}) {
    const std::string log = captureLog([&] { ofDrawGrid(bad[0], static_cast<int>(bad[1])); });
    EXPECT_EQ(errorLines(log), 1) << log;
  }
  EXPECT_EQ(countLit(0, 0, kWinW, kWinH), 0);
}

TEST_F(ThreeD, ScreenSetUpsWithOtherProjections) {
  // Orthographic: depth changes nothing on screen.
  ofSetupScreenOrtho();
  square(200, 200, 500, 10);
  EXPECT_EQ(countLit(185, 185, 30, 30), 400);

  // Perspective of 90 degrees: the plane z = 0 still fills the window exactly,
  // and a square at half the eye distance (384 / 2) is twice its size.
  beginFrame();
  ofSetupScreenPerspective(90);
  square(100, 100, 0, 10);
  EXPECT_EQ(countLit(85, 85, 30, 30), 400);
  square(512, 384, 192, 10);
  EXPECT_NEAR(countLit(482, 354, 60, 60), 1600, 90);

  // Bad arguments keep the projection in force.
  const ofMatrix4x4 before = ofGetCurrentMatrix(OF_MATRIX_PROJECTION);
  for (auto call : std::vector<std::function<void()>>{
           [] { ofSetupScreenPerspective(0); }, [] { ofSetupScreenPerspective(60, 10, 5); },
           [] { ofSetupScreenPerspective(kNaN); }, [] { ofSetupScreenOrtho(5, 5); }}) {
    const std::string log = captureLog(call);
    EXPECT_EQ(errorLines(log), 1) << log;
    EXPECT_EQ(ofGetCurrentMatrix(OF_MATRIX_PROJECTION), before);
  }
}

TEST_F(ThreeD, CameraDrawsInWorldUnitsYUpAndEndRestoresThePixelSetUp) {
  const ofMatrix4x4 proj = ofGetCurrentMatrix(OF_MATRIX_PROJECTION);
  const ofMatrix4x4 mv = ofGetCurrentMatrix(OF_MATRIX_MODELVIEW);
  ofCamera cam;
  cam.begin();
  // The default camera: the origin at the centre, y up, a unit a pixel at z = 0.
  ofSetColor(255, 0, 0);
  ofRect(-5, 95, 10, 10);  // about (0, 100): 100 pixels above the centre
  cam.end();
  EXPECT_EQ(readPixel(512, 284), (Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(lit(512, 484));
  expectNear(cam.getPosition(), ofVec3f(0, 0, kEyeDist), 0.01f);
  const ofVec3f s = cam.worldToScreen(ofVec3f(0, 100, 0));
  EXPECT_NEAR(s.x, 512, 0.01);
  EXPECT_NEAR(s.y, 284, 0.01);
  EXPECT_NEAR(s.z, 0.99, 0.01);  // depth 0-1: the target's distance is a hundred near clips
  expectNear(cam.screenToWorld(cam.worldToScreen(ofVec3f(30, -40, 50))), ofVec3f(30, -40, 50),
             0.05f);

  // Exactly the matrices from before, so a 2-D overlay lands where 2-D calls put it.
  EXPECT_EQ(ofGetCurrentMatrix(OF_MATRIX_PROJECTION), proj);
  EXPECT_EQ(ofGetCurrentMatrix(OF_MATRIX_MODELVIEW), mv);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  ofSetColor(0, 255, 0);
  ofRect(20, 20, 10, 10);
  EXPECT_EQ(readPixel(25, 25), (Rgba{0, 255, 0, 255}));
}

TEST_F(ThreeD, CameraPlacedAndTurnedSeesWhereWorldToScreenSays) {
  ofCamera cam;
  cam.setPosition(400, 300, 500);
  cam.lookAt(ofVec3f(50, 0, 0));
  cam.setFov(45);
  const ofVec3f at = cam.worldToScreen(ofVec3f(50, 0, 0));
  expectNear(at, ofVec3f(512, 384, at.z), 0.01f);  // the target in the middle
  const ofVec3f p = cam.worldToScreen(ofVec3f(0, 60, -40));
  cam.begin();
  ofSetColor(255, 255, 0);
  square(0, 60, -40, 2);
  cam.end();
  EXPECT_TRUE(lit(static_cast<int>(p.x), static_cast<int>(p.y)));
  EXPECT_EQ(countLit(static_cast<int>(p.x) - 20, static_cast<int>(p.y) - 20, 40, 40),
            countLit(0, 0, kWinW, kWinH));

  // Orthographic: a unit a pixel, whatever the depth.
  beginFrame();
  ofCamera flat;
  flat.enableOrtho();
  EXPECT_TRUE(flat.getOrtho());
  flat.begin();
  square(50, 0, -300, 20);
  flat.end();
  EXPECT_EQ(countLit(0, 0, kWinW, kWinH), 1600);
  EXPECT_TRUE(lit(512 + 50, 384));

  // Looking straight down with y up still gives a view, with -z at the top.
  ofCamera down;
  down.setPosition(0, 500, 0);
  ASSERT_TRUE(down.getModelViewMatrix().isFinite());
  EXPECT_LT(down.worldToScreen(ofVec3f(0, 0, -100)).y, 384);
}

TEST_F(ThreeD, CameraInsideACanvasTakesItsSizeAndAspect) {
  ofFbo fbo;
  ASSERT_TRUE(fbo.allocate(200, 100));
  ofCamera cam;
  fbo.begin();
  ofClear(0, 0, 0, 255);
  cam.begin();
  ofSetColor(255, 0, 0);
  square(0, 0, 0, 10);
  cam.end();
  fbo.end();
  // The canvas's centre, at the canvas's scale (the same unit a pixel at z = 0).
  expectNear(cam.worldToScreen(ofVec3f(0, 0, 0)), ofVec3f(100, 50, 0.99f), 0.01f);
  expectNear(cam.worldToScreen(ofVec3f(10, 10, 0)), ofVec3f(110, 40, 0.99f), 0.01f);
  fbo.draw(0, 0);
  EXPECT_EQ(countLit(0, 0, 200, 100), 400);
  EXPECT_TRUE(lit(100, 50));
}

TEST_F(ThreeD, CameraRefusesWhatHasNoView) {
  ofCamera cam;
  cam.setPosition(0, 0, 100);
  const struct Case {
    const char* call;
    std::function<void()> run;
  } cases[] = {
      {"setPosition", [&] { cam.setPosition(0, 0, 0); }},  // on its target
      {"setPosition", [&] { cam.setPosition(kNaN, 0, 0); }},
      {"lookAt", [&] { cam.lookAt(ofVec3f(0, 0, 100)); }},  // where it stands
      {"lookAt", [&] { cam.lookAt(ofVec3f(1, 0, 0), ofVec3f()); }},
      {"setFov", [&] { cam.setFov(180); }},
      {"setNearClip", [&] { cam.setNearClip(-1); }},
      {"setFarClip", [&] { cam.setFarClip(kNaN); }},
      {"end", [&] { cam.end(); }},
      {"setAspectRatio", [&] { cam.setAspectRatio(-2); }},
  };
  for (const Case& c : cases) {
    const std::string log = captureLog(c.run);
    EXPECT_EQ(errorLines(log), 1) << c.call << ": " << log;
    EXPECT_NE(log.find(std::string("ofCamera::") + c.call), std::string::npos) << log;
  }
  expectNear(cam.getPosition(), ofVec3f(0, 0, 100), 0);
  expectNear(cam.getTarget(), ofVec3f(), 0);
  EXPECT_EQ(cam.getFov(), 60.0f);

  // Near at or past far is refused either way round.
  cam.setNearClip(10);
  std::string log = captureLog([&] { cam.setFarClip(10); });
  EXPECT_EQ(errorLines(log), 1) << log;
  cam.setFarClip(50);
  log = captureLog([&] { cam.setNearClip(60); });
  EXPECT_EQ(errorLines(log), 1) << log;
  EXPECT_EQ(cam.getNearClip(), 10.0f);
  EXPECT_EQ(cam.getFarClip(), 50.0f);

  // Begun twice: one line, and one end still restores the set-up.
  const ofMatrix4x4 mv = ofGetCurrentMatrix(OF_MATRIX_MODELVIEW);
  cam.begin();
  log = captureLog([&] { cam.begin(); });
  EXPECT_EQ(errorLines(log), 1) << log;
  cam.end();
  EXPECT_EQ(ofGetCurrentMatrix(OF_MATRIX_MODELVIEW), mv);
}

// ---- the orbiting camera, through the core events ----

void press(int x, int y, int button) {
  ofMouseEventArgs a;
  a.x = x;
  a.y = y;
  a.button = button;
  ofNotifyEvent(ofEvents.mousePressed, a);
}
void dragTo(int x, int y, int button) {
  ofMouseEventArgs a;
  a.x = x;
  a.y = y;
  a.button = button;
  ofNotifyEvent(ofEvents.mouseDragged, a);
}
void release(int x, int y, int button) {
  ofMouseEventArgs a;
  a.x = x;
  a.y = y;
  a.button = button;
  ofNotifyEvent(ofEvents.mouseReleased, a);
}
void drag(int x0, int y0, int x1, int y1, int button) {
  press(x0, y0, button);
  dragTo((x0 + x1) / 2, (y0 + y1) / 2, button);
  dragTo(x1, y1, button);
  release(x1, y1, button);
}
void key(bool down, int code) {
  ofKeyEventArgs a;
  a.key = code;
  ofNotifyEvent(down ? ofEvents.keyPressed : ofEvents.keyReleased, a);
}
constexpr int kShift = 0x70 + OF_KEY_MODIFIER;

class EasyCam : public ThreeD {
 protected:
  void SetUp() override {
    ThreeD::SetUp();
    cam.setDistance(500);
    cam.begin();  // takes the window's viewport
    cam.end();
  }
  ofEasyCam cam;
};

TEST_F(EasyCam, LeftDragOrbitsAndNeverTurnsUpsideDown) {
  expectNear(cam.getPosition(), ofVec3f(0, 0, 500), 1e-3f);
  // Half a viewport height across is a quarter turn; the scene follows the
  // pointer, so the camera goes round to -x.
  drag(100, 300, 100 + kWinH / 2, 300, 0);
  expectNear(cam.getPosition(), ofVec3f(-500, 0, 0), 0.05f);
  // Dragging down tilts the camera up over the target, and stops short of the pole.
  drag(100, 100, 100, 100 + kWinH * 2, 0);
  const ofVec3f p = cam.getPosition();
  EXPECT_NEAR(p.y, 500 * std::sin(89 * PI / 180), 0.05);
  EXPECT_NEAR(p.length(), 500, 0.01);
  // Still right way up: world +y points up the screen.
  cam.begin();
  cam.end();
  EXPECT_LT(cam.worldToScreen(ofVec3f(0, 10, 0)).y, cam.worldToScreen(ofVec3f()).y + 1e-3f);
  EXPECT_NEAR(cam.getDistance(), 500, 1e-3);
}

TEST_F(EasyCam, WheelAndRightDragZoomPanMovesTheTarget) {
  press(500, 400, 3);  // wheel in
  release(500, 400, 3);
  EXPECT_NEAR(cam.getDistance(), 450, 1e-3);
  press(500, 400, 4);  // wheel out
  EXPECT_NEAR(cam.getDistance(), 500, 1e-3);
  drag(500, 300, 500, 400, 2);  // right drag down: farther
  EXPECT_GT(cam.getDistance(), 500);
  cam.setDistance(500);

  // Middle drag, and left drag with Shift: the target moves against the pointer,
  // a pixel a pixel at the target's depth (the default view shows 768 units).
  const float perPixel = 2 * 500 * std::tan(PI / 6) / kWinH;
  drag(300, 300, 400, 300, 1);
  expectNear(cam.getTarget(), ofVec3f(-100 * perPixel, 0, 0), 0.01f);
  key(true, kShift);
  drag(300, 300, 300, 200, 0);
  key(false, kShift);
  expectNear(cam.getTarget(), ofVec3f(-100 * perPixel, -100 * perPixel, 0), 0.01f);
  EXPECT_NEAR(cam.getDistance(), 500, 1e-3);
  expectNear(cam.getPosition() - cam.getTarget(), ofVec3f(0, 0, 500), 0.01f);  // no turn
}

TEST_F(EasyCam, DoubleClickResetsAndDisabledInputIsIgnored) {
  drag(100, 300, 300, 350, 0);
  cam.setTarget(ofVec3f(5, 6, 7));
  press(10, 10, 0);
  release(10, 10, 0);
  press(10, 10, 0);
  release(10, 10, 0);
  expectNear(cam.getPosition(), ofVec3f(5, 6, 507), 1e-3f);

  cam.disableMouseInput();
  drag(100, 300, 300, 350, 0);
  press(0, 0, 3);
  expectNear(cam.getPosition(), ofVec3f(5, 6, 507), 1e-3f);
  cam.enableMouseInput();
  EXPECT_TRUE(cam.getMouseInputEnabled());
}

TEST_F(EasyCam, KeepsTheUpTheSketchSetAndShowsTheSceneTurned) {
  // z up: horizontal drags turn about z, and the camera's up stays +z.
  cam.lookAt(ofVec3f(), ofVec3f(0, 0, 1));
  drag(100, 300, 100 + kWinH / 4, 300, 0);
  EXPECT_NEAR(cam.getPosition().z, 0, 1e-3);
  cam.begin();
  cam.end();
  EXPECT_LT(cam.worldToScreen(ofVec3f(0, 0, 10)).y, cam.worldToScreen(ofVec3f()).y);

  // Half a turn round y: a square on +x appears on the left.
  cam.lookAt(ofVec3f());
  cam.reset();
  drag(100, 300, 100 + kWinH, 300, 0);
  cam.begin();
  square(200, 0, 0, 10);
  cam.end();
  EXPECT_GT(countLit(0, 0, kWinW / 2, kWinH), 0);
  EXPECT_EQ(countLit(kWinW / 2, 0, kWinW / 2, kWinH), 0);
}

}  // namespace

namespace {

class Solids : public ThreeD {};

TEST_F(Solids, FilledInTheCurrentColourCentredWhereAsked) {
  // Orthographic pixel set-up: a solid's outline is its true size.
  ofSetupScreenOrtho();
  ofSetColor(200, 100, 50);
  ofBox(200, 200, 0, 40);
  EXPECT_EQ(countLit(150, 150, 100, 100), 1600);
  EXPECT_EQ(readPixel(200, 200), (Rgba{200, 100, 50, 255}));
  ofSphere(500, 200, 0, 30);
  EXPECT_NEAR(countLit(450, 150, 100, 100), PI * 30 * 30, 60);
  ofPushMatrix();
  ofTranslate(800, 200);
  ofBox(20, 60, 10);  // width, height, depth
  ofPopMatrix();
  EXPECT_EQ(countLit(750, 150, 100, 100), 1200);
  EXPECT_TRUE(lit(800, 229));
  EXPECT_FALSE(lit(800, 231));
  ofPushMatrix();
  ofTranslate(200, 500);
  ofCylinder(30, 80);  // along y: a 60 x 80 rectangle side on
  ofPopMatrix();
  EXPECT_NEAR(countLit(150, 440, 100, 120), 60 * 80, 60);
  ofPushMatrix();
  ofTranslate(500, 500);
  ofPlane(50, 30);
  ofPopMatrix();
  EXPECT_EQ(countLit(450, 450, 100, 100), 1500);
}

TEST_F(Solids, WireframeWithNoFillAndHiddenByDepth) {
  ofSetupScreenOrtho();
  ofNoFill();
  ofPushMatrix();
  ofTranslate(300, 300);
  ofSphere(100);
  ofPopMatrix();
  ofFill();
  const int wire = countLit(190, 190, 220, 220);
  EXPECT_GT(wire, 500);
  EXPECT_LT(wire, PI * 100 * 100 / 2);  // lines, not a disc
  EXPECT_GT(countLit(190, 190, 220, 220), 0);

  // The depth test sorts solids: a box in front of a sphere, drawn first.
  beginFrame();
  ofSetupScreenOrtho();
  ofEnableDepthTest();
  ofSetColor(255, 0, 0);
  ofBox(300, 300, 100, 40);
  ofSetColor(0, 255, 0);
  ofSphere(300, 300, 0, 60);
  EXPECT_EQ(readPixel(300, 300), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(300, 345), (Rgba{0, 255, 0, 255}));
}

TEST_F(Solids, EveryKindDrawsAndBadSizesDrawNothing) {
  // Under the default camera, each solid of about 100 units covers about its
  // silhouette's area, and nothing outside a 240-pixel square round the centre.
  const struct Case {
    const char* name;
    std::function<void()> draw;
    float area;  // silhouette from +z, in pixels at the target's depth
  } cases[] = {
      {"cone", [] { ofCone(50, 100); }, 50 * 100},              // a triangle, tip up
      {"icosphere", [] { ofIcoSphere(50, 3); }, PI * 50 * 50},  // nearly a disc
      {"torus", [] { ofTorus(50, 20); }, PI * (70 * 70 - 30 * 30)},
      {"sphere", [] { ofSphere(50); }, PI * 50 * 50},
  };
  ofCamera cam;
  cam.enableOrtho();
  for (const Case& c : cases) {
    beginFrame();
    cam.begin();
    c.draw();
    cam.end();
    const int inside = countLit(512 - 120, 384 - 120, 240, 240);
    EXPECT_NEAR(inside, c.area, c.area * 0.05) << c.name;
    EXPECT_EQ(countLit(0, 0, kWinW, kWinH), inside) << c.name;
  }
  // The cone's tip is up (+y, the top of the screen under a camera).
  beginFrame();
  cam.begin();
  ofCone(50, 100);
  cam.end();
  // 90 units below the tip it is 90 wide; 5 below, 5 wide.
  EXPECT_GT(countLit(512 - 50, 384 + 40, 100, 5), 400);
  EXPECT_LT(countLit(512 - 50, 384 - 45, 100, 5), 60);

  beginFrame();
  const std::function<void()> bad[] = {
      [] { ofBox(0); },        [] { ofBox(kNaN, 0, 0, 10); },
      [] { ofBox(1, -1, 1); }, [] { ofSphere(-2); },
      [] { ofCone(1, 0); },    [] { ofCylinder(kNaN, 1); },
      [] { ofPlane(0, 1); },   [] { ofIcoSphere(10, 9); },
      [] { ofTorus(10, 10); }, [] { ofSetSphereResolution(1000000); }};
  for (const auto& call : bad) {
    const std::string log = captureLog(call);
    EXPECT_EQ(errorLines(log), 1) << log;
  }
  EXPECT_EQ(countLit(0, 0, kWinW, kWinH), 0);
  EXPECT_EQ(ofGetSphereResolution(), 20);
}

}  // namespace

// ---- lights and materials ----

namespace {

class Lighting : public ThreeD {
 protected:
  void TearDown() override {
    ofDisableLighting();
    ThreeD::TearDown();
  }
  // Brightness (sum of channels) of a window pixel.
  static int bright(int x, int y) {
    const Rgba p = readPixel(x, y);
    return p.r + p.g + p.b;
  }
};

TEST_F(Lighting, ALitSphereIsShadedAndUnlitItIsFlat) {
  ofCamera cam;
  cam.enableOrtho();
  ofLight light;
  cam.begin();
  light.setDirectional();
  light.setPosition(0, 0, 100);
  light.lookAt(ofVec3f(0, 0, 0));  // shining along -z, at the viewer's side
  light.enable();
  ofEnableLighting();
  ofSetColor(200, 200, 200);  // unsaturated: 200 * (1 + 50 / 255) at most
  ofSphere(100);
  cam.end();
  // Facing the light: full diffuse plus the global ambient; towards the rim, darker.
  EXPECT_NEAR(bright(512, 384), 3 * 200 * (1 + 50 / 255.0), 6);
  EXPECT_LT(bright(512 + 95, 384), bright(512 + 50, 384));
  EXPECT_LT(bright(512 + 50, 384), bright(512, 384));

  ofDisableLighting();
  EXPECT_FALSE(ofGetLightingEnabled());
  beginFrame();
  cam.begin();
  ofSetColor(0, 128, 0);
  ofSphere(100);
  cam.end();
  EXPECT_EQ(readPixel(512, 384), (Rgba{0, 128, 0, 255}));
  EXPECT_EQ(readPixel(512 + 95, 384), (Rgba{0, 128, 0, 255}));
}

// Light falls on the side the light is on whatever the handedness of the transform: the
// pixel projection mirrors y, and so does a camera under ofScale(1, -1, 1), which turns every
// triangle's winding round. A point light between the eye and a sphere lights the side seen,
// to the upper left where it stands; behind the sphere it leaves that side dark.
// TOOLKIT_LIGHTING_PICTURES=DIR keeps each frame lit from the front as DIR/NAME.png.
TEST_F(Lighting, LightFallsOnTheLightsSideInEveryCoordinateSystem) {
  struct Case {
    const char* name;
    bool camera;
    float ySign;  // +1 when y grows upwards in the coordinates drawn in
  };
  const Case cases[] = {{"pixels", false, -1}, {"camera", true, 1}, {"camera_mirrored", true, -1}};
  const char* pictures = std::getenv("TOOLKIT_LIGHTING_PICTURES");
  ofSetGlobalAmbientColor(ofColor(0, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (float side : {1.0f, -1.0f}) {
      beginFrame();
      ofEnableDepthTest();
      ofCamera cam;
      ofVec3f centre(512, 384, 0);
      if (c.camera) {
        cam.begin();
        if (c.ySign < 0) ofScale(1, -1, 1);
        centre = ofVec3f(0, 0, 0);
      }
      ofLight light;
      light.setPointLight();
      light.setPosition(centre.x - 150, centre.y + c.ySign * 150, side * 400);
      light.enable();
      ofEnableLighting();
      ofSetColor(200, 200, 200);
      ofSphere(centre.x, centre.y, centre.z, 150);
      ofDisableLighting();
      light.disable();
      if (c.camera) cam.end();
      ofDisableDepthTest();
      if (side > 0) {
        EXPECT_GT(bright(512, 384), 150);
        // Up and left, towards the light, is brighter than down and right.
        EXPECT_GT(bright(512 - 60, 384 - 60), bright(512 + 60, 384 + 60) + 60);
        if (pictures) ofSaveScreen(std::string(pictures) + "/" + c.name + ".png");
      } else {
        EXPECT_LT(bright(512, 384), 10) << "lit from behind";
      }
    }
  }
  ofSetGlobalAmbientColor(ofColor(50, 50, 50));
}

// Per vertex, a plane of four corners could only be lit as a blend of its
// corners; per pixel, the brightest spot is right under a point light.
TEST_F(Lighting, ShadingIsPerPixel) {
  ofCamera cam;
  cam.enableOrtho();
  ofLight light;
  cam.begin();
  light.setPointLight();
  light.setPosition(100, 0, 30);
  light.setAttenuation(1.0f, 0.0f, 0.001f);  // no channel saturates
  light.enable();
  ofEnableLighting();
  ofSetGlobalAmbientColor(ofColor(0, 0, 0));
  ofPlane(400, 400);
  cam.end();
  int best = 0, bestX = 0;
  for (int x = 512 - 190; x <= 512 + 190; x += 2) {
    const int b = bright(x, 384);
    if (b > best) best = b, bestX = x;
  }
  EXPECT_NEAR(bestX, 512 + 100, 6);
  EXPECT_GT(best, bright(512 - 190, 384) + 30);
  ofSetGlobalAmbientColor(ofColor(50, 50, 50));
}

TEST_F(Lighting, PositionsAreTakenInTheCoordinatesInForceAtEnable) {
  ofCamera cam;
  cam.setPosition(0, 0, 500);
  ofLight light;
  cam.begin();
  light.setPosition(100, 50, 20);
  light.enable();
  const ofVec3f eye = cam.getModelViewMatrix() * ofVec3f(100, 50, 20);
  cam.end();
  float p[4];
  glGetLightfv(GL_LIGHT0, GL_POSITION, p);
  EXPECT_NEAR(p[0], eye.x, 1e-3);
  EXPECT_NEAR(p[1], eye.y, 1e-3);
  EXPECT_NEAR(p[2], eye.z, 1e-3);  // 480 in front of the eye
  EXPECT_NEAR(p[2], -480, 1e-3);
  EXPECT_EQ(p[3], 1.0f);
}

TEST_F(Lighting, SpotlightCutsOffAndAttenuationDims) {
  ofCamera cam;
  cam.enableOrtho();
  ofLight spot;
  cam.begin();
  spot.setPosition(0, 0, 200);
  spot.lookAt(ofVec3f(0, 0, 0));
  spot.setSpotlight(20, 200);  // an exponent past GL's fixed-function 128
  spot.enable();
  ofEnableLighting();
  ofSetGlobalAmbientColor(ofColor(0, 0, 0));
  ofPlane(600, 600);
  cam.end();
  // tan(20 degrees) * 200 = 73 units from the axis: dark beyond.
  EXPECT_GT(bright(512, 384), 600);
  EXPECT_EQ(bright(512 + 80, 384), 0);
  // The steep exponent fades it well inside the cutoff: cos^200 of 10 degrees is 0.047.
  EXPECT_LT(bright(512 + 35, 384), 3 * 30);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const std::string log = captureLog([&] { spot.setSpotlight(95); });
  EXPECT_EQ(errorLines(log), 1) << log;
  ofSetGlobalAmbientColor(ofColor(50, 50, 50));
}

TEST_F(Lighting, AMaterialReplacesTheCurrentColour) {
  ofCamera cam;
  cam.enableOrtho();
  ofMaterial m;
  m.setEmissiveColor(ofColor(200, 0, 0));
  m.setDiffuseColor(ofColor(0, 0, 0));
  m.setAmbientColor(ofColor(0, 0, 0));
  cam.begin();
  ofEnableLighting();  // no light at all: only the emission shows
  ofSetColor(0, 255, 0);
  m.begin();
  ofBox(100);
  m.end();
  ofBox(0, -200, 0, 50);  // after end(): the current colour under the global ambient
  cam.end();
  EXPECT_EQ(readPixel(512, 384), (Rgba{200, 0, 0, 255}));
  const Rgba after = readPixel(512, 384 + 200);
  EXPECT_EQ(after.r, 0);
  EXPECT_NEAR(after.g, 50, 1);  // 50 / 255 of ambient times green
}

TEST_F(Lighting, EightLightsAtMostAndAShaderSeesThemAsBuiltIns) {
  ofLight lights[9];
  for (int i = 0; i < 8; i++) lights[i].enable();
  const std::string log = captureLog([&] { lights[8].enable(); });
  EXPECT_EQ(errorLines(log), 1) << log;
  EXPECT_FALSE(lights[8].getIsEnabled());
  lights[3].disable();
  lights[8].enable();  // the freed slot
  EXPECT_TRUE(lights[8].getIsEnabled());
  for (auto& l : lights) l.disable();

  // A sketch's own program reads the light and the material GL keeps.
  ofLight light;
  light.setDiffuseColor(ofColor(10, 200, 30));
  light.enable();
  ofMaterial mat;
  mat.setSpecularColor(ofColor(0, 0, 250));
  mat.begin();
  ofShader shader;
  ASSERT_TRUE(shader.setupShaderFromSource(GL_FRAGMENT_SHADER,
                                           "#version 120\nvoid main() { gl_FragColor = vec4("
                                           "gl_LightSource[0].diffuse.rg, "
                                           "gl_FrontMaterial.specular.b, 1.0); }\n"));
  ASSERT_TRUE(shader.linkProgram());
  shader.begin();
  ofRect(100, 100, 20, 20);
  shader.end();
  mat.end();
  EXPECT_EQ(readPixel(110, 110), (Rgba{10, 200, 250, 255}));
}

}  // namespace

namespace {

// A textured solid shows its picture lit, and a plain mesh drawn lit after it
// does not go on sampling the texture.
TEST_F(Lighting, ATexturedSolidThenAPlainMesh) {
  unsigned char red[4 * 4 * 3];
  for (int i = 0; i < 16; i++) red[i * 3] = 255, red[i * 3 + 1] = 0, red[i * 3 + 2] = 0;
  ofTexture tex;
  tex.allocate(4, 4, GL_RGB);
  tex.loadData(red, 4, 4, GL_RGB);
  ofCamera cam;
  cam.enableOrtho();
  ofLight light;
  cam.begin();
  light.setDirectional();
  light.setPosition(0, 0, 100);
  light.lookAt(ofVec3f(0, 0, 0));
  light.enable();
  ofEnableLighting();
  ofSetColor(255, 255, 255);
  tex.bind();
  ofBox(-150, 0, 0, 100);
  tex.unbind();
  ofMesh quad = ofMesh::plane(100, 100);
  ofPushMatrix();
  ofTranslate(150, 0, 0);
  quad.draw();
  ofPopMatrix();
  cam.end();
  const Rgba box = readPixel(512 - 150, 384), mesh = readPixel(512 + 150, 384);
  EXPECT_GT(box.r, 200);
  EXPECT_LT(box.g, 20);    // the picture's red, lit
  EXPECT_GT(mesh.g, 200);  // white, not the texture nor black
}

// A label over a lit scene: drawn flat in its colour, and lighting is on again after it.
TEST_F(Lighting, BitmapTextStaysVisibleAndLightingStaysOn) {
  ofLight light;
  light.setDirectional();
  light.setPosition(0, 0, 100);
  light.lookAt(ofVec3f(0, 0, 0));
  light.enable();
  ofEnableLighting();
  GLint programBefore = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &programBefore);
  ofSetColor(255, 255, 255);
  ofDrawBitmapString("LIT LABEL", 100, 100);
  const std::vector<Rgba> px = readRect(100, 88, 80, 14);
  int white = 0;
  for (const Rgba& p : px) white += p.r == 255 && p.g == 255 && p.b == 255;
  EXPECT_GT(white, 40) << "the text vanished under lighting";
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  GLint programAfter = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &programAfter);
  EXPECT_EQ(programAfter, programBefore);
  EXPECT_TRUE(ofGetLightingEnabled());
}

}  // namespace
