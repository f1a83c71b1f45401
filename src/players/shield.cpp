/*
 * Raises a player's shield and hides it again when its coroutine runs out. Active stores the
 * battle before starting the coroutine, which reads the battle's phase every frame.
 */
#include "players/shield.hpp"

#include <cassert>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "players/player.hpp"

void Shield::Active(const Vector3& _pos, int _ID, Player* _player, float _time) {
  assert(_player && _player->CDG && "a shield is raised by a player of a battle");
  ID = _ID;
  player = _player;
  CDG = _player->CDG;
  gameObject()->SetLayer(BattleLayers::Colour(_ID));
  transform()->SetPosition(Vector3(_pos.x, 2.0f, _pos.z));
  gameObject()->SetActive(true);
  // Raising a shield that already stands drops the old countdown, which would otherwise hide it
  // too early.
  StopAllCoroutines();
  StartCoroutine(C_ShieldTime(_time));
}

Routine Shield::C_ShieldTime(float _time) {
  float t = 0.0f;
  while (t < _time) {
    if (CDG->phaseGame == CanonDiceGame::PhaseGame::Shoot) t += Time::deltaTime;
    co_await NextFrame{};
  }
  co_await Seconds(_time);
  gameObject()->SetActive(false);
}
