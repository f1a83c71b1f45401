#pragma once
#include <string>

#include "platform/scene/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/scene_fixture.hpp"

/// A headless scene on the virtual 1080 x 1920 screen, with helpers to build widgets.
class UITest : public SceneTest {
 protected:
  UITest() {
    Screen::width = 1080;
    Screen::height = 1920;
  }
  ~UITest() override {
    Screen::width = 1080;
    Screen::height = 1920;
  }

  /// A widget under parent with anchors, pivot, anchored position and size.
  RectTransform* Widget(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 pos, Vector2 size) {
    GameObject* go = scene().CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  /// A centred widget of the size at the anchored position.
  RectTransform* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return Widget(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  }
};
