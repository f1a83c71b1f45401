// The country map and the world maps: which of them a level shows, their boards, and the
// advance through the world maps.
#include "battle/canon_dice_game.hpp"
#include "game/camera_control.hpp"
#include "maps/country.hpp"
#include "maps/fix_map.hpp"
#include "maps/stored_map_index.hpp"
#include "maps/world_bit_map.hpp"
#include "meta/stored_keys.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"

namespace {
// The country bitmaps are the children of the world's first child. A missing world or one without
// children counts as 0.
int CountOf(const WorldBitMap* world) {
  if (!world) return 0;
  const Transform* t = world->transform();
  return t->childCount() > 0 ? t->GetChild(0)->childCount() : 0;
}
}  // namespace

// Returns the world to play. With world 1 and map 7 stored and five maps in world 1, 7 >= 5 moves
// on to world 2, map 0. A world with no maps is passed over the same way, so the result can equal
// the size of worldBitMapArray and callers must allow for that.
int CanonDiceGame::SettleWorldIndices() {
  int world = StoredMapIndex(Keys::WorldCountryBitMapIndex);
  int inWorld = StoredMapIndex(Keys::CountryBitMapIndex);
  // Only a damaged or hand-edited file holds an index past the end of its world: when a world
  // map is to be played, that world is taken as cleared, as the advance at a level-up leaves it.
  while (isWorldBitmap && world < static_cast<int>(worldBitMapArray.size()) &&
         inWorld >= CountOf(worldBitMapArray[world])) {
    Log::Warning("progress: the stored \"CountryBitMapIndex\" " + std::to_string(inWorld) + " is past the " +
                 std::to_string(CountOf(worldBitMapArray[world])) + " country bitmaps of world map \"" +
                 worldBitMapArray[world]->gameObject()->name + "\"; that world counts as cleared.");
    inWorld = 0;
    ++world;
    // Both keys are written back on each step, so the stored progress matches the returned world
    // and the warning does not repeat at the next start.
    Keys::CountryBitMapIndex.Set(inWorld);
    Keys::WorldCountryBitMapIndex.Set(world);
  }
  return world;
}

void CanonDiceGame::ShowMapsOfLevel() {
  if (GameObject* land = pixelArt ? pixelArt->USAmap : nullptr) {
    // The country map gives way to every other kind of level, even when isUSAmap is set as well.
    const bool other = isBitmapLevel || isWorldBitmap || isBonusLevel || isPixelHiddenLevel;
    land->SetActive(Keys::ClearAllLevel.Get() != 1 && isUSAmap && !other);
  }
  // All worlds are switched off first, so that only the current one is on afterwards.
  for (WorldBitMap* w : worldBitMapArray) {
    w->SetActiveWorldCountryBitmap(false);
    w->HideWorldMap(false);
  }
  if (isWorldBitmap && currentWorldBitmap) {
    currentWorldBitmap->SetActiveWorldCountryBitmap(true);
    currentWorldBitmap->ActiveCountryBitMap(Keys::CountryBitMapIndex.Get());
    currentWorldBitmap->HideWorldMap(true);
    nameCountry = currentWorldBitmap->gameObject()->name;
  } else if (isUSAmap && currentCountry) {
    const std::string& name = currentCountry->gameObject()->name;
    // The part up to the first underscore is dropped: "12_Name" shows as "Name", and a name
    // without an underscore is kept whole.
    const auto cut = name.find('_');
    nameCountry = cut == std::string::npos ? name : name.substr(cut + 1);
  }
  // The country's board as a record the board start reads like any other.
  const FixMap* board = isUSAmap && currentCountry ? currentCountry->fixMapObject : nullptr;
  countryBoard_.nameCountry = nameCountry;
  // Without a board the lists are emptied rather than left from the last level; TakeRegionBoard
  // takes an empty cube list as the sign that there is none.
  countryBoard_.listCube = board ? board->listPositionCube : std::vector<Vector3>{};
  countryBoard_.listWall = board ? board->listPositionWall : std::vector<Vector3>{};
  countryBoard_.listPlayer = board ? board->listPlayer : std::vector<CountryBitMap::PlayerStand>{};
}

// Picks the board and sets the camera for it. ShowMapsOfLevel must have run for this level, since
// it fills countryBoard_. On false, _bitmap123 is left as it was.
bool CanonDiceGame::TakeRegionBoard(CameraControl* camera) {
  if (isWorldBitmap) {
    const CountryBitMap* map = currentWorldBitmap ? currentWorldBitmap->currentCountryBitMap : nullptr;
    if (!map) {
      Log::Error("Board start: this world-map level has no country bitmap; the board stays empty.");
      return false;
    }
    currentWorldBitmap->HideWorldMap(false);
    _bitmap123 = map;
    if (offsetCamera) {
      offsetCamera->SetLocalPosition(map->offsetCamera.localPosition);
      offsetCamera->SetLocalEulerAngles(map->offsetCamera.localEulerAngles);
    }
    if (camera) camera->CameraSnapToCountry();
    return true;
  }
  // A filled countryBoard_ means currentCountry was set when it was copied, which is why the
  // pointer is followed here without a test of its own.
  if (countryBoard_.listCube.empty() || !currentCountry->offsetCameraTransform) {
    Log::Error("Board start: this country-map level has no country board; the board stays empty.");
    return false;
  }
  if (camera) camera->CameraZoomToCountry();
  if (offsetCamera) {
    Transform* target = currentCountry->offsetCameraTransform;
    Tween::Move(offsetCamera, target->position(), 2.0f).SetEase(Ease::InOutSine);
    Tween::Rotate(offsetCamera, target->eulerAngles(), 2.0f).SetEase(Ease::InOutSine);
  }
  // This points at the member, not at a copy, so the next ShowMapsOfLevel changes what _bitmap123
  // shows.
  _bitmap123 = &countryBoard_;
  return true;
}

void CanonDiceGame::WorldBitMap_LevelUp() {
  if (!isWorldBitmap) return;
  const int inWorld = StoredMapIndex(Keys::CountryBitMapIndex) + 1;
  Keys::CountryBitMapIndex.Set(inWorld);
  // In a world of five maps, finishing map 4 gives 5, which equals the count: the map index
  // returns to 0 and the world index goes up by one.
  if (inWorld == CountOf(currentWorldBitmap)) {
    Keys::CountryBitMapIndex.Set(0);
    Keys::WorldCountryBitMapIndex.Set(StoredMapIndex(Keys::WorldCountryBitMapIndex) + 1);
  }
}
