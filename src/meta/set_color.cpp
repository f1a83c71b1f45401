/*
 * Ties a swatch image and a color picker to the "_Color" of chooseMaterial, which is the shared
 * state. SetNewColor writes picked colors to it, and Update copies it each frame to the swatch
 * and, made opaque, to chooseMaterial2.
 */
#include "meta/set_color.hpp"

#include "meta/color_picker_panel.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/ui/color_picker.hpp"
#include "platform/ui/image.hpp"

namespace {
Color Opaque(const Color& c) { return Color(c.r, c.g, c.b, 1.0f); }
}  // namespace

void SetColor::FindPosition() {
  Transform* t = transform();
  // Without a second child the last colorPickerPosition stays.
  if (t->childCount() < 2) return;
  Transform* frame = t->GetChild(1);
  if (!thisImage && frame->childCount() > 0) thisImage = frame->GetChild(0)->gameObject()->GetComponent<Image>();
  // The picker lines up with the swatch in x but with the frame in y.
  const float x = thisImage ? thisImage->transform()->position().x : frame->position().x;
  colorPickerPosition = Vector3(x, frame->position().y, 0.0f);
}

void SetColor::Start() {
  FindPosition();
  if (!chooseMaterial) return;
  initialColor = chooseMaterial->GetColor("_Color");
  if (thisImage) thisImage->color = initialColor;
  if (colorDialog) colorDialog->SetCurrentColor(initialColor);
}

void SetColor::Update() {
  if (!chooseMaterial) return;
  const Color c = chooseMaterial->GetColor("_Color");
  if (thisImage && thisImage->color != c) thisImage->color = c;
  if (chooseMaterial2) chooseMaterial2->SetColor("_Color", Opaque(c));
}

void SetColor::EditColor() {
  if (!chooseMaterial || !ColorPickerPanel::Instance) return;
  // Measured again at each opening, as the layout may have moved since Start.
  FindPosition();
  ColorPickerPanel::Instance->CallColorPicker(
      chooseMaterial->GetColor("_Color"), colorPickerPosition, [this](const Color& c) { SetNewColor(c); },
      [this](const Color& c) { ChangeColor(c); });
}

void SetColor::SetNewColor(const Color& c) {
  if (!chooseMaterial) return;
  // The picked alpha is dropped: a material at alpha 0.5 stays at 0.5 whatever is picked.
  newColor = Color(c.r, c.g, c.b, chooseMaterial->GetColor("_Color").a);
  chooseMaterial->SetColor("_Color", newColor);
  if (thisImage) thisImage->color = newColor;
}

void SetColor::OnButtonDown() {
  if (colorDialog) colorDialog->gameObject()->SetActive(!colorDialog->gameObject()->activeSelf());
}
