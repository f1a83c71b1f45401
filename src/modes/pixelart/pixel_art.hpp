#pragma once
#include "platform/scene/behaviour.hpp"

/// The pixel-art bonus after a won ordinary level.
class PixelArt : public Behaviour {
 public:
  /// The country map's scene object, shown on country-map levels.
  GameObject* USAmap = nullptr;

  /// Hides the pixel-art board and its screen.
  void HidePixelArt();
};
