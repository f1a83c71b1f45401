/*
 * Builds interface widgets as scene objects: the creating helpers make a GameObject, give it a
 * RectTransform and its graphic components, and return a raw pointer into the scene. MakeCanvas
 * makes a root without a parent, and the others hang under the transform they are given.
 * ButtonWithCaption and Coin are put together from Box, so a change to Box reaches both.
 */
#include "scene/ui_builder.hpp"

#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/press_scale.hpp"
#include "platform/ui/rect_transform.hpp"

namespace UIBuilder {

GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* go = scene.CreateGameObject(name);
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return go;
}

GameObject* Panel(Scene& scene, Transform* parent, const std::string& name, const Color& backdrop) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  // A backdrop with zero alpha gets no Image at all, which leaves a bare grouping node with
  // nothing to tint later.
  if (backdrop.a > 0.0f) go->AddComponent<Image>()->color = backdrop;
  return go;
}

Image* Box(Scene& scene, Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& position,
           const Vector2& size, const Color& color, float cornerRadius) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->AddComponent<RectTransform>()->AnchorAt(anchor, position, size);
  auto* image = go->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

Text* Label(Scene& scene, Transform* parent, const std::string& name, const std::string& text, const Vector2& anchor,
            const Vector2& position, const Vector2& size, float fontSize, const Color& color,
            Text::Alignment alignment, bool bold) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->AddComponent<RectTransform>()->AnchorAt(anchor, position, size);
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  label->bold = bold;
  return label;
}

Button* ButtonWithCaption(Scene& scene, Transform* parent, const std::string& name, const std::string& caption,
                          const Vector2& anchor, const Vector2& position, const Vector2& size, const Color& color,
                          std::function<void()> onClick) {
  // Corner and caption sizes follow the height: a button 100 units high gets a corner radius of 30
  // and a caption size of 42.
  Image* face = Box(scene, parent, name, anchor, position, size, color, size.y * 0.3f);
  auto* button = face->gameObject()->AddComponent<Button>();
  button->onClick = std::move(onClick);
  button->targetGraphic = face;
  face->gameObject()->AddComponent<PressScale>();
  // The caption is a child of the face, centred on it at the same size, so it moves and scales
  // with the button.
  Label(scene, face->transform(), name + "Caption", caption, Vector2(0.5f), Vector2(0.0f), size, size.y * 0.42f,
        Palette::Paper);
  return button;
}

void Outline(Text* label, float width) { label->outlineWidth = width; }

GameObject* Coin(Scene& scene, Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& pos,
                 float size) {
  // A corner radius of half the side turns the square into a disc.
  Image* rim = Box(scene, parent, name, anchor, pos, Vector2(size), Palette::CoinRim, size * 0.5f);
  rim->raycastTarget = false;
  // The factor 0.37 must stay half of 0.74 to keep the face round. A coin of size 100 has a face
  // 74 across, which leaves a rim 13 wide.
  Image* face = Box(scene, rim->transform(), name + "Face", Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(size * 0.74f), Palette::CoinGold,
                    size * 0.37f);
  face->raycastTarget = false;
  return rim->gameObject();
}

}  // namespace UIBuilder
