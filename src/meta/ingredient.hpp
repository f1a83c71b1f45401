#pragma once
#include <memory>
#include <vector>

#include "platform/scene/behaviour.hpp"

class Animator;
class Button;
class Image;
class Text;
class UI;
struct Sprite;

/// One item of a shop page, with three looks: locked, owned and selected.
class Ingredient : public Behaviour {
 public:
  /// Item number.
  int ID = 0;
  /// Owned.
  bool isBuy = false;
  UI* currentUI = nullptr;
  Button* btnSelect = nullptr;
  GameObject* lockObject = nullptr;
  GameObject* unlockObject = nullptr;
  GameObject* selectObject = nullptr;
  /// Every image that shows the item's icon.
  std::vector<Image*> iconImg;
  /// Plays the outline that lights the item up when a coin unlock is revealed.
  Animator* outlineAnimator = nullptr;
  /// Under the locked look's mark: how an item the coin unlock never picks is had (empty for
  /// the others).
  Text* lockNote = nullptr;

  void Init(int _id, const std::shared_ptr<Sprite>& _icon, UI* _currentUI);
  /// Shows the locked or owned look from the store.
  void UpdateIngredient();
  /// After time seconds, lights the item up and shows it owned; the reveal of a coin unlock.
  void ShowAnimationOutline(float time);
  void OnClick_Select(int number);
  /// Shows the selected look when number is this item, else the owned or locked look.
  void UpdateSelect(int number);

 private:
  Routine C_ShowAnimationOutline(float time);
  void Reveal();
};
