/*
 * Places the floor marker, turns it towards the camera's heading and shows either a number or a
 * booster icon. Each Active call restarts the timer that hides the marker after 1.5 seconds.
 */
#include "board/number_on_floor.hpp"

#include <string>

#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {
constexpr int kIconChildIndex = 6;
}

void NumberOnFloor::Awake() {
  // An icon that is already set is kept; otherwise the parent needs at least seven children for
  // the lookup.
  if (iconImage) return;
  Transform* holder = transform()->parent();
  if (holder && holder->childCount() > kIconChildIndex)
    iconImage = holder->GetChild(kIconChildIndex)->gameObject()->GetComponent<Image>();
}

void NumberOnFloor::Active(Vector3 _pos, int _number, const Color& _frameColour, bool _isBoosterTurn,
                           std::shared_ptr<Sprite> _iconBooster) {
  if (frame) frame->color = _frameColour;

  Vector3 angles = transform()->eulerAngles();
  // Only the heading follows the camera; the marker keeps its own tilt.
  if (Camera::main) angles.y = Camera::main->transform()->eulerAngles().y;
  transform()->SetEulerAngles(angles);
  transform()->SetPosition(Vector3(_pos.x, 0.0f, _pos.z));
  if (numberText) numberText->text = std::to_string(_number);

  gameObject()->SetActive(true);
  // A new number restarts the display time instead of being cut short by the last one's timer.
  if (hideRoutine) StopCoroutine(hideRoutine);
  hideRoutine = StartCoroutine(C_Hide());

  if (_isBoosterTurn) {
    // With no booster sprite the icon is hidden too, leaving just the frame.
    if (numberText) numberText->gameObject()->SetActive(false);
    if (iconImage) {
      iconImage->sprite = _iconBooster;
      iconImage->gameObject()->SetActive(_iconBooster != nullptr);
    }
  } else {
    if (numberText) numberText->gameObject()->SetActive(true);
    if (iconImage) iconImage->gameObject()->SetActive(false);
  }
}

Routine NumberOnFloor::C_Hide() {
  co_await Seconds(1.5);
  // Cleared before hiding, so the next Active does not try to stop a finished routine.
  hideRoutine = {};
  gameObject()->SetActive(false);
}
