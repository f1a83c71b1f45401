#include "scene/screen_parts.hpp"

#include <vector>

#include "meta/gem.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "scene/reward_button_prefabs.hpp"
#include "services/rv_button_base.hpp"

namespace ScreenPrefabs {
using namespace UIBuilder;

// A balance pill: a coin and the balance label.
Text* BalancePill(Scene& scene, Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& pos) {
  Image* pill = Box(scene, parent, name, anchor, pos, Vector2(280, 96), Palette::Shade, 48);
  pill->raycastTarget = false;
  GameObject* coin = Coin(scene, pill->transform(), name + "Coin", Vector2(0.0f, 0.5f), Vector2(14, 0), 70);
  // Flying coins land on the middle of the pill's coin.
  scene.CreateGameObject(name + "Landing", coin->transform())->AddComponent<RectTransform>()->AnchorAt(
      kCentre, Vector2(0.0f), Vector2(0.0f));
  // Sized for "123.45K" beside the coin; a balance of millions ("12345.67K") gets smaller.
  Text* balance = Label(scene, pill->transform(), name + "Text", "0", kCentre, Vector2(44, 0), Vector2(190, 90), 40,
                        Palette::Paper);
  balance->shrinkToFit = true;
  return balance;
}

// A full-screen panel with a dark veil and a white card.
GameObject* EndPanel(Scene& scene, Transform* root, const std::string& name, const Vector2& cardSize, float cardY) {
  GameObject* panel = Panel(scene, root, name, Palette::Shade);
  Box(scene, panel->transform(), name + "Card", kCentre, Vector2(0, cardY), cardSize, Palette::Paper, 60);
  panel->SetActive(false);
  return panel;
}

// A text-only button (a decline such as "No thanks"): a clear face that still takes presses.
Button* TextButton(Scene& scene, Transform* parent, const std::string& name, const std::string& caption,
                   const Vector2& anchor, const Vector2& pos, std::function<void()> onClick) {
  Button* b = ButtonWithCaption(scene, parent, name, caption, anchor, pos, Vector2(420, 100), Color::clear(),
                                std::move(onClick));
  Text* c = Caption(b);
  c->color = kMuted;
  c->fontSize = 46;
  return b;
}

// The video button of a reward button, listed for the pilot.
Button* VideoButton(Scene& scene, Transform* parent, RV_ButtonBase& rv, const std::string& name,
                    const std::string& caption, const Vector2& pos, const Vector2& size, std::function<void()> press,
                    Interface& out) {
  Button* video = RewardButtonPrefabs::VideoButton(scene, parent, rv, name, caption, pos, size, std::move(press));
  out.videoButtons.push_back(video);
  return video;
}

// The play mark at the left of a video button whose caption is a multiplier. It goes under the
// lock that covers the button while no video is ready: drawn over it, the mark ran into "NO".
void PlayMark(Scene& scene, Button* video, const RV_ButtonBase& rv, const std::string& name) {
  Text* play = Label(scene, video->transform(), name, "\xE2\x96\xB6", Vector2(0.0f, 0.5f), Vector2(40, 0),
                     Vector2(80, 100), 56, Palette::Paper);
  play->raycastTarget = false;
  if (rv.rv_lockButton) play->transform()->SetSiblingIndex(rv.rv_lockButton->transform()->GetSiblingIndex());
}

// A flight of coins over the whole screen, shown by whoever pays: each coin starts at the
// centre of `from` and flies to the balance (set with LandCoinsOn once it is built).
GameObject* Flight(Scene& scene, Transform* parent, const std::string& name, RectTransform* from) {
  GameObject* layer = scene.CreateGameObject(name, parent);
  layer->AddComponent<RectTransform>()->Stretch();
  Vector3 corners[4];
  from->GetWorldCorners(corners);
  const Vector3 start = layer->transform()->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
  for (int i = 0; i < 10; ++i) {
    GameObject* coin = Coin(scene, layer->transform(), name + "Coin" + std::to_string(i), kCentre,
                            Vector2(start.x, start.y), 64);
    coin->AddComponent<Gem>();
  }
  layer->SetActive(false);
  return layer;
}

void LandCoinsOn(GameObject* flight, Transform* target) {
  std::vector<Gem*> coins;
  flight->GetComponentsInChildren<Gem>(coins, true);
  for (Gem* coin : coins) coin->targets = target;
}
}  // namespace ScreenPrefabs
