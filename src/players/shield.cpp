#include "players/shield.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"

void Shield::Active(const Vector3& _pos, int _ID, Player* _player, float _time) {
  ID = _ID;
  player = _player;
  gameObject()->SetLayer(9 + _ID);
  transform()->SetPosition(Vector3(_pos.x, 2.0f, _pos.z));
  gameObject()->SetActive(true);
  StopAllCoroutines();
  StartCoroutine(C_ShieldTime(_time));
}

Routine Shield::C_ShieldTime(float _time) {
  float t = 0.0f;
  while (t < _time) {
    CanonDiceGame* cdg = GameManager::Instance ? GameManager::Instance->canonDiceGame : nullptr;
    if (cdg && cdg->phaseGame == CanonDiceGame::PhaseGame::Shoot) t += Time::deltaTime;
    co_await NextFrame{};
  }
  co_await Seconds(_time);
  gameObject()->SetActive(false);
}
