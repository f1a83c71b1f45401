#include "board/number_on_floor.hpp"

#include <string>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {
constexpr int kIconChildIndex = 6;
}

void NumberOnFloor::Awake() {
  if (iconImage) return;
  Transform* holder = transform()->parent();
  if (holder && holder->childCount() > kIconChildIndex)
    iconImage = holder->GetChild(kIconChildIndex)->gameObject()->GetComponent<Image>();
}

void NumberOnFloor::Active(Vector3 _pos, int _ID, int _number, std::shared_ptr<Sprite> _iconBooster) {
  CanonDiceGame* cdg = GameManager::Instance ? GameManager::Instance->canonDiceGame : nullptr;
  if (frame && cdg && _ID >= 0 && _ID < static_cast<int>(cdg->colorFrameBullet.size()))
    frame->color = cdg->colorFrameBullet[_ID];

  Vector3 angles = transform()->eulerAngles();
  if (Camera::main) angles.y = Camera::main->transform()->eulerAngles().y;
  transform()->SetEulerAngles(angles);
  transform()->SetPosition(Vector3(_pos.x, 0.0f, _pos.z));
  if (numberText) numberText->text = std::to_string(_number);

  gameObject()->SetActive(true);
  // A new number restarts the display time instead of being cut short by the last one's timer.
  if (hideRoutine) StopCoroutine(hideRoutine);
  hideRoutine = StartCoroutine(C_Hide());

  bool boosterTurn = cdg && cdg->isBooster && cdg->phaseBooster == CanonDiceGame::PhaseBooster::Booster;
  if (boosterTurn) {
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
  hideRoutine = {};
  gameObject()->SetActive(false);
}
