/*
 * Builds the node tree of one map from its record, in the child order that GetReferences reads
 * back.
 */
#include "maps/map_object.hpp"

GameObject* MapObject::Build(Scene& scene, const CountryBitMap& map, const Prefab& cannonPrefab, Transform* parent) {
  GameObject* root = scene.CreateGameObject(map.nameCountry.empty() ? "Map" : map.nameCountry, parent);
  // Created before the cannons so that it becomes child 0.
  GameObject* offset = scene.CreateGameObject("offsetCamera", root->transform());
  offset->transform()->SetLocalPosition(map.offsetCamera.localPosition);
  offset->transform()->SetLocalEulerAngles(map.offsetCamera.localEulerAngles);
  for (size_t k = 0; k < map.listPlayer.size(); ++k) {
    GameObject* cannon = cannonPrefab ? scene.Instantiate(cannonPrefab, root->transform()) : nullptr;
    // Without a prefab copy, a bare node takes the stand, so player k still sits at child k + 1.
    if (!cannon) cannon = scene.CreateGameObject("", root->transform());
    cannon->name = "Player " + std::to_string(k);
    cannon->transform()->SetLocalPosition(map.listPlayer[k].position);
    cannon->transform()->SetLocalEulerAngles(Vector3(0.0f, map.listPlayer[k].yaw, 0.0f));
  }
  return root;
}
