#include "meta/fail_note.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "platform/ui/text.hpp"
#include "players/player.hpp"

void FailNote::OnEnable() {
  if (!text) return;
  const CanonDiceGame* cdg = GameManager::Instance ? GameManager::Instance->canonDiceGame : nullptr;
  // The user's cannon standing at the end means the clock decided the level.
  const bool userStanding = cdg && !cdg->listPlayer.empty() && cdg->listPlayer[0] && !cdg->listPlayer[0]->isDead;
  text->text = cdg && cdg->isTimeOut && userStanding ? kTimeOut : kBroken;
}
