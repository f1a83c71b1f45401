#include "players/explosion.hpp"

#include "board/cube.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/game_object.hpp"
#include "players/bullet.hpp"
#include "players/player.hpp"

void Explosion::Active(const Vector3& _pos, int _ID, int _layerIndex, Player* _player) {
  if (col) col->SetEnabled(true);
  ID = _ID;
  player = _player;
  gameObject()->SetLayer(_layerIndex);
  transform()->SetPosition(Vector3(_pos.x, 2.0f, _pos.z));
  isDisabling_ = false;
  gameObject()->SetActive(true);
  StopAllCoroutines();
  StartCoroutine(C_Life());
}

void Explosion::OnTriggerEnter(Collider* other) {
  GameObject* go = other->gameObject();
  if (go->tag == "Cube") {
    if (Cube* cube = go->GetComponent<Cube>()) cube->ChangeColor(ID);
    // Every cube inside the sphere arrives in the same batch of contacts; the volume goes off
    // a frame after the first, so each is hit once.
    if (!isDisabling_ && gameObject()->activeInHierarchy()) {
      isDisabling_ = true;
      StartCoroutine(C_DisableCollider());
    }
  } else if (go->tag == "Player") {
    Player* victim = go->GetComponentInParent<Player>();
    if (victim && victim->ID != ID) KillByContact(player, victim, {"blast"});
  }
}

Routine Explosion::C_DisableCollider() {
  co_await NextFrame{};
  if (col) col->SetEnabled(false);
}

Routine Explosion::C_Life() {
  co_await Seconds(lifetime);
  gameObject()->SetActive(false);
}
