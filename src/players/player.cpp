#include "players/player.hpp"

void Player::SetTypePlayer(TypePlayer type) {
  if (isDead) return;
  typePlayer = type;
}

void Player::UpdateDiceNumber() {}

void Player::ActiveNumberText(bool) {}
