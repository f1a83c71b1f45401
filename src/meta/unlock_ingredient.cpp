/*
 * Shows the popup with the given icon and remembers the shop, so that OK can page that shop before
 * hiding the popup.
 */
#include "meta/unlock_ingredient.hpp"

#include "meta/ui.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/image.hpp"

void UnlockIngredient::OnAwake(const std::shared_ptr<Sprite>& _icon, UI* _currentUI) {
  currentUI = _currentUI;
  if (iconImg) iconImg->sprite = _icon;
  gameObject()->SetActive(true);
}

void UnlockIngredient::Onclick_OK() {
  if (currentUI) currentUI->MoveToTargetPage();
  gameObject()->SetActive(false);
}
