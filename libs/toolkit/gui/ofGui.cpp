#include "ofGui.h"

#include <GL/freeglut.h>
#include <backends/imgui_impl_opengl2.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_stdlib.h>

#include <cfloat>
#include <cstdlib>
#include <vector>

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofPlatform.h"
#include "ofUtils.h"
#include "ofWindowHooks.h"

namespace {

// ImGui 1.86 reads input as state, not events: a press and release between two
// frames would never be seen. The window's callbacks queue events here, and
// each frame takes them in order up to the second change of one button or key,
// or a button change after moves or a move after a button change.
enum class EvType { Pos, Button, Wheel, Key, Char };
struct InputEvent {
  EvType type;
  int a;  // x, button, key or character
  int b;  // y or down
  int c;  // modifiers
  int d;  // y of a button event
};

struct GuiState {
  bool started = false;         // context made
  bool hasWindow = false;       // drawing to a window (not the no-window stand-in)
  bool inFrame = false;         // NewFrame called, Render not yet
  bool drawnLastFrame = false;  // a GUI frame went out in the last display pass
  bool visible = true;
  bool recorded = false;
  bool warnedNoWindow = false;
  int guiBeginDepth = 0;
  unsigned capturedButtons = 0;  // presses the GUI took: their releases and drags too
  std::vector<unsigned char> capturedKeys = std::vector<unsigned char>(512, 0);
  std::vector<InputEvent> queue;
  float lastTime = 0;
  std::string iniPath;  // io.IniFilename points here
  std::string scratch;  // the text field's copy; keeps its capacity
  ofWindowHooks hooks;
};
GuiState gui;

bool finishFrame();

bool wantsMouse() {
  return gui.hasWindow && gui.visible && gui.drawnLastFrame && ImGui::GetIO().WantCaptureMouse;
}
bool wantsKeyboard() {
  return gui.hasWindow && gui.visible && gui.drawnLastFrame && ImGui::GetIO().WantCaptureKeyboard;
}

void push(InputEvent e) {
  // A frame that never comes (a stalled sketch) must not grow the queue for ever.
  if (gui.queue.size() >= 4096) return;
  gui.queue.push_back(e);
}

bool onMouseButton(int button, bool down, int x, int y) {
  if (button == 3 || button == 4) {
    if (down) push({EvType::Wheel, button == 3 ? 1 : -1, 0, 0, 0});
    return wantsMouse();
  }
  if (button < 0 || button > 2) return false;
  push({EvType::Button, button, down ? 1 : 0, 0, y});
  gui.queue.back().c = x;
  const unsigned bit = 1u << button;
  if (down) {
    if (wantsMouse()) {
      gui.capturedButtons |= bit;
      return true;
    }
    return false;
  }
  const bool taken = (gui.capturedButtons & bit) != 0;
  gui.capturedButtons &= ~bit;
  return taken;
}

bool onMouseMotion(int x, int y, bool dragging) {
  push({EvType::Pos, x, y, 0, 0});
  if (dragging) return gui.capturedButtons != 0;
  return wantsMouse();
}

bool onKey(int key, bool down, int modifiers) {
  if (key < 0 || key >= 512) return false;
  push({EvType::Key, key, down ? 1 : 0, modifiers, 0});
  if (down) {
    const bool taken = wantsKeyboard();
    gui.capturedKeys[key] = taken;
    return taken;
  }
  const bool taken = gui.capturedKeys[key] != 0;
  gui.capturedKeys[key] = 0;
  return taken;
}

void applyModifiers(ImGuiIO& io, int m) {
  io.KeyShift = (m & GLUT_ACTIVE_SHIFT) != 0;
  io.KeyCtrl = (m & GLUT_ACTIVE_CTRL) != 0;
  io.KeyAlt = (m & GLUT_ACTIVE_ALT) != 0;
}

// Hands ImGui the queued events this frame can take.
void applyInput(ImGuiIO& io) {
  if (!gui.visible) {
    // Hidden: nothing reaches ImGui, and nothing it held stays down.
    gui.queue.clear();
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    for (bool& d : io.MouseDown) d = false;
    for (bool& k : io.KeysDown) k = false;
    return;
  }
  bool buttonChanged[3] = {false, false, false};
  bool anyButtonChanged = false;
  bool moved = false;
  static bool keyChanged[512];
  for (bool& k : keyChanged) k = false;
  std::size_t i = 0;
  for (; i < gui.queue.size(); ++i) {
    const InputEvent& e = gui.queue[i];
    bool stop = false;
    switch (e.type) {
      case EvType::Pos:
        // A move after a press waits, so the press lands where it was made.
        if (anyButtonChanged) {
          stop = true;
          break;
        }
        io.MousePos = ImVec2(static_cast<float>(e.a), static_cast<float>(e.b));
        moved = true;
        break;
      case EvType::Button:
        // A release after moves waits too, so a drag is seen with its button held.
        if (buttonChanged[e.a] || moved) {
          stop = true;
          break;
        }
        io.MousePos = ImVec2(static_cast<float>(e.c), static_cast<float>(e.d));
        io.MouseDown[e.a] = e.b != 0;
        buttonChanged[e.a] = anyButtonChanged = true;
        break;
      case EvType::Wheel:
        io.MouseWheel += static_cast<float>(e.a);
        break;
      case EvType::Key: {
        int key = e.a;
        if (keyChanged[key]) {
          stop = true;
          break;
        }
        keyChanged[key] = true;
        applyModifiers(io, e.c);
        io.KeysDown[key] = e.b != 0;
        // Ctrl+letter arrives as 1-26; ImGui's shortcuts look for the letter.
        if (key >= 1 && key <= 26 && key != 8 && key != 9 && key != 13)
          io.KeysDown[key - 1 + 'A'] = e.b != 0;
        if (e.b && key >= 32 && key < 127 && !io.KeyCtrl) io.AddInputCharacter(key);
        if (e.b && key >= 160 && key < 256) io.AddInputCharacter(key);
        break;
      }
      case EvType::Char:
        io.AddInputCharacter(static_cast<unsigned>(e.a));
        break;
    }
    if (stop) break;
  }
  gui.queue.erase(gui.queue.begin(), gui.queue.begin() + static_cast<std::ptrdiff_t>(i));
}

// The toolkit's sans face through fontconfig, rasterised by ImGui's FreeType builder.
void loadFont(ImGuiIO& io) {
  io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  std::string file;
  if (FcInit()) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
  }
  if (file.empty() || !io.Fonts->AddFontFromFileTTF(file.c_str(), 15.0f)) {
    ofLog(OF_LOG_NOTICE, "ofGui: no sans font through fontconfig: using ImGui's own");
    io.Fonts->AddFontDefault();
  }
}

