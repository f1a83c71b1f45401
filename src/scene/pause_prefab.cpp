/*
 * Builds the pause overlay, a card with resume, sound and quit buttons whose presses go to the
 * PauseMenu, which is also given the panel to show or hide and the sound caption to reword.
 */
#include "scene/pause_prefab.hpp"

#include "meta/pause_menu.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "scene/ui_builder.hpp"

namespace PausePrefab {
using namespace UIBuilder;

PauseMenu* Build(Scene& scene) {
  GameObject* canvas = MakeCanvas(scene, "PauseCanvas", 100);
  auto* menu = canvas->AddComponent<PauseMenu>();
  // The dim backdrop also takes every press meant for the board below.
  GameObject* panel = Panel(scene, canvas->transform(), "PauseUI", Color(0.04f, 0.06f, 0.12f, 0.62f));
  Transform* root = panel->transform();
  const Vector2 centre(0.5f, 0.5f);
  Box(scene, root, "PauseCard", centre, Vector2(0, 40), Vector2(760, 860), Palette::Paper, 60);
  Label(scene, root, "PauseCaption", "PAUSED", centre, Vector2(0, 360), Vector2(700, 140), 104, Palette::Ink);
  ButtonWithCaption(scene, root, "PauseResume", "RESUME", centre, Vector2(0, 150), Vector2(560, 160), Palette::Good,
                    [menu] { menu->OnClick_Resume(); });
  Button* sound = ButtonWithCaption(scene, root, "PauseSound", "SOUND: ON", centre, Vector2(0, -50), Vector2(560, 160),
                                    Palette::Accent, [menu] { menu->OnClick_Sound(); });
  ButtonWithCaption(scene, root, "PauseQuit", "QUIT GAME", centre, Vector2(0, -250), Vector2(560, 160), Palette::Bad,
                    [menu] { menu->OnClick_Quit(); });
  menu->panel = panel;
  // Relies on the caption being the button's first child; another child placed before it would
  // make this pick the wrong object.
  menu->soundCaption = sound->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
  // Only the panel is hidden: the PauseMenu sits on the canvas, which stays active, so it can
  // still bring the panel up.
  panel->SetActive(false);
  return menu;
}
}  // namespace PausePrefab
