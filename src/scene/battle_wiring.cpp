#include "scene/battle_wiring.hpp"

#include <stdexcept>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "modes/pixelart/pixel_art.hpp"

void CheckBattleWiring(const CanonDiceGame& cdg) {
  const char* missing = !cdg.boardLooks                                        ? "the board's looks"
                        : !cdg.plusMap                                         ? "the plus map"
                        : cdg.listCannon.empty()                               ? "the cannons"
                        : cdg.numberOnFloorArray.size() < cdg.listCannon.size() ? "a floor number marker per cannon"
                        : cdg.colorFrameBullet.size() < cdg.listCannon.size()   ? "a frame colour per cannon"
                        : !cdg.country.empty() && cdg.m_country.size() < 2     ? "the countries' won and not-won looks"
                        : !cdg.country.empty() && !(cdg.pixelArt && cdg.pixelArt->USAmap) ? "the country map object"
                        : !cdg.worldBitMapArray.empty() && cdg.colorWorldCountryBitMap.size() < 2
                            ? "the world maps' picture colours"
                            : nullptr;
  if (missing) throw std::logic_error(std::string("the battle was built without ") + missing);
}
