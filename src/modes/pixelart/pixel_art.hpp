#pragma once
#include "platform/scene/behaviour.hpp"

/// The pixel-art bonus after a won ordinary level.
class PixelArt : public Behaviour {
 public:
  /// The country map's scene object, shown on country-map levels.
  GameObject* USAmap = nullptr;

  /// Hides the pixel-art board and its screen.
  void HidePixelArt();
  /// Opens the bonus after a won ordinary level. Its reward screen is not built yet, so this
  /// goes straight on to the gift panel, which leads on to StartPixelArtGamePlay.
  void Show_PixelUI();
  /// The carrying game is not built yet, so this pays the level earnings the bonus pays when it
  /// starts and completes the level at once.
  void StartPixelArtGamePlay();
};