void start() {
  if (gui.started) return;
  gui.started = true;
  gui.hasWindow = ofPlatformHasGLContext();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // layout in memory unless a panel has a settings file
  io.BackendPlatformName = "toolkit";
  io.KeyMap[ImGuiKey_Tab] = 9;
  io.KeyMap[ImGuiKey_LeftArrow] = OF_KEY_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = OF_KEY_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = OF_KEY_UP;
  io.KeyMap[ImGuiKey_DownArrow] = OF_KEY_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = OF_KEY_PAGE_UP;
  io.KeyMap[ImGuiKey_PageDown] = OF_KEY_PAGE_DOWN;
  io.KeyMap[ImGuiKey_Home] = OF_KEY_HOME;
  io.KeyMap[ImGuiKey_End] = OF_KEY_END;
  io.KeyMap[ImGuiKey_Insert] = OF_KEY_INSERT;
  io.KeyMap[ImGuiKey_Delete] = 127;
  io.KeyMap[ImGuiKey_Backspace] = 8;
  io.KeyMap[ImGuiKey_Space] = ' ';
  io.KeyMap[ImGuiKey_Enter] = 13;
  io.KeyMap[ImGuiKey_Escape] = 27;
  io.KeyMap[ImGuiKey_KeyPadEnter] = 13;
  io.KeyMap[ImGuiKey_A] = 'A';
  io.KeyMap[ImGuiKey_C] = 'C';
  io.KeyMap[ImGuiKey_V] = 'V';
  io.KeyMap[ImGuiKey_X] = 'X';
  io.KeyMap[ImGuiKey_Y] = 'Y';
  io.KeyMap[ImGuiKey_Z] = 'Z';
  loadFont(io);
  gui.queue.reserve(256);
  gui.lastTime = ofGetElapsedTimef();
  if (gui.hasWindow) {
    ImGui_ImplOpenGL2_Init();
    gui.hooks.mouseButton = onMouseButton;
    gui.hooks.mouseMotion = onMouseMotion;
    gui.hooks.key = onKey;
    // A pass that drew no GUI leaves nothing for it to take input for.
    gui.hooks.beforeRecording = [] {
      if (gui.recorded) gui.drawnLastFrame = finishFrame();
    };
    gui.hooks.afterRecording = [] {
      if (!gui.recorded) gui.drawnLastFrame = finishFrame();
    };
    ofWindowSetHooks(&gui.hooks);
  } else {
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  }
  // Writes the layout file, if any, at exit; the GL objects go with the window.
  std::atexit([] {
    ofWindowSetHooks(nullptr);
    ImGui::DestroyContext();
  });
}

