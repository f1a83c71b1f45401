#include "modes/challenge/challenge_game.hpp"

#include "platform/scene/game_object.hpp"

// The challenge picture and its battle arrive with the challenge level itself; until then a
// challenge level shows its menu with no picture to shoot.
void ChallengeGame::GenerateChallengeGame() { SetActiveObject(true); }

void ChallengeGame::SetActiveObject(bool _isActive) {
  if (bitmalLevel) bitmalLevel->SetActive(!_isActive);
}
