#include "board/battle_layers.hpp"

namespace BattleLayers {
void SetCollisionMatrix() {
  for (int id = 0; id < kColourCount; ++id) Physics::IgnoreLayerCollision(Colour(id), Colour(id), true);
  Physics::IgnoreLayerCollision(kDice, kNobodyCube, true);
  for (int id = 0; id < kColourCount; ++id) Physics::IgnoreLayerCollision(kDice, Colour(id), true);
  Physics::IgnoreLayerCollision(kDice, kDice, false);
  Physics::IgnoreLayerCollision(kDice, kPlusObject, false);
}
}  // namespace BattleLayers