void beginFrame() {
  start();
  if (gui.inFrame) return;
  ImGuiIO& io = ImGui::GetIO();
  const float now = ofGetElapsedTimef();
  io.DeltaTime = now > gui.lastTime ? now - gui.lastTime : 1.0f / 60.0f;
  gui.lastTime = now;
  if (gui.hasWindow) {
    io.DisplaySize = ImVec2(static_cast<float>(ofGetWidth()), static_cast<float>(ofGetHeight()));
    applyInput(io);
    ImGui_ImplOpenGL2_NewFrame();
  } else {
    io.DisplaySize = ImVec2(1, 1);
  }
  ImGui::NewFrame();
  gui.inFrame = true;
}

bool checkWindow(const char* call) {
  if (ofPlatformHasGLContext()) return true;
  if (!gui.warnedNoWindow) {
    gui.warnedNoWindow = true;
    ofLog(OF_LOG_ERROR, "%s: no window yet: call it from draw(), after ofSetupOpenGL", call);
  }
  return false;
}

// One widget per member; IDs by index, so a duplicate name is a widget of its own.
void drawMembers(ofParameterGroup& group) {
  for (std::size_t i = 0; i < group.size(); ++i) {
    ofAbstractParameter& p = *group[i];
    const char* label = p.getName().c_str();
    ImGui::PushID(static_cast<int>(i));
    switch (p.kind()) {
      case ofParameterKind::Float: {
        auto& f = static_cast<ofParameter<float>&>(p);
        float v = f.get();
        const bool changed = f.hasRange() ? ImGui::SliderFloat(label, &v, f.getMin(), f.getMax())
                                          : ImGui::DragFloat(label, &v, 0.1f);
        if (changed) f.set(v);
        break;
      }
      case ofParameterKind::Int: {
        auto& n = static_cast<ofParameter<int>&>(p);
        int v = n.get();
        const bool changed = n.hasRange() ? ImGui::SliderInt(label, &v, n.getMin(), n.getMax())
                                          : ImGui::DragInt(label, &v);
        if (changed) n.set(v);
        break;
      }
      case ofParameterKind::Bool: {
        auto& b = static_cast<ofParameter<bool>&>(p);
        bool v = b.get();
        if (ImGui::Checkbox(label, &v)) b.set(v);
        break;
      }
      case ofParameterKind::Color: {
        auto& c = static_cast<ofParameter<ofColor>&>(p);
        const ofColor& now = c.get();
        float v[4] = {now.r / 255.0f, now.g / 255.0f, now.b / 255.0f, now.a / 255.0f};
        if (ImGui::ColorEdit4(label, v, ImGuiColorEditFlags_Uint8))
          c.set(ofColor(v[0] * 255.0f, v[1] * 255.0f, v[2] * 255.0f, v[3] * 255.0f));
        break;
      }
      case ofParameterKind::Point: {
        float v[3], lo[3], hi[3];
        p.getPoint(v, lo, hi);
        const bool ranged = lo[0] > -3e38f && hi[0] < 3e38f;
        const bool changed = ranged ? ImGui::SliderFloat3(label, v, lo[0], hi[0])
                                    : ImGui::DragFloat3(label, v, 0.1f);
        if (changed) p.setPoint(v);
        break;
      }
      case ofParameterKind::String: {
        auto& s = static_cast<ofParameter<std::string>&>(p);
        gui.scratch.assign(s.get());
        if (ImGui::InputText(label, &gui.scratch)) s.set(gui.scratch);
        break;
      }
      case ofParameterKind::Group:
        if (ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_DefaultOpen))
          drawMembers(static_cast<ofParameterGroup&>(p));
        break;
    }
    ImGui::PopID();
  }
}

