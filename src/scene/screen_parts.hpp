#pragma once
#include <functional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scene/screen_prefabs.hpp"
#include "scene/ui_builder.hpp"

class RV_ButtonBase;

/// What the interface's screens share: anchors, colours and the small pieces several screens
/// are made of (balance pills, cards, reward buttons, coin flights).
namespace ScreenPrefabs {
inline const Vector2 kTop(0.5f, 1.0f), kBottom(0.5f, 0.0f), kCentre(0.5f, 0.5f), kTopLeft(0.0f, 1.0f),
    kTopRight(1.0f, 1.0f);
// The advert banner's strip along the bottom edge: nothing of ours is placed beneath it.
inline constexpr float kBannerRoom = 110.0f;
inline constexpr Color kCardInk{0.20f, 0.22f, 0.30f, 1.0f};
inline constexpr Color kMuted{0.46f, 0.49f, 0.57f, 1.0f};
inline constexpr Color kLocked{0.62f, 0.64f, 0.70f, 1.0f};
inline constexpr Color kVideo{0.55f, 0.36f, 0.92f, 1.0f};
inline const Color kPlayerColours[4] = {Color::FromBytes(255, 206, 38), Color::FromBytes(52, 132, 245),
                                        Color::FromBytes(240, 72, 72), Color::FromBytes(72, 200, 96)};

inline Text* Caption(Button* b) { return b->transform()->GetChild(0)->gameObject()->GetComponent<Text>(); }
inline RectTransform* RectOf(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

/// A balance pill: a coin and the balance label.
Text* BalancePill(Scene& scene, Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& pos);
/// A full-screen panel with a dark veil and a white card.
GameObject* EndPanel(Scene& scene, Transform* root, const std::string& name, const Vector2& cardSize, float cardY);
/// A text-only button (a decline such as "No thanks"): a clear face that still takes presses.
Button* TextButton(Scene& scene, Transform* parent, const std::string& name, const std::string& caption,
                   const Vector2& anchor, const Vector2& pos, std::function<void()> onClick);
/// The video button of a reward button, listed for the pilot.
Button* VideoButton(Scene& scene, Transform* parent, RV_ButtonBase& rv, const std::string& name,
                    const std::string& caption, const Vector2& pos, const Vector2& size, std::function<void()> press,
                    Interface& out);
/// The play mark at the left of a video button whose caption is a multiplier.
void PlayMark(Scene& scene, Button* video, const RV_ButtonBase& rv, const std::string& name);
/// A flight of coins over the whole screen, shown by whoever pays: each coin starts at the
/// centre of `from` and flies to the balance (set with LandCoinsOn once it is built).
GameObject* Flight(Scene& scene, Transform* parent, const std::string& name, RectTransform* from);
void LandCoinsOn(GameObject* flight, Transform* target);

/// A reward button with its decline button below it, on an object of its own under the screen.
template <typename T>
T* RewardButton(Scene& scene, Transform* parent, const std::string& name, const std::string& caption,
                const std::string& declineCaption, float y, void (T::*press)(), void (T::*decline)(), Interface& out) {
  GameObject* group = scene.CreateGameObject(name, parent);
  group->AddComponent<RectTransform>()->Stretch();
  T* rv = group->AddComponent<T>();
  VideoButton(scene, group->transform(), *rv, name, caption, Vector2(0, y), Vector2(600, 150), [rv, press] { (rv->*press)(); },
              out);
  Button* no = TextButton(scene, group->transform(), name + "Decline", declineCaption, kCentre, Vector2(0, y - 150),
                          [rv, decline] { (rv->*decline)(); });
  rv->noThanks_button = no->gameObject();
  out.leadOnButtons.push_back(no);
  return rv;
}
}  // namespace ScreenPrefabs
