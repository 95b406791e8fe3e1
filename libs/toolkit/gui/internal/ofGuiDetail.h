#pragma once

// What the GUI's panel (ofGui.cpp), its input (ofGuiInput.cpp) and its renderer
// (ofGuiRenderer.cpp) call in each other; not installed.

struct ImDrawData;
struct ImGuiIO;

namespace ofGuiDetail {

// ---- ofGui.cpp

// Whether the panel was drawn in the last display pass of a window and shows: only then
// may it take input from the sketch.
bool panelShown();

// ---- ofGuiInput.cpp: the window's hooks, then a frame's worth of events for ImGui

bool onMouseButton(int button, bool down, int x, int y);
bool onMouseMotion(int x, int y, bool dragging);
bool onKey(int key, bool down, int modifiers);
// Hands ImGui the queued events this frame can take; hidden, it takes none and lets go of
// whatever was held.
void applyInput(ImGuiIO& io, bool visible);
// Readies the queue when the GUI starts.
void resetInput();

// ---- ofGuiRenderer.cpp

// Draws ImGui's frame over the window's, from the cached picture while nothing changed;
// every GL state it touches is put back.
void drawGui(const ImDrawData* dd);

}  // namespace ofGuiDetail
