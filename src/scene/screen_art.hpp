#pragma once
#include <memory>
#include <vector>

struct Sprite;

/// Pictures of the screens, drawn in code: flags for the ranking and turret icons for the
/// unlock bar. Each set shares one texture, so a screen draws all of them in one call.
namespace ScreenArt {
/// count flags of varied designs; the last one is the user's own (yellow, with a cube).
std::vector<std::shared_ptr<Sprite>> MakeFlags(int count);
/// Per turret: its icon (coloured) and its outline (the unfilled look behind it).
struct TurretIcons {
  std::vector<std::shared_ptr<Sprite>> icons, strokes;
};
TurretIcons MakeTurretIcons(int count);
/// The settings switches' looks: a speaker and a phone, each on and off (struck through).
struct SwitchIcons {
  std::shared_ptr<Sprite> soundOn, soundOff, vibrationOn, vibrationOff;
};
SwitchIcons MakeSwitchIcons();
}  // namespace ScreenArt
