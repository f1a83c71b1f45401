#pragma once
#include <memory>

#include "platform/scene/behaviour.hpp"

class Image;
class UI;
struct Sprite;

/// The popup that shows the item a coin unlock just granted; its OK button pages the shop over
/// to the item.
class UnlockIngredient : public Behaviour {
 public:
  Image* iconImg = nullptr;
  /// The shop that opened it.
  UI* currentUI = nullptr;

  /// Shows the popup with the icon, for that shop.
  void OnAwake(const std::shared_ptr<Sprite>& _icon, UI* _currentUI);
  void Onclick_OK();
};
