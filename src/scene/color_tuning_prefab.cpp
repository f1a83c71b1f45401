/*
 * Builds a developer's column of colour swatches and the one picker panel they share. Build lays
 * out the canvas and the hidden panel, routes picker changes and the OK button to the panel's
 * owner, then calls Swatch for five materials. A swatch keeps pointers to the battle's own
 * materials, read while building, so the board and cannon tables have to be filled first; a
 * material missing at that moment simply gets no swatch.
 */
#include "scene/color_tuning_prefab.hpp"

#include <memory>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "meta/color_picker_panel.hpp"
#include "meta/set_color.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/color_picker.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scene/ui_builder.hpp"

namespace ColorTuningPrefab {
namespace {
using namespace UIBuilder;
const Vector2 kCentre(0.5f, 0.5f);
const Vector2 kRight(1.0f, 0.5f);

// A swatch: its button face, a caption (child 0) and a frame (child 1) holding the colour image.
void Swatch(Scene& scene, Transform* parent, const std::string& caption, float y, std::shared_ptr<Material> material,
            std::shared_ptr<Material> follower) {
  if (!material) return;
  Image* face = Box(scene, parent, "Swatch_" + caption, kRight, Vector2(-70, y), Vector2(120, 110), Palette::Shade, 20);
  auto* button = face->gameObject()->AddComponent<Button>();
  auto* swatch = face->gameObject()->AddComponent<SetColor>();
  button->onClick = [swatch] { swatch->EditColor(); };
  // Caption, frame and colour image let pointer hits pass, so a press on them reaches the button
  // on the swatch's face. The caption is created before the frame to keep the child numbers 0 and
  // 1.
  Label(scene, face->transform(), "Caption", caption, kCentre, Vector2(0, -38), Vector2(120, 30), 24, Palette::Paper)
      ->raycastTarget = false;
  Image* frame = Box(scene, face->transform(), "Frame", kCentre, Vector2(0, 12), Vector2(74), Palette::Paper, 12);
  frame->raycastTarget = false;
  Image* colour = Box(scene, frame->transform(), "Colour", kCentre, Vector2(0.0f), Vector2(62), Color::white(), 8);
  colour->raycastTarget = false;
  swatch->chooseMaterial = std::move(material);
  swatch->chooseMaterial2 = std::move(follower);
}
}  // namespace

void Build(Scene& scene, CanonDiceGame& cdg) {
  GameObject* canvas = MakeCanvas(scene, "ColorTuningCanvas", 20);
  Transform* root = canvas->transform();

  // The shared panel: the picker with the accept button under it; it opens beside a swatch.
  auto* owner = scene.CreateGameObject("ColorPickerPanel", root)->AddComponent<ColorPickerPanel>();
  owner->gameObject()->AddComponent<RectTransform>()->Stretch();
  Image* panel = Box(scene, owner->transform(), "Panel", kCentre, Vector2(0.0f), Vector2(560, 760),
                     Color(0.12f, 0.13f, 0.18f, 0.96f), 24);
  // With the pivot's x at 1.15 on a panel 560 wide, the right edge lands 0.15 * 560 = 84 units to
  // the left of the point the panel is placed at.
  auto* rect = panel->gameObject()->GetComponent<RectTransform>();
  // Opened at a swatch on the right edge, it stands to the swatch's left.
  rect->SetPivot(Vector2(1.15f, 0.5f));
  GameObject* pickerObject = scene.CreateGameObject("Picker", panel->transform());
  pickerObject->AddComponent<RectTransform>()->AnchorAt(Vector2(0.5f, 1.0f), Vector2(0, -16), Vector2(520, 566));
  auto* picker = pickerObject->AddComponent<ColorPicker>();
  picker->onValueChanged = [owner](const Color& c) { owner->ChangeColor(c); };
  ButtonWithCaption(scene, panel->transform(), "Accept", "OK", Vector2(0.5f, 0.0f), Vector2(0, 70), Vector2(300, 84),
                    Palette::Good, [owner] { owner->Accept(); });
  owner->ColorBrain = picker;
  owner->Panel = rect;
  owner->PanelAnimator = panel->gameObject()->AddComponent<Animator>();
  // Hidden once owner holds the pointers to it; owner itself sits on the parent object, which is
  // not switched off here.
  panel->gameObject()->SetActive(false);

  const auto& looks = cdg.boardLooks;
  // The rows are 120 apart and 110 tall, leaving gaps of 10. The second material, given for the
  // two player colours, is the cannon's for the same player id, with a size check because that
  // table may hold fewer entries.
  Swatch(scene, root, "YOU", 300, looks ? looks->m_Cube[0] : nullptr, cdg.m_Turret.empty() ? nullptr : cdg.m_Turret[0]);
  Swatch(scene, root, "BLUE", 180, looks ? looks->m_Cube[1] : nullptr, cdg.m_Turret.size() > 1 ? cdg.m_Turret[1] : nullptr);
  Swatch(scene, root, "BORDER", 60, cdg.m_vienbang.empty() ? nullptr : cdg.m_vienbang[0], nullptr);
  Swatch(scene, root, "FLOOR", -60, cdg.m_bang.empty() ? nullptr : cdg.m_bang[0], nullptr);
  Swatch(scene, root, "OUTLINE", -180, cdg.m_CubeOutline.empty() ? nullptr : cdg.m_CubeOutline[0], nullptr);
}

}  // namespace ColorTuningPrefab
