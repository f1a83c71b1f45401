// Board building: the choice of map for a level and the board start.
#include "battle/canon_dice_game.hpp"

// The map lists and the board start come with the board pieces; until they are built these
// calls have nothing to act on.
void CanonDiceGame::UpdateCountry() {}
void CanonDiceGame::SetUpMap() {}
void CanonDiceGame::StartGenerate() {}
void CanonDiceGame::Remove4LevelBasic() {}

void CanonDiceGame::RefreshAllMapLevel() {
  isBonusLevel = false;
  isPixelHiddenLevel = false;
  isMap90 = false;
  isUSAmap = false;
  isBitmapLevel = false;
  isWorldBitmap = false;
}
