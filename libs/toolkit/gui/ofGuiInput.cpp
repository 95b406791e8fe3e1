// The GUI's input: the window's events, queued and handed to ImGui a frame at a
// time, and whether the GUI takes them from the sketch.

#include <GL/freeglut.h>
#include <imgui.h>

#include <cfloat>
#include <cstddef>
#include <vector>

#include "ofConstants.h"
#include "ofGuiDetail.h"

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

// Module state of the GUI's input.
struct InputState {
  unsigned capturedButtons = 0;  // presses the GUI took: their releases and drags too
  std::vector<unsigned char> capturedKeys = std::vector<unsigned char>(512, 0);  // likewise keys
  std::vector<InputEvent> queue;  // events since the last frame took them
};
InputState input;

bool wantsMouse() { return ofGuiDetail::panelShown() && ImGui::GetIO().WantCaptureMouse; }
bool wantsKeyboard() { return ofGuiDetail::panelShown() && ImGui::GetIO().WantCaptureKeyboard; }

void applyModifiers(ImGuiIO& io, int m) {
  io.KeyShift = (m & GLUT_ACTIVE_SHIFT) != 0;
  io.KeyCtrl = (m & GLUT_ACTIVE_CTRL) != 0;
  io.KeyAlt = (m & GLUT_ACTIVE_ALT) != 0;
}

void push(InputEvent e) {
  // A frame that never comes (a stalled sketch) must not grow the queue for ever.
  if (input.queue.size() >= 4096) return;
  input.queue.push_back(e);
}

}  // namespace

namespace ofGuiDetail {

bool onMouseButton(int button, bool down, int x, int y) {
  if (button == OF_MOUSE_WHEEL_UP || button == OF_MOUSE_WHEEL_DOWN) {
    if (down) push({EvType::Wheel, button == OF_MOUSE_WHEEL_UP ? 1 : -1, 0, 0, 0});
    return wantsMouse();
  }
  if (button < 0 || button > 2) return false;
  push({EvType::Button, button, down ? 1 : 0, 0, y});
  input.queue.back().c = x;
  const unsigned bit = 1u << button;
  if (down) {
    if (wantsMouse()) {
      input.capturedButtons |= bit;
      return true;
    }
    return false;
  }
  const bool taken = (input.capturedButtons & bit) != 0;
  input.capturedButtons &= ~bit;
  return taken;
}

bool onMouseMotion(int x, int y, bool dragging) {
  push({EvType::Pos, x, y, 0, 0});
  if (dragging) return input.capturedButtons != 0;
  return wantsMouse();
}

bool onKey(int key, bool down, int modifiers) {
  if (key < 0 || key >= 512) return false;
  push({EvType::Key, key, down ? 1 : 0, modifiers, 0});
  if (down) {
    const bool taken = wantsKeyboard();
    input.capturedKeys[key] = taken;
    return taken;
  }
  const bool taken = input.capturedKeys[key] != 0;
  input.capturedKeys[key] = 0;
  return taken;
}

void applyInput(ImGuiIO& io, bool visible) {
  if (!visible) {
    // Hidden: nothing reaches ImGui, and nothing it held stays down.
    input.queue.clear();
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
  for (; i < input.queue.size(); ++i) {
    const InputEvent& e = input.queue[i];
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
  input.queue.erase(input.queue.begin(), input.queue.begin() + static_cast<std::ptrdiff_t>(i));
}

void resetInput() { input.queue.reserve(256); }

}  // namespace ofGuiDetail
