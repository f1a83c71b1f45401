/*
 * Poses a pooled wall before showing it, and gives it back by reparenting and hiding it, which
 * frees its entry for the next take.
 */
#include "board/wall.hpp"

#include "board/pool_wall.hpp"
#include "platform/scene/game_object.hpp"

void Wall::GenerateWall(Vector3 _position, float _scale) {
  transform()->SetLocalEulerAngles(Vector3(0.0f));
  transform()->SetPosition(_position);
  transform()->SetLocalScale(Vector3(_scale));
  gameObject()->SetActive(true);
}

void Wall::Hide() {
  if (PoolWall::Instance) transform()->SetParent(PoolWall::Instance->parentTransform());
  gameObject()->SetActive(false);
}
