#pragma once
#include <memory>
#include <vector>

#include "board/board_looks.hpp"

class Player;

/// The part of the battle a board cube reads and reports to. The battle controller is one; a cube
/// is handed it when the board takes the cube.
class BoardBattle {
 public:
  bool isMap90 = false;
  bool isBonusLevel = false;
  bool isPixelHiddenLevel = false;
  /// The face skin the user's cubes wear.
  int skinIndex = 0;
  /// The players by ID.
  std::vector<Player*> listPlayer;
  /// The board's shared looks, set when the scene is built.
  std::shared_ptr<const BoardLooks> boardLooks;

  /// The level being played, which sets how many hits a cube takes.
  virtual int LevelGame() const = 0;
  /// The designers' curves of a cube's pop-in and of its hit bounce (nullptr: none).
  virtual const AnimationCurve* CubePopInCurve() const = 0;
  virtual const AnimationCurve* CubeHitCurve() const = 0;
  /// A picture cube turned the user's: the bonus level may now be won.
  virtual void CheckWinLevelBonus() = 0;

 protected:
  ~BoardBattle() = default;
};
