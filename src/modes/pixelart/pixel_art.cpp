#include "modes/pixelart/pixel_art.hpp"

#include "platform/scene/game_object.hpp"

void PixelArt::HidePixelArt() {
  for (Transform* child : transform()->children()) child->gameObject()->SetActive(false);
}
