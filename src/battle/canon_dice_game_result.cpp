// The end of a battle: win, loss, the time-out verdict and the clean-up between levels.
#include "battle/canon_dice_game.hpp"

// Deciding a battle needs shots and cannons; until they exist these calls have nothing to act on.
void CanonDiceGame::SpotLight(bool) {}
void CanonDiceGame::HideObject() {}
void CanonDiceGame::LevelUpLevelBonus() {}
void CanonDiceGame::WorldBitMap_LevelUp() {}
void CanonDiceGame::TimeOut_CheckWhoWin() {}
void CanonDiceGame::Win_Func() {}
void CanonDiceGame::Lose_Func() {}
