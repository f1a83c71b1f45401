#pragma once
#include <memory>

#include "platform/scene/scene.hpp"

class CanonDiceGame;
class ChallengeGame;
class PoolManager;
struct PlayerLooks;

/// The challenge level's scenery: the walled yard with the pedestal the picture stands on, the
/// cannon that plays it, the camera marker, the challenge cube pool and the picture records.
namespace ChallengePrefabs {

/// Width and depth of a challenge cube's solid box, as a share of the cube (its height is the
/// cube's): a standing picture's neighbours then do not touch side by side and only cubes resting
/// on each other make contacts, which keeps a collapse of 1,300 cubes cheap enough to stay smooth,
/// while a column of cubes keeps its height.
inline constexpr float kColliderShare = 0.9f;
/// One small cube of a picture: a lit box with its own colour, a body and a solid box tagged
/// "CubeChallenge".
Prefab CubeChallengeTemplate(float colliderShare = kColliderShare);
/// The burst of a broken challenge cube, for the general pool.
void AddPools(PoolManager& pools);
/// Builds the controller and its scenery under the battle and loads the picture records named
/// in the compiled index (a broken record is reported by name and left out).
ChallengeGame* BuildChallenge(Scene& scene, CanonDiceGame& cdg, std::shared_ptr<PlayerLooks> looks,
                              Transform* cameraMain, Transform* parent);
/// Loads the compiled picture records into the controller; returns the number kept.
int LoadPictures(ChallengeGame& game, const std::string& folder);

}  // namespace ChallengePrefabs
