/*
 * Tells the physics world which battle layers ignore each other.
 */
#include "board/battle_layers.hpp"

#include "platform/physics/physics_world.hpp"

namespace BattleLayers {
void SetCollisionMatrix(PhysicsWorld& world) {
  for (int id = 0; id < kColourCount; ++id) world.IgnoreLayerCollision(Colour(id), Colour(id), true);
  world.IgnoreLayerCollision(kDice, kNobodyCube, true);
  for (int id = 0; id < kColourCount; ++id) world.IgnoreLayerCollision(kDice, Colour(id), true);
  world.IgnoreLayerCollision(kDice, kDice, false);
  world.IgnoreLayerCollision(kDice, kPlusObject, false);
  world.IgnoreLayerCollision(kChallengeCube, kDice, true);
  world.IgnoreLayerCollision(kChallengeCube, kPlusObject, true);
  // Runs over all 32 layers so that kPixelArt meets only itself, while kPixelStack and kPixelWave
  // meet only each other. Both sides of a pair give the same answer, so their order does not
  // matter.
  for (int layer = 0; layer < 32; ++layer) {
    world.IgnoreLayerCollision(kPixelArt, layer, layer != kPixelArt);
    world.IgnoreLayerCollision(kPixelStack, layer, layer != kPixelWave);
    world.IgnoreLayerCollision(kPixelWave, layer, layer != kPixelStack);
  }
}
}  // namespace BattleLayers
