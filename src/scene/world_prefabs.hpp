#pragma once
#include <memory>

#include "platform/scene/scene.hpp"

class CanonDiceGame;
class WorldLibrary;

namespace WorldPrefabs {
/// Builds the country map (a flat land of countries on a sea, the battle's country list and
/// their looks) and the world maps (their country bitmaps, overview pictures and marker) from
/// the library, hidden, under parent, and wires them into the battle controller. The library
/// must outlive the scene.
void BuildWorlds(Scene& scene, CanonDiceGame& cdg, const WorldLibrary& library, Transform* parent);
}  // namespace WorldPrefabs
