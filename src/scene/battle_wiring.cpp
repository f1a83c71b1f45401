/*
 * Tests the battle's looks, plus map and per-cannon tables in turn and throws at the first that
 * fails, so it belongs after the code that fills them.
 */
#include "scene/battle_wiring.hpp"

#include <stdexcept>
#include <string>

#include "battle/canon_dice_game.hpp"

void CheckBattleWiring(const CanonDiceGame& cdg) {
  // With 4 cannons, 3 frame colours fail and 4 or more pass.
  const char* missing = !cdg.boardLooks                                        ? "the board's looks"
                        : !cdg.plusMap                                         ? "the plus map"
                        : cdg.listCannon.empty()                               ? "the cannons"
                        : cdg.numberOnFloorArray.size() < cdg.listCannon.size() ? "a floor number marker per cannon"
                        : cdg.colorFrameBullet.size() < cdg.listCannon.size()   ? "a frame colour per cannon"
                                                                               : nullptr;
  if (missing) throw std::logic_error(std::string("the battle was built without ") + missing);
}
