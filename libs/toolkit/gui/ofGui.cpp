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
#include "ofPlatform.h"
#include "ofUtils.h"
#include "ofWindowHooks.h"

namespace {

// ImGui 1.86 reads input as state, not events: a press and release between two
// frames would never be seen. The window's callbacks queue events here, and
// each frame takes them in order up to the second change of one button or key,
// or a button change after moves or a move after a button change.
enum class EvType { Pos, Button, Wheel, Key };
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
  bool fontFiltered = false;  // the font texture samples nearest
  // The GUI's last picture, kept while ImGui's draw data stays the same.
  GLuint cacheFbo = 0, cacheTex = 0;
  int cacheW = 0, cacheH = 0;
  bool cacheValid = false;
  std::vector<unsigned char> drawn, drawing;  // draw data as bytes: last pictured, this frame
  // What each ImGui window covers in the picture (x0, y0, x1, y1), and whether it is opaque
  // there: an opaque window is copied into the frame, any other blended.
  struct Area {
    ImVec4 rect;
    bool opaque;
  };
  std::vector<Area> areas;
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
  // Opaque windows are copied into the frame rather than blended: much cheaper on llvmpipe.
  ImGuiStyle& style = ImGui::GetStyle();
  style.Colors[ImGuiCol_WindowBg].w = 1.0f;
  style.Colors[ImGuiCol_PopupBg].w = 1.0f;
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
    applyInput(io);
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

// Draw data as bytes, to tell an unchanged GUI (an untouched panel) cheaply.
void serialise(const ImDrawData* dd, std::vector<unsigned char>& out) {
  out.clear();
  auto put = [&out](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
  };
  put(&dd->DisplaySize, sizeof(dd->DisplaySize));
  for (int n = 0; n < dd->CmdListsCount; n++) {
    const ImDrawList* list = dd->CmdLists[n];
    put(list->VtxBuffer.Data, static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
    put(list->IdxBuffer.Data, static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      put(&cmd.ClipRect, sizeof(cmd.ClipRect));
      put(&cmd.TextureId, sizeof(cmd.TextureId));
      put(&cmd.ElemCount, sizeof(cmd.ElemCount));
    }
  }
}

// Renders ImGui's triangles into the cache, premultiplied (colour scaled by alpha, alpha
// accumulated), so the picture composites over any sketch with one blend.
void renderToCache(const ImDrawData* dd, int w, int h) {
  if (!gui.cacheFbo || gui.cacheW != w || gui.cacheH != h) {
    if (!gui.cacheTex) glGenTextures(1, &gui.cacheTex);
    glBindTexture(GL_TEXTURE_2D, gui.cacheTex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!gui.cacheFbo) glGenFramebuffers(1, &gui.cacheFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gui.cacheFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gui.cacheTex, 0);
    gui.cacheW = w;
    gui.cacheH = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gui.cacheFbo);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Window pixels, y down: the top of the GUI lands in the texture's last row.
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  gui.areas.clear();
  for (int n = 0; n < dd->CmdListsCount; n++) {
    const ImDrawList* list = dd->CmdLists[n];
    const ImDrawVert* v = list->VtxBuffer.Data;
    // The window's clip rectangles reach the whole screen (its frame is drawn under the
    // screen's): its vertices tell what it covers. A pixel of margin for edge coverage.
    ImVec4 area(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int i = 0; i < list->VtxBuffer.Size; i++) {
      area.x = std::min(area.x, v[i].pos.x), area.y = std::min(area.y, v[i].pos.y);
      area.z = std::max(area.z, v[i].pos.x), area.w = std::max(area.w, v[i].pos.y);
    }
    if (list->VtxBuffer.Size > 0) {
      gui.areas.push_back({ImVec4(std::floor(area.x) - 1, std::floor(area.y) - 1,
                                  std::ceil(area.z) + 1, std::ceil(area.w) + 1),
                           false});
      // A top-level window or popup with its own opaque background: its rectangle is whole.
      for (ImGuiWindow* win : GImGui->Windows) {
        if (win->DrawList != list) continue;
        const ImGuiWindowFlags f = win->Flags;
        const int bg = (f & (ImGuiWindowFlags_Popup | ImGuiWindowFlags_Tooltip))
                           ? ImGuiCol_PopupBg
                           : ImGuiCol_WindowBg;
        if (!(f & (ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_ChildWindow)) &&
            ImGui::GetStyle().Colors[bg].w >= 1.0f && ImGui::GetStyle().WindowRounding == 0 &&
            ImGui::GetStyle().Alpha >= 1.0f) {
          gui.areas.back() = {
              ImVec4(std::ceil(win->Pos.x), std::ceil(win->Pos.y),
                     std::floor(win->Pos.x + win->Size.x), std::floor(win->Pos.y + win->Size.y)),
              true};
        }
        break;
      }
    }
    const auto* base = reinterpret_cast<const unsigned char*>(v);
    glVertexPointer(2, GL_FLOAT, sizeof(ImDrawVert), base + offsetof(ImDrawVert, pos));
    glTexCoordPointer(2, GL_FLOAT, sizeof(ImDrawVert), base + offsetof(ImDrawVert, uv));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ImDrawVert), base + offsetof(ImDrawVert, col));
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      const ImVec4& c = cmd.ClipRect;
      if (c.z <= c.x || c.w <= c.y) continue;
      glScissor(static_cast<int>(c.x), static_cast<int>(h - c.w), static_cast<int>(c.z - c.x),
                static_cast<int>(c.w - c.y));
      glBindTexture(GL_TEXTURE_2D,
                    static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.TextureId)));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     list->IdxBuffer.Data + cmd.IdxOffset);
    }
  }
}

