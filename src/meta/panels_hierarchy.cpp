/*
 * Looks up the main canvas by object name on each call, taking the first match, and raises a panel
 * by making it the last sibling, ignoring null.
 */
#include "meta/panels_hierarchy.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"

Canvas* PanelsHierarchy::MainCanvas() {
  for (Canvas* c : Canvas::All())
    if (c->gameObject()->name == "Canvas") return c;
  return nullptr;
}

void PanelsHierarchy::SetAsTopPanelNoBlur(GameObject* panel) {
  if (panel) panel->transform()->SetAsLastSibling();
}

void PanelsHierarchy::SetAsTopPanel(GameObject* panel) { SetAsTopPanelNoBlur(panel); }

float PanelsHierarchy::GetCanvasScaler() {
  Canvas* c = MainCanvas();
  return c ? c->scaleFactor() : 1.0f;
}
