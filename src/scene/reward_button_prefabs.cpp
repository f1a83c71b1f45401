/*
 * Builds a video button in two layers: the pressable face with its caption, and a lock box of the
 * same size parented to it. Both objects are handed to the reward button through its fields, and
 * no step here hides the lock.
 */
#include "scene/reward_button_prefabs.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scene/ui_builder.hpp"
#include "services/rv_button_base.hpp"

namespace RewardButtonPrefabs {
using namespace UIBuilder;

Button* VideoButton(Scene& scene, Transform* parent, RV_ButtonBase& rv, const std::string& name,
                    const std::string& caption, const Vector2& pos, const Vector2& size, std::function<void()> press) {
  const Vector2 centre(0.5f, 0.5f);
  const Color video{0.55f, 0.36f, 0.92f, 1.0f}, locked{0.62f, 0.64f, 0.70f, 1.0f};
  Button* button = ButtonWithCaption(scene, parent, name + "Video", "\xE2\x96\xB6 " + caption, centre, pos, size, video,
                                     std::move(press));
  rv.rv_button = button->gameObject();
  // The caption keeps clear of the rounded ends; a long one gets smaller rather than touching them.
  Text* label = button->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
  // Leaves 30 units free on each side: a button 600 wide gets a caption 540 wide.
  label->rectTransform()->SetSizeDelta(Vector2(size.x - 60.0f, size.y));
  label->shrinkToFit = true;
  // Made after the caption, so as a later sibling it draws over it; PlayMark reads this sibling
  // index to slip its mark beneath.
  Image* lock = Box(scene, button->transform(), name + "Lock", centre, Vector2(0.0f), size, locked, 45);
  lock->raycastTarget = false;
  Text* lockText = Label(scene, lock->transform(), name + "LockText", "NO VIDEO RIGHT NOW", centre, Vector2(0.0f),
                         Vector2(size.x - 20, size.y - 10), 40, Palette::Paper);
  lockText->raycastTarget = false;
  rv.rv_lockButton = lock->gameObject();
  return button;
}
}  // namespace RewardButtonPrefabs