// Puts the cached picture over the frame, one quad per ImGui window, so only the GUI's own
// area is blended.
void composite(int w, int h, GLuint readFbo) {
  glBindTexture(GL_TEXTURE_2D, gui.cacheTex);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (const auto& area : gui.areas) {
    const ImVec4& a = area.rect;
    const float x0 = std::max(a.x, 0.0f), y0 = std::max(a.y, 0.0f);
    const float x1 = std::min(a.z, static_cast<float>(w)),
                y1 = std::min(a.w, static_cast<float>(h));
    if (x1 <= x0 || y1 <= y0) continue;
    if (area.opaque) {
      // A copy: nothing to blend.
      const int ix0 = static_cast<int>(x0), ix1 = static_cast<int>(x1);
      const int iy0 = h - static_cast<int>(y1), iy1 = h - static_cast<int>(y0);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, gui.cacheFbo);
      glBlitFramebuffer(ix0, iy0, ix1, iy1, ix0, iy0, ix1, iy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
      continue;
    }
    // The texture's rows are bottom-up: window row y is texture row h - y.
    const float u0 = x0 / w, u1 = x1 / w, v0 = 1 - y0 / h, v1 = 1 - y1 / h;
    const float quad[] = {x0, y0, x1, y0, x1, y1, x0, y1};
    const float uv[] = {u0, v0, u1, v0, u1, v1, u0, v1};
    glVertexPointer(2, GL_FLOAT, 0, quad);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  }
}

// Ends the GUI's frame and draws it; false when this pass had none.
bool finishFrame() {
  if (!gui.inFrame) return false;
  gui.inFrame = false;
  ImGui::Render();
  if (!gui.visible) return true;
  ImDrawData* dd = ImGui::GetDrawData();
  const int w = static_cast<int>(dd->DisplaySize.x), h = static_cast<int>(dd->DisplaySize.y);
  if (dd->CmdListsCount == 0 || w <= 0 || h <= 0) return true;
  // Everything this changes is put back as found.
  GLint fbo = 0, viewport[4], scissor[4], texture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_SCISSOR_BOX, scissor);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_TRANSFORM_BIT |
               GL_SCISSOR_BIT | GL_VIEWPORT_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_POLYGON_SMOOTH);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  serialise(dd, gui.drawing);
  if (!gui.cacheValid || gui.drawing != gui.drawn) {
    renderToCache(dd, w, h);
    gui.drawn.swap(gui.drawing);
    gui.cacheValid = true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glDisable(GL_SCISSOR_TEST);
  glDisableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  GLint readFbo = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
  composite(w, h, static_cast<GLuint>(readFbo));

  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  // The colour arrays leave the current colour undefined: the style's goes back.
  ofSetColor(ofGetStyle().color);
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
