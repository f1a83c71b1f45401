#pragma once
#include "platform/scene/behaviour.hpp"

/// The pixel-art bonus after a won ordinary level.
class PixelArt : public Behaviour {
 public:
  /// Hides the pixel-art board and its screen.
  void HidePixelArt();
};
