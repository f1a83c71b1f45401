#include "scene/advert_prefabs.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/services/simulated_ad_mediation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "scene/ui_builder.hpp"

namespace AdvertPrefabs {
using namespace UIBuilder;

namespace {
const Vector2 kCentre(0.5f, 0.5f), kBottom(0.5f, 0.0f), kTopRight(1.0f, 1.0f);
constexpr Color kVeil{0.04f, 0.05f, 0.09f, 0.86f};
constexpr Color kStage{0.20f, 0.16f, 0.38f, 1.0f};
constexpr Color kBannerBack{0.13f, 0.14f, 0.20f, 1.0f};
// Solid, so the close button reads as one over the dimmed header it lies on.
constexpr Color kCloseBack{0.26f, 0.28f, 0.38f, 1.0f};
}  // namespace

Button* Build(Scene& scene, SimulatedAdMediation& service) {
  // The advert takes every press: nothing of the game beneath it can be touched.
  Transform* top = MakeCanvas(scene, "AdvertCanvas", 30)->transform();
  GameObject* panel = Panel(scene, top, "AdvertPanel", kVeil);
  Transform* t = panel->transform();
  Image* stage = Box(scene, t, "AdvertStage", kCentre, Vector2(0, 40), Vector2(900, 1160), kStage, 50);
  stage->raycastTarget = false;
  service.titleText = Label(scene, t, "AdvertTitle", "ADVERT", kCentre, Vector2(0, 480), Vector2(900, 110), 72,
                            Palette::Accent);
  // Cubes tumbling on the stage stand for the video itself.
  const Color cubes[3] = {Color::FromBytes(255, 206, 38), Color::FromBytes(52, 132, 245), Color::FromBytes(240, 72, 72)};
  for (int i = 0; i < 3; ++i) {
    Image* cube = Box(scene, t, "AdvertCube" + std::to_string(i), kCentre, Vector2(-260.0f + 260.0f * i, 200),
                      Vector2(180, 180), cubes[i], 30);
    cube->raycastTarget = false;
  }
  Label(scene, t, "AdvertNote", "Your advert could play here.", kCentre, Vector2(0, -20), Vector2(860, 80), 48,
        Palette::Paper, Text::Alignment::MiddleCenter, false);
  service.countdownText = Label(scene, t, "AdvertCountdown", "", kCentre, Vector2(0, -200), Vector2(860, 120), 80,
                                Palette::Paper);
  Button* close = ButtonWithCaption(scene, t, "AdvertClose", "Close", kTopRight, Vector2(-40, -60), Vector2(460, 110),
                                    kCloseBack, [&service] { service.OnClick_Close(); });
  service.closeButton = close;
  service.closeCaption = close->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
  service.closeCaption->fontSize = 40;
  service.panel = panel;
  panel->SetActive(false);

  // The banner: a strip along the bottom edge, over the game's screens but under the advert.
  Transform* low = MakeCanvas(scene, "BannerCanvas", 9)->transform();
  Image* banner = Box(scene, low, "Banner", kBottom, Vector2(0.0f), Vector2(1080, 110), kBannerBack);
  Label(scene, banner->transform(), "BannerText", "AD  \xC2\xB7  Cubefront: new turrets every week", kCentre,
        Vector2(0.0f), Vector2(1040, 100), 38, Palette::Paper, Text::Alignment::MiddleCenter, false);
  service.banner = banner->gameObject();
  banner->gameObject()->SetActive(false);
  return close;
}
}  // namespace AdvertPrefabs
