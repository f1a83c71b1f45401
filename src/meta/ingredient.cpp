#include "meta/ingredient.hpp"

#include <string>

#include "game/null_safe.hpp"
#include "meta/ui.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

void Ingredient::Init(int _id, const std::shared_ptr<Sprite>& _icon, UI* _currentUI) {
  ID = _id;
  currentUI = _currentUI;
  for (Image* img : iconImg)
    if (img) img->sprite = _icon;
  if (btnSelect) btnSelect->onClick = [this] { OnClick_Select(ID); };
  if (lockObject && lockObject->transform()->childCount() >= 2)
    if (auto* label = lockObject->transform()->GetChild(1)->gameObject()->GetComponent<Text>())
      label->text = "LEVEL\n" + std::to_string(ID * 5);
}

void Ingredient::UpdateIngredient() {
  isBuy = currentUI && currentUI->IsOwned(ID);
  // A coin unlock keeps its item looking locked until the reveal lights it up.
  const bool looksLocked = !isBuy || currentUI->justBuy;
  Show(lockObject, looksLocked);
  Show(unlockObject, !looksLocked);
}

void Ingredient::OnClick_Select(int number) {
  if (currentUI) currentUI->SelectSkinPlayer(number);
}

void Ingredient::UpdateSelect(int number) {
  if (number == ID) {
    Show(lockObject, false);
    Show(unlockObject, false);
    Show(selectObject, true);
    if (currentUI) currentUI->SetCurrentSkinPlayer(number);
    return;
  }
  isBuy = currentUI && currentUI->IsOwned(ID);
  Show(unlockObject, isBuy);
  Show(lockObject, !isBuy);
  Show(selectObject, false);
}

void Ingredient::ShowAnimationOutline(float time) {
  StopAllCoroutines();
  // An item on a page out of view cannot run the reveal; it is lit at once so the shop's
  // unlock never stays half done.
  if (!StartCoroutine(C_ShowAnimationOutline(time))) Reveal();
}

Routine Ingredient::C_ShowAnimationOutline(float time) {
  co_await Seconds(time);
  Reveal();
}

void Ingredient::Reveal() {
  if (outlineAnimator) outlineAnimator->SetTrigger("Active");
  Show(lockObject, false);
  Show(unlockObject, true);
  if (currentUI) currentUI->justBuy = false;
}