void drawPanel(ofParameterGroup& group, const std::string* settingsPath) {
  if (!checkWindow("ofDrawGui")) return;
  if (settingsPath && !gui.started) {
    // Read once, at the GUI's first frame.
    const std::string& sp = *settingsPath;
    const std::size_t slash = sp.find_last_of('/');
    const std::size_t dot = sp.find_last_of('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    gui.iniPath = (hasExt ? sp.substr(0, dot) : sp) + ".imgui.ini";
    start();
    ImGui::GetIO().IniFilename = gui.iniPath.c_str();
  }
  beginFrame();
  const char* title = group.getName().empty() ? "Parameters" : group.getName().c_str();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(340, 0), ImGuiCond_FirstUseEver);
  if (ImGui::Begin(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    drawMembers(group);
    if (settingsPath) {
      if (ImGui::Button("Save")) group.save(*settingsPath);
      ImGui::SameLine();
      if (ImGui::Button("Load")) group.load(*settingsPath);
    }
  }
  ImGui::End();
}

// Ends the GUI's frame and draws it; false when this pass had none.
bool finishFrame() {
  if (!gui.inFrame) return false;
  gui.inFrame = false;
  ImGui::Render();
  if (gui.visible) {
    // ImGui's renderer leaves the current colour undefined (colour arrays): put the style's back.
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    ofSetColor(ofGetStyle().color);
  }
  return true;
}

}  // namespace

void ofDrawGui(ofParameterGroup& group) { drawPanel(group, nullptr); }

void ofDrawGui(ofParameterGroup& group, const std::string& settingsPath) {
  drawPanel(group, &settingsPath);
}

bool ofGuiBegin() {
  const bool window = checkWindow("ofGuiBegin");
  if (!window && gui.started && gui.hasWindow) return false;
  ++gui.guiBeginDepth;
  beginFrame();
  return window;
}

void ofGuiEnd() {
  if (gui.guiBeginDepth == 0) {
    ofLog(OF_LOG_ERROR, "ofGuiEnd: no ofGuiBegin to end: call them in pairs");
    return;
  }
  --gui.guiBeginDepth;
  // Without a window nothing ends the frame at the end of the display pass.
  if (!gui.hasWindow && gui.guiBeginDepth == 0 && gui.inFrame) {
    gui.inFrame = false;
    ImGui::Render();
  }
}

void ofSetGuiVisible(bool visible) { gui.visible = visible; }
bool ofGetGuiVisible() { return gui.visible; }
void ofSetGuiRecorded(bool recorded) { gui.recorded = recorded; }
bool ofGetGuiRecorded() { return gui.recorded; }
