#pragma once
#include <string>
#include <vector>

#include "maps/country_bit_map.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"

/// The scene object of one map, laid out as the board builder reads it: child 0 is the camera
/// offset node, children 1, 2, ... the map's cannons in player order.
class MapObject {
 public:
  /// Builds the object for a record under parent: child 0 "offsetCamera" at the record's camera
  /// offset (local pose), then one copy of cannonPrefab per stand at the stand's local position,
  /// turned to its yaw, named "Player k". The copies keep whatever shown state the template gives.
  static GameObject* Build(Scene& scene, const CountryBitMap& map, const Prefab& cannonPrefab,
                           Transform* parent = nullptr);

  /// Reads the layout back: offsetCamera = child 0; listPlayer cleared, then filled with the T
  /// component of every child from index 1 on, in order (children without one are passed over).
  template <typename T>
  static void GetReferences(GameObject* mapObject, Transform*& offsetCamera, std::vector<T*>& listPlayer) {
    listPlayer.clear();
    offsetCamera = nullptr;
    Transform* t = mapObject ? mapObject->transform() : nullptr;
    if (!t || t->childCount() == 0) return;
    offsetCamera = t->GetChild(0);
    for (int i = 1; i < t->childCount(); ++i)
      if (T* p = t->GetChild(i)->gameObject()->GetComponent<T>()) listPlayer.push_back(p);
  }
};
