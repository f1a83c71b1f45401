// Board building: the choice of map for a level and the board start.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "battle/canon_dice_game.hpp"
#include "board/cube.hpp"
#include "board/cube_skin_trigger.hpp"
#include "board/pool_cube.hpp"
#include "board/pool_wall.hpp"
#include "board/wall.hpp"
#include "game/camera_control.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "maps/country.hpp"
#include "maps/world_bit_map.hpp"
#include "maps/stored_map_index.hpp"
#include "meta/stored_keys.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "players/player.hpp"

namespace {
// The transform whose yaw says how the board is seen: the main camera's parent, else the
// camera offset node itself.
Transform* CameraHolder(Transform* offsetCamera) {
  if (Camera::main && Camera::main->transform()->parent()) return Camera::main->transform()->parent();
  return offsetCamera;
}

// An index outside the list, such as a stored index past its last map, gives nullptr, which
// IsBuildable then rejects.
const CountryBitMap* Entry(const std::vector<const CountryBitMap*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
}  // namespace

int CanonDiceGame::LevelGame() const { return GameManager::Instance ? GameManager::Instance->levelGame : 0; }

const AnimationCurve* CanonDiceGame::CubePopInCurve() const {
  return GameManager::Instance ? &GameManager::Instance->animCurve2 : nullptr;
}

const AnimationCurve* CanonDiceGame::CubeHitCurve() const {
  return GameManager::Instance ? &GameManager::Instance->animCurve : nullptr;
}

// True once the stored index has passed the last country. With no countries at all it is true from
// index 0 on, which is why SetUpMap checks for an empty list as well.
bool CanonDiceGame::IsClearLevel() const {
  return StoredMapIndex(Keys::CountryIndex) >= static_cast<int>(country.size());
}

// Brings the country map in line with the stored index. With five countries and index 2, countries
// 0 and 1 are marked done and country 2 is current; from index 5 on all are done, currentCountry
// is nullptr and IsDoneLevel is stored.
void CanonDiceGame::UpdateCountry() {
  const int index = StoredMapIndex(Keys::CountryIndex);
  if (index >= static_cast<int>(country.size())) Keys::IsDoneLevel.Set(1);
  for (size_t i = 0; i < country.size(); ++i) country[i]->UpdateDone(static_cast<int>(i) < index);
  currentCountry = index < static_cast<int>(country.size()) ? country[index] : nullptr;
}

// Settles which kind of map the level plays. The kind flags are worked out in rising priority, so
// a later step overrides an earlier one: basic, country or world map, then pixel-hidden, then
// bonus, and last the square of a cleared campaign. isBonusLevel is an input here and must be set
// before the call. If the chosen record cannot be built, a basic map takes its place.
void CanonDiceGame::SetUpMap() {
  fallbackMap_ = nullptr;
  bonusMap_ = nullptr;
  const int level = LevelGame();
  // From level 68 on each set-up puts the rectangle maps in the basic list and the index back to
  // 0, so as long as that list has entries the basic maps do not run out.
  if (level > 67) {
    bitmap_nonwo = bitmap_HinhChuNhatLevelBasic;
    Keys::Bitmap_Basic_Level.Set(0);
  }
  const bool basicLeft = StoredMapIndex(Keys::Bitmap_Basic_Level) < static_cast<int>(bitmap_nonwo.size());
  isBitmapLevel = basicLeft;

  // A stage whose list is empty has nothing to play, so it cannot end the basic maps early:
  // with no countries (or no world maps) the basic maps still come first.
  const bool countryStageOver = IsClearLevel() && !(country.empty() && basicLeft);
  if (countryStageOver) isBitmapLevel = false;
  isWorldBitmap = countryStageOver;
  // The country map is what remains when the basic maps are used up but some country is still to
  // be won.
  isUSAmap = !isBitmapLevel && !isWorldBitmap;

  // Levels 5 to 9 and 15 to 19 may be pixel-hidden. When the hidden maps are used up or the
  // setting is off, the flags worked out above stay as they are.
  if ((level >= 5 && level <= 9) || (level >= 15 && level <= 19)) {
    isPixelHiddenLevel = true;
    if (StoredMapIndex(Keys::Bitmap_PixelHidden_Level) >= static_cast<int>(bitmap_PixelHidden.size()))
      isPixelHiddenLevel = false;
    if (SettingGame::Instance && !SettingGame::Instance->isPixelHiddenLevel) isPixelHiddenLevel = false;
    if (isPixelHiddenLevel) {
      isWorldBitmap = false;
      isUSAmap = false;
      isBitmapLevel = false;
    }
  } else {
    isPixelHiddenLevel = false;
  }

  if (bgLevelBonus) bgLevelBonus->SetActive(isBonusLevel);
  // Tested after the pixel-hidden range, so a bonus that falls on level 7, for example, plays the
  // bonus map and not a hidden picture.
  if (isBonusLevel) {
    isPixelHiddenLevel = false;
    isWorldBitmap = false;
    isUSAmap = false;
    isBitmapLevel = false;
    bonusMap_ = ChooseBonusMap();
  }

  // Has to follow the steps above, since it depends on whether this is a world-map level.
  const int worldIndex = SettleWorldIndices();
  if (worldIndex < static_cast<int>(worldBitMapArray.size())) {
    currentWorldBitmap = worldBitMapArray[worldIndex];
  } else if (!worldBitMapArray.empty() || countryStageOver) {
    // Reached when the world index is past the last world, or when there are no worlds and the
    // countries are over. An empty world list alone does not count as a cleared campaign while
    // countries are still to be played.
    isClearWorldBitMap = true;
    isBitmapLevel = false;
    isWorldBitmap = false;
    Keys::ClearAllLevel.Set(1);
  }
  // Once everything is cleared the ordinary levels play the square; a pixel-hidden or bonus
  // level still plays its own map, so exactly one map kind is set and framing, banner and
  // progress all follow the board actually built.
  if (Keys::ClearAllLevel.Get() == 1 && !isPixelHiddenLevel && !isBonusLevel) {
    isBitmapLevel = true;
    isWorldBitmap = false;
    isUSAmap = false;
  }
  ShowMapsOfLevel();

  if (!IsBuildable(LevelMap())) {
    FallBackToPlayableMap();
    // The board played instead is a basic map, which shows neither the country map nor a world map.
    ShowMapsOfLevel();
  }
  // Set after the fallback, which may have turned a pixel-hidden level into a basic one.
  if (bgPlanePixelHidden) bgPlanePixelHidden->SetActive(isPixelHiddenLevel);
  if (isBitmapLevel) {
    if (const CountryBitMap* map = LevelMap()) nameCountry = map->nameCountry;
  }
}

// Only the cells are checked; a map without walls or cannon stands still counts as buildable.
bool CanonDiceGame::IsBuildable(const CountryBitMap* map) { return map && !map->listCube.empty(); }

// A stored index past the end draws a new random map at every call. Callers therefore keep the
// result in bonusMap_, so that framing, board and name all speak of the same map.
const CountryBitMap* CanonDiceGame::ChooseBonusMap() const {
  if (bitmap_bonus.empty()) return nullptr;
  int i = StoredMapIndex(Keys::BitmapBonusIndex);
  if (i >= static_cast<int>(bitmap_bonus.size())) i = Random::RangeExclusive(0, static_cast<int>(bitmap_bonus.size()));
  return bitmap_bonus[i];
}

// The fallback wins over every kind flag. The result points at a record owned elsewhere or at a
// member of this object, so callers must not free it.
const CountryBitMap* CanonDiceGame::LevelMap() const {
  if (fallbackMap_) return fallbackMap_;
  if (isBonusLevel) return bonusMap_;
  if (isPixelHiddenLevel) return Entry(bitmap_PixelHidden, StoredMapIndex(Keys::Bitmap_PixelHidden_Level));
  // In a cleared campaign the list is read at BitMapVuongIndex, which Awake sets to 3, instead of
  // at the stored progress.
  if (isBitmapLevel)
    return Entry(bitmap_nonwo, isClearWorldBitMap ? BitMapVuongIndex : StoredMapIndex(Keys::Bitmap_Basic_Level));
  if (isWorldBitmap) return currentWorldBitmap ? currentWorldBitmap->currentCountryBitMap : nullptr;
  // Never nullptr, but the record may hold no cells; IsBuildable has to tell.
  if (isUSAmap) return &countryBoard_;
  return nullptr;
}

std::string CanonDiceGame::LevelMapName() const {
  const CountryBitMap* map = LevelMap();
  return map ? map->nameCountry : nameCountry;
}

// Replaces a board that cannot be built with a basic map. The reason is worded first because it is
// read from the kind flags, which are reset at the end.
void CanonDiceGame::FallBackToPlayableMap() {
  std::string why;
  if (isBonusLevel) why = "there is no bonus map";
  else if (isPixelHiddenLevel) why = "its pixel-hidden map has no cells";
  else if (isWorldBitmap) why = "its world map has no country bitmap to play";
  else if (isUSAmap) why = "its country has no board";
  else why = "its basic map is missing or has no cells";

  // The square of a cleared campaign, else the first basic or rectangle map that has cells.
  const CountryBitMap* fallback = Entry(bitmap_nonwo, BitMapVuongIndex);
  // The first buildable map is kept: once fallback has cells, the condition is false for the rest
  // of both lists. A usable square is therefore not replaced.
  for (const auto* list : {&bitmap_nonwo, &bitmap_HinhChuNhatLevelBasic})
    for (const CountryBitMap* m : *list)
      if (!IsBuildable(fallback) && IsBuildable(m)) fallback = m;
  // Nothing can be played, so the flags stay untouched and the board start meets its own check of
  // the record.
  if (!IsBuildable(fallback)) {
    Log::Error("Level set-up: " + why + ", and no basic map has cells either; the board stays empty "
               "(rebuild to compile the maps).");
    return;
  }
  Log::Warning("Level set-up: " + why + ", so this level plays the basic map \"" + fallback->nameCountry +
               "\" instead.");
  // A bonus level that cannot be had counts as had, so the cadence goes on.
  if (isBonusLevel) Keys::IsBonusLevel.Set(0);
  // SetUpMap switched the bonus background on before the fallback was known, so it is switched off
  // here.
  if (bgLevelBonus) bgLevelBonus->SetActive(false);
  // From here LevelMap returns this record and the level is treated as basic, until the next
  // SetUpMap clears it.
  fallbackMap_ = fallback;
  isBitmapLevel = true;
  isBonusLevel = isPixelHiddenLevel = isWorldBitmap = isUSAmap = false;
}

// Must run before SetUpMap to have a say in the choice of map. A level above 67 replaces the list
// again.
void CanonDiceGame::Remove4LevelBasic() {
  if (SettingGame::Instance && SettingGame::Instance->isRemove4LevelBasic) bitmap_nonwo = bitmap_remove4LevelBasic;
}

const CountryBitMap::OffsetCamera* CanonDiceGame::GetOffsetCameraMap() const {
  const CountryBitMap* map = LevelMap();
  return map ? &map->offsetCamera : nullptr;
}

void CanonDiceGame::StartGenerate() { StartCoroutine(C_StartGenerate()); }

// Builds the board in an order the steps depend on: framing before the turn test, cannons before
// anything that needs the players' mean point, cubes before they are coloured, and the first turn
// last. Every early exit leaves the turn machine unstarted.
Routine CanonDiceGame::C_StartGenerate() {
  _bitmap123 = nullptr;
  CameraControl* camera = GameManager::Instance ? GameManager::Instance->cameraControl : nullptr;

  if (isBitmapLevel || isBonusLevel || isPixelHiddenLevel) {
    FrameBitmapBoard(camera);
  } else {
    // Without a region record there is no board, and the routine ends before any cube or cannon is
    // placed.
    if (!TakeRegionBoard(camera)) co_return;
    if (isUSAmap) co_await Seconds(2.0);
  }

  SpotLight(true);
  DetectTurnedBoard();

  // FrameBitmapBoard has already set _bitmap123 for a bonus level; every other kind takes its
  // record here.
  if (!isBonusLevel) _bitmap123 = LevelMap();
  const CountryBitMap* map = _bitmap123;
  if (!IsBuildable(map)) {
    Log::Error("Board start: the map list has no usable map for this level; the board stays empty.");
    co_return;
  }
  // C_GeneratePixelCube takes its map from this member, so it must be set before the cubes are
  // made.
  bitmap123 = map;
  // A reference that is still used after several waits, so the record must outlive this routine.
  const std::vector<Vector3>& P = map->listCube;

  StandCannons(*map);
  // A world map's and a country's names were set with the map.
  if (!isWorldBitmap && !isUSAmap) nameCountry = isBitmapLevel ? map->nameCountry : "";
  is3player = listPlayer.size() == 3;
  // Kept as a copy for the outline pass, which looks up each cube's neighbours in it.
  cobePosArray = P;

  const float s = MeasureCubeSpacing(P);
  SplitIntoPopInFronts(P);
  // Picture boards are made in one pass in the record's order, since their flags and colours are
  // matched to the cells by index.
  if (isBonusLevel || isPixelHiddenLevel) {
    co_await C_GeneratePixelCube(s, false);
  } else {
    // Three fronts run on their own while the routine waits for the fourth. That one also holds
    // the remainder of the division, so it is never shorter than the others. Basic maps appear
    // without the pop-in.
    for (int k = 0; k < 3; ++k) StartCoroutine(C_GenerateCube(k, s, !isBitmapLevel));
    co_await C_GenerateCube(3, s, !isBitmapLevel);
  }

  // Replaces the measured ratio on a hidden picture: a camera offset at height 50 gives 1.5.
  if (isPixelHiddenLevel && offsetCamera) ScaleRatio = offsetCamera->position().y / 100.0f + 1.0f;

  // The first level's hint: once every map is cleared each level plays as level 0, but the
  // player has long known whose cannon is whose.
  if (GameManager::Instance && GameManager::Instance->tutorial)
    GameManager::Instance->tutorial->SetActive(GameManager::Instance->levelGame == 0 && Keys::levelGame.Get() == 0);
  co_await Seconds(0.6);

  // Gives the cubes their owners. It compares cube positions with the cells, so the cubes must all
  // be in place.
  Mathf_Skin(P, s);
  StartCoroutine(C_ActiveCubeOutline());
  BuildWalls(map->listWall, s);
  ActivatePlayersFacingTheMiddle();
  TraceBoardBuilt(*map, s);

  if (isUSAmap && GameManager::Instance) GameManager::Instance->ActiveNameLevel();
  // Starts the turn chain. The phase must still be Shoot, as Refresh left it, or the dice routine
  // ends at once.
  PHASE_DICE();
  co_await NextFrame{};
}

void CanonDiceGame::FrameBitmapBoard(CameraControl* camera) {
  if (camera) camera->CameraZoomToCountry();
  // A board started without a level set-up (tests, tools) chooses its bonus map here.
  if (isBonusLevel && !bonusMap_) bonusMap_ = ChooseBonusMap();
  if (isBonusLevel) _bitmap123 = bitmap123 = bonusMap_;
  // The offset is placed at once rather than by a zero-length tween, so the yaw test of
  // DetectTurnedBoard reads the map's own framing.
  if (const CountryBitMap::OffsetCamera* offset = GetOffsetCameraMap(); offset && offsetCamera) {
    offsetCamera->SetPosition(offset->localPosition);
    offsetCamera->SetEulerAngles(offset->localEulerAngles);
  }
}

void CanonDiceGame::DetectTurnedBoard() {
  // Cleared first, so a world-map board or a missing holder does not inherit the turn of the board
  // before it.
  isMap90 = false;
  // A world-map board is framed by its own record, never turned.
  Transform* holder = CameraHolder(offsetCamera);
  if (holder && !isWorldBitmap) {
    float yaw = holder->eulerAngles().y;
    // Only a yaw within 10 degrees of 270 counts as turned, both limits excluded: 270 does, while
    // 90 and 260 do not.
    isMap90 = yaw > 260.0f && yaw < 280.0f;
  }
}

// Fills listPlayer, which must be empty on entry. The loop ends at the first missing cannon, so
// the list has no gaps and a cannon's place in it equals its index in listCannon.
void CanonDiceGame::StandCannons(const CountryBitMap& map) {
  for (size_t k = 0; k < map.listPlayer.size(); ++k) {
    if (k >= listCannon.size() || !listCannon[k]) {
      Log::Error("Board start: map \"" + map.nameCountry + "\" has more cannon stands than the scene has cannons.");
      break;
    }
    Player* cannon = listCannon[k];
    cannon->transform()->SetPosition(map.listPlayer[k].position);
    cannon->transform()->SetEulerAngles(Vector3(0.0f, map.listPlayer[k].yaw, 0.0f));
    listPlayer.push_back(cannon);
  }
  // Cannons the map has no stand for sit this level out.
  for (size_t k = listPlayer.size(); k < listCannon.size(); ++k)
    if (listCannon[k]) listCannon[k]->gameObject()->SetActive(false);
}

// Measures from the first cell only, so that cell needs a direct neighbour for the result to be
// the grid step. With neighbours 3 away along x and about 4.2 away on the diagonal, the result is
// 3. If no cell lies nearer than 12, the result is 12 and the two fields keep their values.
float CanonDiceGame::MeasureCubeSpacing(const std::vector<Vector3>& cells) {
  // Spacing is measured on the board plane: the height codes in y are not distances.
  float s = 12.0f;
  for (size_t i = 1; i < cells.size(); ++i) {
    float d = Vec3::Distance(Vector3(cells[0].x, 0.0f, cells[0].z), Vector3(cells[i].x, 0.0f, cells[i].z));
    if (d < s) {
      s = d;
      ScaleRatio = d;
      distanceBetweenCube = d;
    }
  }
  return s;
}

// Ten cells give q = 2: fronts 0,1 and 2,3 and 4,5, with 6 to 9 in the last. The second and fourth
// are reversed to 3,2 and 9,8,7,6, so each pair of fronts grows towards each other. With fewer
// than four cells q is 0 and the last front takes them all.
void CanonDiceGame::SplitIntoPopInFronts(const std::vector<Vector3>& cells) {
  const size_t q = static_cast<size_t>(std::floor(static_cast<float>(cells.size()) * 0.25f));
  for (auto& list : generateLists_) list.clear();
  generateLists_[0].assign(cells.begin(), cells.begin() + q);
  generateLists_[1].assign(cells.begin() + q, cells.begin() + 2 * q);
  generateLists_[2].assign(cells.begin() + 2 * q, cells.begin() + 3 * q);
  generateLists_[3].assign(cells.begin() + 3 * q, cells.end());
  std::reverse(generateLists_[1].begin(), generateLists_[1].end());
  std::reverse(generateLists_[3].begin(), generateLists_[3].end());
}

void CanonDiceGame::BuildWalls(const std::vector<Vector3>& cells, float scale) {
  for (const Vector3& w : cells) {
    if (!PoolWall::Instance) break;
    Wall* wall = PoolWall::Instance->GetCubeInPool();
    // A pool without a wall to give ends the loop; walls already placed stay.
    if (!wall) break;
    listWall.push_back(wall);
    if (mapObject) wall->transform()->SetParent(mapObject->transform());
    wall->GenerateWall(w, scale);
  }
}

// Every player gets its place in listPlayer as its ID and the mean of all positions as the point
// to look at. Cannons at x -10 and 10 look towards x 0.
void CanonDiceGame::ActivatePlayersFacingTheMiddle() {
  Vector3 look(0.0f);
  for (Player* p : listPlayer) look += p->transform()->position();
  if (!listPlayer.empty()) look /= static_cast<float>(listPlayer.size());
  for (size_t k = 0; k < listPlayer.size(); ++k) listPlayer[k]->ActivePlayer(static_cast<int>(k), look, this);
}

void CanonDiceGame::TraceBoardBuilt(const CountryBitMap& map, float scale) const {
  // Cubes are owned by player 0..3 or by nobody (-1) when a board is built.
  std::array<int, 4> owners{};
  // Owners are listed only for players on this board, at most four; a cube whose ID belongs to no
  // such player is counted as unowned.
  const size_t players = std::min(listPlayer.size(), owners.size());
  int unowned = 0;
  for (const Cube* c : listCube) {
    // The sign is tested before the cast, as -1 would turn into a huge unsigned number.
    if (c->NumberID >= 0 && static_cast<size_t>(c->NumberID) < players)
      ++owners[static_cast<size_t>(c->NumberID)];
    else
      ++unowned;
  }
  Trace::Event("board_built", {{"map", map.nameCountry},
                               {"cubes", static_cast<int>(listCube.size())},
                               {"walls", static_cast<int>(listWall.size())},
                               {"players", static_cast<int>(listPlayer.size())},
                               {"owners", std::vector<int>(owners.begin(), owners.begin() + players)},
                               {"unowned", unowned},
                               {"scale", scale}});
}

// A nullptr ends the loop of the calling routine, which leaves a smaller board instead of failing.
// The cube is in listCube before it is generated, so Refresh can hide it even if the board start
// is stopped halfway.
Cube* CanonDiceGame::TakeBoardCube() {
  Cube* cube = PoolCube::Instance ? PoolCube::Instance->GetCubeInPool() : nullptr;
  if (!cube) return nullptr;
  cube->battle = this;
  listCube.push_back(cube);
  if (mapObject) cube->transform()->SetParent(mapObject->transform());
  return cube;
}

Routine CanonDiceGame::C_GenerateCube(int _list, float _scale, bool _isAnim) {
  // Refers to a member list that must not be refilled while the front runs; OnRefresh stops the
  // routines before a new board is split.
  const std::vector<Vector3>& cells = generateLists_[_list];
  for (size_t i = 0; i < cells.size(); ++i) {
    Cube* cube = TakeBoardCube();
    if (!cube) co_return;
    cube->GenerateCube(cells[i], _scale, defaultSkinIndex, skinIndex, _isAnim, false, Color::black());
    // A pause follows cells 0, 10, 20 and so on, so a front of 25 cells waits three times. Without
    // animation there is no wait at all.
    if (_isAnim && i % 10 == 0) co_await NextFrame{};
  }
}

Routine CanonDiceGame::C_GeneratePixelCube(float _scale, bool _isAnim) {
  const CountryBitMap* map = bitmap123;
  if (!map) co_return;
  const std::vector<Vector3>& cells = map->listCube;
  for (size_t i = 0; i < cells.size(); ++i) {
    Cube* cube = TakeBoardCube();
    if (!cube) co_return;
    // The flag and colour lists may be shorter than the cell list: a missing flag means the cell
    // is not part of the picture, a missing colour means white.
    const bool picture = i < map->listIsPixelCube.size() && map->listIsPixelCube[i];
    const Color color = i < map->listColor.size() ? map->listColor[i] : Color::white();
    cube->GenerateCube(cells[i], _scale, defaultSkinIndex, skinIndex, _isAnim, picture, color);
    if (picture) listCubeTruePixel.push_back(cube);
    if (_isAnim && i % 10 == 0) co_await NextFrame{};
  }
}

// Puts up to four players on the corners of a rectangle around the camera offset and keeps their
// height. The corner order matches the quarters of an unturned board in Mathf_Skin: 0 at low x and
// z, 1 at low x and high z, 2 at high x and z, 3 at high x and low z.
void CanonDiceGame::AutoSetPosition4Player() {
  if (!offsetCamera) return;
  const Vector3 o = offsetCamera->localPosition();
  static const Vector2 kOffsets[4] = {{-14.0f, -19.0f}, {-14.0f, 9.0f}, {14.0f, 9.0f}, {14.0f, -19.0f}};
  for (size_t k = 0; k < listPlayer.size() && k < 4; ++k) {
    Transform* t = listPlayer[k]->transform();
    t->SetPosition(Vector3(o.x + kOffsets[k].x, t->position().y, o.z + kOffsets[k].y));
  }
}

// "Hightest" is measured along z, not y. The comparison is exact, so _h must be a coordinate the
// cubes were really placed at; otherwise the result is nullptr and Mathf_Skin takes the first
// cube.
Transform* CanonDiceGame::GetCubeHightest(float _h) const {
  for (Cube* c : listCube)
    if (c->transform()->position().z == _h) return c->transform();
  return nullptr;
}

// The counterpart along x, used on a turned board, with the same exact comparison.
Transform* CanonDiceGame::GetCubeWeightest(float _w) const {
  for (Cube* c : listCube)
    if (c->transform()->position().x == _w) return c->transform();
  return nullptr;
}

// Compares squared distances on the floor plane, so no root is needed, and on a tie the earlier
// cell wins. For the point (0, 5, 0) a cell at x 3, z 4 (25) beats one at x 6, z 0 (36), and the
// result is (3, 5, 4).
Vector3 CanonDiceGame::NearestCell(const std::vector<Vector3>& cells, const Vector3& point) {
  Vector3 best = point;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Vector3& c : cells) {
    const float dx = c.x - point.x, dz = c.z - point.z, d = dx * dx + dz * dz;
    if (d < bestDistance) bestDistance = d, best = Vector3(c.x, point.y, c.z);
  }
  return best;
}

