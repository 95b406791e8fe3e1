// The GUI's panel: ImGui's context and frame, and a widget per parameter. Its input and
// its renderer are in ofGuiInput.cpp and ofGuiRenderer.cpp.

// Framebuffer objects are core in the GL versions Mesa gives; the prototypes come with this.
#define GL_GLEXT_PROTOTYPES 1

#include "ofGui.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <backends/imgui_impl_opengl2.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofGuiDetail.h"
#include "ofPlatform.h"
#include "ofUtils.h"
#include "ofWindowHooks.h"

namespace {

struct GuiState {
  bool started = false;         // context made
  bool hasWindow = false;       // drawing to a window (not the no-window stand-in)
  bool inFrame = false;         // NewFrame called, Render not yet
  bool drawnLastFrame = false;  // a GUI frame went out in the last display pass
  bool visible = true;          // ofSetGuiVisible
  bool recorded = false;        // ofSetGuiRecorded
  bool warnedNoWindow = false;  // the one error line was said
  bool fontFiltered = false;    // the font texture samples nearest
  int guiBeginDepth = 0;        // ofGuiBegin calls not yet ended
  float lastTime = 0;           // elapsed seconds at the last GUI frame
  std::string iniPath;          // io.IniFilename points here
  std::string scratch;          // the text field's copy; keeps its capacity
  ofWindowHooks hooks;          // how the window calls the GUI
};
GuiState gui;

bool finishFrame();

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
  // Opaque windows are copied into the frame rather than blended: much cheaper on llvmpipe.
  ImGuiStyle& style = ImGui::GetStyle();
  style.Colors[ImGuiCol_WindowBg].w = 1.0f;
  style.Colors[ImGuiCol_PopupBg].w = 1.0f;
  ofGuiDetail::resetInput();
  gui.lastTime = ofGetElapsedTimef();
  if (gui.hasWindow) {
    ImGui_ImplOpenGL2_Init();
    gui.hooks.mouseButton = ofGuiDetail::onMouseButton;
    gui.hooks.mouseMotion = ofGuiDetail::onMouseMotion;
    gui.hooks.key = ofGuiDetail::onKey;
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
    // The renderer's own record goes with it (without a context its GL calls do nothing).
    if (gui.hasWindow) ImGui_ImplOpenGL2_Shutdown();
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
    ofGuiDetail::applyInput(io, gui.visible);
    ImGui_ImplOpenGL2_NewFrame();
    if (!gui.fontFiltered) {
      // The projection is in whole pixels, so nearest sampling shows the same glyphs, and
      // llvmpipe shades it for much less than linear.
      gui.fontFiltered = true;
      GLint bound = 0;
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
      glBindTexture(GL_TEXTURE_2D,
                    static_cast<GLuint>(reinterpret_cast<intptr_t>(io.Fonts->TexID)));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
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

ofGuiParameterWidget parameterWidget = nullptr;  // a layer above's, after each parameter

// One widget per member; IDs by index, so a duplicate name is a widget of its own.
void drawMembers(ofParameterGroup& group) {
  for (std::size_t i = 0; i < group.size(); ++i) {
    ofAbstractParameter& p = *group[i];
    const char* label = p.getName().c_str();
    ImGui::PushID(static_cast<int>(i));
    switch (p.kind()) {
      case OF_PARAMETER_FLOAT: {
        auto& f = static_cast<ofParameter<float>&>(p);
        float v = f.get();
        const bool changed = f.hasRange() ? ImGui::SliderFloat(label, &v, f.getMin(), f.getMax())
                                          : ImGui::DragFloat(label, &v, 0.1f);
        if (changed) f.set(v);
        break;
      }
      case OF_PARAMETER_INT: {
        auto& n = static_cast<ofParameter<int>&>(p);
        int v = n.get();
        const bool changed = n.hasRange() ? ImGui::SliderInt(label, &v, n.getMin(), n.getMax())
                                          : ImGui::DragInt(label, &v);
        if (changed) n.set(v);
        break;
      }
      case OF_PARAMETER_BOOL: {
        auto& b = static_cast<ofParameter<bool>&>(p);
        bool v = b.get();
        if (ImGui::Checkbox(label, &v)) b.set(v);
        break;
      }
      case OF_PARAMETER_COLOR: {
        auto& c = static_cast<ofParameter<ofColor>&>(p);
        const ofColor& now = c.get();
        float v[4] = {now.r / 255.0f, now.g / 255.0f, now.b / 255.0f, now.a / 255.0f};
        if (ImGui::ColorEdit4(label, v, ImGuiColorEditFlags_Uint8))
          c.set(ofColor(v[0] * 255.0f, v[1] * 255.0f, v[2] * 255.0f, v[3] * 255.0f));
        break;
      }
      case OF_PARAMETER_POINT: {
        float v[3], lo[3], hi[3];
        p.getPoint(v, lo, hi);
        const bool ranged = lo[0] > -3e38f && hi[0] < 3e38f;
        const bool changed = ranged ? ImGui::SliderFloat3(label, v, lo[0], hi[0])
                                    : ImGui::DragFloat3(label, v, 0.1f);
        if (changed) p.setPoint(v);
        break;
      }
      case OF_PARAMETER_STRING: {
        auto& s = static_cast<ofParameter<std::string>&>(p);
        gui.scratch.assign(s.get());
        if (ImGui::InputText(label, &gui.scratch)) s.set(gui.scratch);
        break;
      }
      case OF_PARAMETER_GROUP:
        if (ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_DefaultOpen))
          drawMembers(static_cast<ofParameterGroup&>(p));
        break;
    }
    if (parameterWidget && p.kind() != OF_PARAMETER_GROUP) parameterWidget(p);
    ImGui::PopID();
  }
}

void drawPanel(ofParameterGroup& group, const std::string* settingsPath) {
  if (!checkWindow("ofDrawGui")) return;
  if (settingsPath && !gui.started) {
    // Read once, at the GUI's first frame.
    const std::string sp = ofToDataPath(*settingsPath);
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
  if (gui.visible) ofGuiDetail::drawGui(ImGui::GetDrawData());
  return true;
}

}  // namespace

bool ofGuiDetail::panelShown() { return gui.hasWindow && gui.visible && gui.drawnLastFrame; }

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
void ofSetGuiParameterWidget(ofGuiParameterWidget widget) { parameterWidget = widget; }
ofGuiParameterWidget ofGetGuiParameterWidget() { return parameterWidget; }
