#pragma once
#include <memory>
#include <vector>

#include "board/board_looks.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/scene.hpp"

class CanonDiceGame;
class CubeSkinTrigger;
class EffectManager;
class MapLibrary;
class Material;
class Mesh;
class NumberOnFloor;
class PercentOnFloor;
class PoolCube;
class PoolWall;
class Texture2D;
class WaveObject;

/// What BuildBoardPieces made, for the scene to wire further.
struct BoardPieces {
  PoolCube* poolCube = nullptr;
  PoolWall* poolWall = nullptr;
  CubeSkinTrigger* cubeSkinTrigger = nullptr;
  WaveObject* waveObject = nullptr;
  EffectManager* effectManager = nullptr;
  std::vector<NumberOnFloor*> numberOnFloor;
  std::vector<PercentOnFloor*> percentOnFloor;
  std::shared_ptr<BoardLooks> looks;
};

/// Pool sizes and the sweep width of a scene.
struct BoardSizes {
  int cubes = 1600;
  int walls = 400;
  /// Probe points of the skin sweep: the widest board it can cover, in cells.
  int sweepTriggers = 64;
};

namespace BoardPrefabs {
/// The four player colours: 0 Yellow, 1 Blue, 2 Red, 3 Green.
Color PlayerColor(int id);
/// The frame colour of a player's floor markers.
Color FrameColor(int id);

std::shared_ptr<BoardLooks> CreateLooks();
/// A board cube: root collider tagged "Cube" (a trigger), child "Body" main renderer, child "Outline".
Prefab CubeTemplate(std::shared_ptr<BoardLooks> looks);
Prefab WallTemplate(std::shared_ptr<BoardLooks> looks);

/// The battle controller's cube tables: materials, meshes, face skins, frame colours, cube layers.
void FillBattleTables(CanonDiceGame& cdg, std::shared_ptr<const BoardLooks> looks);
/// Points the battle controller's map lists at the library's records (which must outlive it).
void AssignMapLists(CanonDiceGame& cdg, const MapLibrary& library);

/// The cube and wall pools, the skin sweep, the win wave, the floor markers and the effect
/// manager, under parent, wired into the battle controller (its tables filled too).
BoardPieces BuildBoardPieces(Scene& scene, CanonDiceGame& cdg, Transform* parent, const BoardSizes& sizes = {});
}  // namespace BoardPrefabs

/// The board pieces with small pools, as the tests build them; the scene calls BuildBoardPieces.
BoardPieces SetUpBoardForTests(Scene& scene, CanonDiceGame& cdg);
