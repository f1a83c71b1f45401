/*
 * Reads the map's child objects into lists, then paints the overview pictures by progress and
 * moves the marker. ActiveCountryBitMap rebuilds the lists on each call, so they follow the
 * children as they stand then. The two remaining methods switch visibility, one for the whole
 * object and one for the overview child alone.
 */
#include "maps/world_bit_map.hpp"

#include <cassert>

#include "maps/country_bit_map_node.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/sprite_renderer.hpp"

void WorldBitMap::GetReferences() {
  countryBitMapArray.clear();
  spr_countryBitMapArray.clear();
  pointTarget = nullptr;
  Transform* t = transform();
  if (t->childCount() < 2) return;
  Transform* list = t->GetChild(0);
  for (int i = 0; i < list->childCount(); ++i)
    if (auto* node = list->GetChild(i)->gameObject()->GetComponent<CountryBitMapNode>())
      countryBitMapArray.push_back(node->map);
  Transform* overview = t->GetChild(1);
  // A picture child without a SpriteRenderer still adds a null, so entry i stays child i + 2;
  // users of the list must check for null.
  for (int i = 2; i < overview->childCount(); ++i)
    spr_countryBitMapArray.push_back(overview->GetChild(i)->gameObject()->GetComponent<SpriteRenderer>());
  if (overview->childCount() > 0) pointTarget = overview->GetChild(0)->gameObject();
}

void WorldBitMap::ActiveCountryBitMap(int _currentCountryBitMap) {
  GetReferences();
  assert(_currentCountryBitMap >= 0 && _currentCountryBitMap < static_cast<int>(countryBitMapArray.size()));
  currentCountryBitMapIndex = _currentCountryBitMap;
  for (size_t i = 0; i < spr_countryBitMapArray.size(); ++i) {
    SpriteRenderer* picture = spr_countryBitMapArray[i];
    if (!picture || !colorWorldCountryBitMap || colorWorldCountryBitMap->size() < 2) continue;
    // With index 2, pictures 0 and 1 take colour 1, and picture 2 onwards takes colour 0.
    picture->color = (*colorWorldCountryBitMap)[static_cast<int>(i) < _currentCountryBitMap ? 1 : 0];
  }
  currentCountryBitMap = countryBitMapArray[_currentCountryBitMap];
  if (pointTarget && _currentCountryBitMap < static_cast<int>(spr_countryBitMapArray.size()) &&
      spr_countryBitMapArray[_currentCountryBitMap])
    pointTarget->transform()->SetPosition(spr_countryBitMapArray[_currentCountryBitMap]->transform()->position());
}

void WorldBitMap::SetActiveWorldCountryBitmap(bool _isActive) { gameObject()->SetActive(_isActive); }

// True shows the overview and false hides it.
void WorldBitMap::HideWorldMap(bool _isActive) {
  if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject()->SetActive(_isActive);
}
