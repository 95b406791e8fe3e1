// The GUI's renderer: ImGui's triangles drawn once into a cached picture while
// they stay the same, and the picture put over the frame, window by window.

// Framebuffer objects are core in the GL versions Mesa gives; the prototypes come with this.
#define GL_GLEXT_PROTOTYPES 1

#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ofGraphics.h"
#include "ofGuiDetail.h"

namespace {

// Module state of the renderer: the GUI's last picture, kept while ImGui's draw data stays
// the same.
struct Cache {
  GLuint fbo = 0, texture = 0;                // the picture, window-sized
  int width = 0, height = 0;                  // its size
  bool valid = false;                         // it holds `drawn`
  std::vector<unsigned char> drawn, drawing;  // draw data as bytes: last pictured, this frame
  // What each ImGui window covers in the picture (x0, y0, x1, y1), and whether it is opaque
  // there: an opaque window is copied into the frame, any other blended.
  struct Area {
    ImVec4 rect;
    bool opaque;
  };
  std::vector<Area> areas;
};
Cache cache;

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
  if (!cache.fbo || cache.width != w || cache.height != h) {
    if (!cache.texture) glGenTextures(1, &cache.texture);
    glBindTexture(GL_TEXTURE_2D, cache.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!cache.fbo) glGenFramebuffers(1, &cache.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, cache.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache.texture, 0);
    cache.width = w;
    cache.height = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, cache.fbo);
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
  cache.areas.clear();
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
      cache.areas.push_back({ImVec4(std::floor(area.x) - 1, std::floor(area.y) - 1,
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
          cache.areas.back() = {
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
  glBindTexture(GL_TEXTURE_2D, cache.texture);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (const auto& area : cache.areas) {
    const ImVec4& a = area.rect;
    const float x0 = std::max(a.x, 0.0f), y0 = std::max(a.y, 0.0f);
    const float x1 = std::min(a.z, static_cast<float>(w)),
                y1 = std::min(a.w, static_cast<float>(h));
    if (x1 <= x0 || y1 <= y0) continue;
    if (area.opaque) {
      // A copy: nothing to blend.
      const int ix0 = static_cast<int>(x0), ix1 = static_cast<int>(x1);
      const int iy0 = h - static_cast<int>(y1), iy1 = h - static_cast<int>(y0);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, cache.fbo);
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

}  // namespace

void ofGuiDetail::drawGui(const ImDrawData* dd) {
  const int w = static_cast<int>(dd->DisplaySize.x), h = static_cast<int>(dd->DisplaySize.y);
  if (dd->CmdListsCount == 0 || w <= 0 || h <= 0) return;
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

  serialise(dd, cache.drawing);
  if (!cache.valid || cache.drawing != cache.drawn) {
    renderToCache(dd, w, h);
    cache.drawn.swap(cache.drawing);
    cache.valid = true;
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
}
