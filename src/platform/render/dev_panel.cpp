#include "platform/render/dev_panel.hpp"

#include <SDL.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/color_picker.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {
SDL_Window* window = nullptr;
bool open = false;
// Where the panels were drawn last (pixels of the frame, from the top-left), and the frame's
// size: a press belongs to a panel when it lands on one of them. ImGui's own "wants the mouse"
// lags a frame behind, so a press right after a quick move would go to the wrong side.
std::vector<ImVec4> drawnRects;
int frameW = 1, frameH = 1;
bool pressOnPanel = false;

bool OnPanel(int windowX, int windowY) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  const float x = static_cast<float>(windowX) * static_cast<float>(frameW) / static_cast<float>(ww > 0 ? ww : 1);
  const float y = static_cast<float>(windowY) * static_cast<float>(frameH) / static_cast<float>(wh > 0 ? wh : 1);
  for (const ImVec4& r : drawnRects)
    if (x >= r.x && x <= r.x + r.z && y >= r.y && y <= r.y + r.w) return true;
  return false;
}

// One picker over its rectangle (screen pixels from the bottom-left; ImGui counts from the top).
void DrawPicker(ColorPicker& picker, int index, float height) {
  auto* rect = picker.gameObject()->GetComponent<RectTransform>();
  if (!rect || !rect->canvas() || rect->canvas()->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) return;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const ImVec2 topLeft(corners[1].x, height - corners[1].y);
  const ImVec2 size(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
  ImGui::SetNextWindowPos(topLeft);
  ImGui::SetNextWindowSize(size);
  drawnRects.push_back(ImVec4(topLeft.x, topLeft.y, size.x, size.y));
  const std::string name = "##picker" + std::to_string(index);
  if (ImGui::Begin(name.c_str(), nullptr,
                   ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                       ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    const Color c = picker.CurrentColor();
    float rgba[4] = {c.r, c.g, c.b, c.a};
    ImGui::SetNextItemWidth(size.x - 2.0f * ImGui::GetStyle().WindowPadding.x);
    if (ImGui::ColorPicker4("##colour", rgba, ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_NoSidePreview | ImGuiColorEditFlags_NoSmallPreview | ImGuiColorEditFlags_NoLabel))
      picker.Pick(Color(rgba[0], rgba[1], rgba[2], rgba[3]));
  }
  ImGui::End();
}
}  // namespace

bool DevPanel::Open(void* sdlWindow, void* glContext) {
  if (open || !sdlWindow) return open;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  window = static_cast<SDL_Window*>(sdlWindow);
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext();
    window = nullptr;
    return false;
  }
  open = true;
  return true;
}

void DevPanel::Close() {
  if (!open) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  open = false;
  window = nullptr;
}

bool DevPanel::isOpen() { return open; }

bool DevPanel::ProcessEvent(const void* sdlEvent) {
  if (!open || !sdlEvent) return false;
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  ImGui_ImplSDL2_ProcessEvent(e);
  switch (e->type) {
    case SDL_MOUSEBUTTONDOWN:
      pressOnPanel = OnPanel(e->button.x, e->button.y);
      return pressOnPanel;
    case SDL_MOUSEBUTTONUP: {
      // The release goes where its press went.
      const bool wasOnPanel = pressOnPanel;
      pressOnPanel = false;
      return wasOnPanel;
    }
    case SDL_MOUSEMOTION: return pressOnPanel;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      return OnPanel(x, y);
    }
    default: return false;
  }
}

void DevPanel::Draw(int width, int height) {
  if (!open || width <= 0 || height <= 0) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The panels are drawn into the game's frame, whose pixels are the screen's as the canvases
  // count them; the pointer comes in window units.
  ImGuiIO& io = ImGui::GetIO();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  const ImVec2 scale(static_cast<float>(width) / static_cast<float>(ww > 0 ? ww : 1),
                     static_cast<float>(height) / static_cast<float>(wh > 0 ? wh : 1));
  if (io.MousePos.x > -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x * scale.x, io.MousePos.y * scale.y);
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  ImGui::NewFrame();
  frameW = width;
  frameH = height;
  drawnRects.clear();
  int index = 0;
  for (ColorPicker* picker : ColorPicker::All())
    if (picker->gameObject()->activeInHierarchy()) DrawPicker(*picker, index++, static_cast<float>(height));
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
