#pragma once

class CanonDiceGame;
struct Color;
class Scene;
class Transform;

/// The battle's looks that the user or a developer can change: the board floor, the border and
/// cube outline colours of the background styles, the water, and (with --dev) a strip of buttons
/// on the main menu that cycle the block skin, the default style and the background, plus the
/// mesh-testing aid.
namespace LooksPrefabs {
/// The floor's own colour, the sky's: the first style looks like no floor at all.
Color FloorColour();
void Build(Scene& scene, CanonDiceGame& cdg, Transform* battleRoot, Transform* menu, bool dev);
}  // namespace LooksPrefabs