// Divides the board among the players by where each cube lies around their mean point, and sets
// the pivots that other code reads. It also finds a cube on the board's edge and the step to its
// neighbour for the skin trigger. Players and cubes must both be in place before the call.
void CanonDiceGame::Mathf_Skin(const std::vector<Vector3>& _posArray, float _scale) {
  if (_posArray.empty() || listCube.empty()) return;
  float minX = _posArray[0].x, maxZ = _posArray[0].z;
  for (const Vector3& p : _posArray) {
    minX = std::min(minX, p.x);
    maxZ = std::max(maxZ, p.z);
  }
  // A turned board exchanges the axes, so its edge is looked for at the least x instead of the
  // greatest z.
  Transform* edge = isMap90 ? GetCubeWeightest(minX) : GetCubeHightest(maxZ);
  if (!edge) edge = listCube[0]->transform();
  const Vector3 E = edge->position();

  Vector3 D(0.0f);
  Transform* holder = CameraHolder(offsetCamera);
  const Vector3 forward = holder ? holder->forward() : Vec3::forward;
  // Looks for a neighbour behind the edge cube first and ahead of it second, within five cube
  // spacings. Both branches subtract so that D runs from the rear cube to the front one; with no
  // hit D stays zero.
  if (auto hit = Physics::Raycast(E, -forward, _scale * 5.0f, layerCube); hit && hit->gameObject) {
    D = E - hit->gameObject->transform()->position();
  } else if (auto ahead = Physics::Raycast(E, forward, _scale * 5.0f, layerCube); ahead && ahead->gameObject) {
    D = ahead->gameObject->transform()->position() - E;
  }

  Vector3 pivot(0.0f);
  for (Player* p : listPlayer) pivot += p->transform()->position();
  if (!listPlayer.empty()) pivot /= static_cast<float>(listPlayer.size());
  pivotNoneFix = pivot;
  boardReturnPoint = NearestCell(_posArray, pivot);
  // On a turned board x and z change places here, and h and v below change in the same way, so the
  // quarter test compares matching axes.
  pivotPosition = isMap90 ? Vector3(pivot.z, 0.0f, pivot.x) : Vector3(pivot.x, 0.0f, pivot.z);
  const float U = pivotPosition.x, Y = pivotPosition.z;

  const int n = static_cast<int>(listPlayer.size());
  for (Cube* cube : listCube) {
    const Vector3 c = cube->transform()->position();
    const float h = isMap90 ? c.z : c.x;
    const float v = isMap90 ? c.x : c.z;
    int id = 0;
    if (n == 2) {
      // Two players share the board in halves. With Y = 0 an unturned cube at z -3 goes to player
      // 0 and one at z 0 to player 1; on a turned board the halves are exchanged.
      id = (isMap90 != (v >= Y)) ? 1 : 0;
    } else if (n >= 3) {
      // With the mean point at 0, an unturned cube at x -3, z 2 has h = -3 and v = 2 and gets 1.
      // On a turned board a cube at x 2, z -3 has the same h and v but gets 0. A cube exactly on a
      // dividing line belongs to the lower side.
      if (!isMap90) id = h <= U ? (v <= Y ? 0 : 1) : (v <= Y ? 3 : 2);
      else id = h <= U ? (v <= Y ? 1 : 0) : (v <= Y ? 2 : 3);
    }
    cube->ChangeColorStart(id, skinIndex);
  }
  if (cubeSkinTrigger) cubeSkinTrigger->Active(_scale, E, D);
}

