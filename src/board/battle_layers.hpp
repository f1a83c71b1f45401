#pragma once
#include "platform/physics/physics.hpp"

class PhysicsWorld;

/// The battle's physics layers and the masks built from them, in one place.
namespace BattleLayers {
/// Cubes nobody owns yet.
inline constexpr int kNobodyCube = 8;
/// Colour layers: player ID 0..3 sits on 9..12 (its cubes, cannon, shots and shield).
inline constexpr int kFirstColour = 9;
inline constexpr int kColourCount = 4;
inline constexpr int kDice = 13;
inline constexpr int kPlusObject = 14;
/// The floor dice land on and the pointer's rays hit.
inline constexpr int kFloor = 15;
/// The walls the shots bounce off.
inline constexpr int kWall = 16;
/// The small cubes of a challenge picture: they rest on the floor and on each other and meet the
/// shots' volumes, but dice and plus objects pass through them.
inline constexpr int kChallengeCube = 17;

/// The pixel-art bonus: its cells, the carrier and the storages' pick-up volumes; its blocks;
/// and its finish sweep. The cells, carrier and volumes meet only each other, the
/// blocks only the sweep.
inline constexpr int kPixelArt = 18;
inline constexpr int kPixelStack = 19;
inline constexpr int kPixelWave = 20;

/// The trigger group of every shot: shots of different colours fly through each other.
inline constexpr int kShotTriggerGroup = 1;

/// The layer of player ID id's colour.
inline constexpr int Colour(int id) { return kFirstColour + id; }
/// Every cube layer: nobody's and the four colours.
inline constexpr LayerMask kCubes = Physics::LayerBit(kNobodyCube) | Physics::LayerBit(Colour(0)) |
                                    Physics::LayerBit(Colour(1)) | Physics::LayerBit(Colour(2)) |
                                    Physics::LayerBit(Colour(3));
/// The colour layers a player's laser and protection check look at: every cube layer but its own.
inline constexpr LayerMask EnemyOf(int id) { return kCubes & ~Physics::LayerBit(Colour(id)); }

/// Sets which battle layers meet: each colour ignores itself (a player's shots never meet its own
/// cubes, cannon or shield); dice roll over the cubes (triggers) and pass through the cannons
/// they leave from, but meet other dice and the plus objects; challenge cubes let dice and plus
/// objects through; the pixel-art bonus's layers keep to themselves.
void SetCollisionMatrix(PhysicsWorld& world);
}  // namespace BattleLayers
