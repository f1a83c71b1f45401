#include "platform/ui/button.hpp"

void Button::Click() {
  if (!interactable) return;
  ++clickCount;
  if (onClick) onClick();
}