void CanonDiceGame::ActiveCubeOutline() { StartCoroutine(C_ActiveCubeOutline()); }

// Pauses after cubes 0, 50, 100 and so on, because each outline test walks the whole cell list and
// the work grows with the square of the board's size.
Routine CanonDiceGame::C_ActiveCubeOutline() {
  const size_t n = listCube.size();
  // The board may be cleared while the pass runs; it then stops at the end of the list.
  for (size_t i = 0; i < n && i < listCube.size(); ++i) {
    Cube* cube = listCube[i];
    cube->ActiveOutline(IsActubeCubeOutLine(cube->transform()->position(), distanceBetweenCube));
    if (i % 50 == 0) co_await NextFrame{};
  }
}

// A cell with neighbours on all four sides needs no outline; with three or fewer it lies on an
// edge and gets one. The distances are compared exactly, so cells must sit on an even grid whose
// step is the measured spacing. Height plays no part.
bool CanonDiceGame::IsActubeCubeOutLine(Vector3 posCube, float _distance) const {
  int count = 0;
  for (const Vector3& q : cobePosArray) {
    if (q.x == posCube.x && q.z == posCube.z) continue;
    const float dx = posCube.x - q.x, dz = posCube.z - q.z;
    if ((std::fabs(dx) == _distance && dz == 0.0f) || (dx == 0.0f && std::fabs(dz) == _distance)) ++count;
  }
  return count < 4;
}

// Leaves the level without any map kind. The flags are cleared before the maps are refreshed,
// since what is shown follows from them.
void CanonDiceGame::RefreshAllMapLevel() {
  isBonusLevel = false;
  isPixelHiddenLevel = false;
  isMap90 = false;
  isUSAmap = false;
  isBitmapLevel = false;
  isWorldBitmap = false;
  // A level of no map kind (a challenge) shows neither the country map nor a world map, even
  // when the level before it did.
  ShowMapsOfLevel();
}
