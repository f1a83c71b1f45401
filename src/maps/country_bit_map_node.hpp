#pragma once
#include "platform/scene/component.hpp"

class CountryBitMap;

/// Puts a country bitmap record into the scene, as a child of a world map's country list.
class CountryBitMapNode : public Component {
 public:
  const CountryBitMap* map = nullptr;
};
