#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class CountryBitMap;
class SpriteRenderer;

/// A world map: its country bitmaps in play order and an overview picture of them, on which
/// won countries are coloured and a marker points at the one to be played.
///
/// Layout: child 0 holds one CountryBitMapNode per country bitmap in play order; child 1 is
/// the overview, whose child 0 is the marker and whose children 2, 3, ... are the country
/// pictures in play order. The object's name is the display name of all its levels.
class WorldBitMap : public Behaviour {
 public:
  int currentCountryBitMapIndex = 0;
  std::vector<const CountryBitMap*> countryBitMapArray;
  const CountryBitMap* currentCountryBitMap = nullptr;
  GameObject* pointTarget = nullptr;
  std::vector<SpriteRenderer*> spr_countryBitMapArray;
  /// The picture colours by progress, handed over by the scene: 0 pending, 1 won.
  const std::vector<Color>* colorWorldCountryBitMap = nullptr;

  /// Reads the country bitmaps, the pictures and the marker from the layout.
  void GetReferences();
  /// Colours the pictures before the index as won, the others as pending, and puts the marker
  /// on the indexed one. An index outside the list is a programmer error; callers keep it in.
  void ActiveCountryBitMap(int _currentCountryBitMap);
  void SetActiveWorldCountryBitmap(bool _isActive);
  void HideWorldMap(bool _isActive);
};
