/*
 * Runs one challenge from building the picture to the win. GenerateChallengeGame clears the last
 * round, places the player, builds the cubes and starts the dice phase. The steps share
 * listCubeChallenge, which holds the cubes still in the picture: removed cubes report to
 * UpdateList, which counts them and starts the win sequence when the list runs empty.
 * ActivePhysics sets the standing picture falling, once per round until Refresh resets its flag.
 */
#include "modes/challenge/challenge_game.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "battle/canon_dice_game.hpp"
#include "board/pool_bullet.hpp"
#include "board/pool_bullet_power.hpp"
#include "game/game_manager.hpp"
#include "meta/stored_keys.hpp"
#include "modes/challenge/cube_challenge.hpp"
#include "modes/challenge/level_data.hpp"
#include "modes/challenge/pool_cube_challenge.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "players/player.hpp"
#include "players/plus_map.hpp"
#include "services/ad_manager.hpp"

int ChallengeGame::ChallengeLevel() { return Keys::ChallengeLevel.Get(); }
void ChallengeGame::SetChallengeLevel(int value) { Keys::ChallengeLevel.Set(value); }

void ChallengeGame::Awake() {
  Instance = this;
  listCubeChallenge.reserve(2048);
  snapshot_.reserve(2048);
}

void ChallengeGame::Start() {
  // The wiring is scene data: a missing piece is a fault in the scene's composition.
  assert(canonDiceGame && player && picture && cubeChallengePool && yard && cameraMain && camera);
  SetActiveObject(false);
}

void ChallengeGame::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool ChallengeGame::AddPicture(const std::string& name, const std::string& record, std::string& error) {
  // Parsing here only tests the record; the text is kept and parsed again when played. Both lists
  // grow together, so one index serves them both.
  if (!LevelData::Parse(record, error)) return false;
  datas.push_back(record);
  dataNames.push_back(name);
  return true;
}

void ChallengeGame::GenerateChallengeGame() {
  // Must come first: it empties listPlayer and returns the listed cubes, so run later it would
  // undo the player and the new picture.
  Refresh();
  canonDiceGame->listPlayer.push_back(player);
  const Vector3 at = player->transform()->position();
  player->ActivePlayer(0, at + Vec3::forward * 10.0f, canonDiceGame);
  SetActiveObject(true);
  SetCamera();
  GenerateObject();
  canonDiceGame->PHASE_DICE();
}

void ChallengeGame::Refresh() {
  ReturnStandingCubes();
  currentCube = 0;
  maxCube = 0;
  gameObject()->SetActive(true);
  isActivePhysics = false;
  canonDiceGame->listPlayer.clear();
}

void ChallengeGame::Hide() { gameObject()->SetActive(false); }

void ChallengeGame::SetActiveObject(bool _isActive) {
  if (!_isActive) ReturnStandingCubes();
  player->gameObject()->SetActive(_isActive);
  yard->SetActive(_isActive);
  if (bitmalLevel) bitmalLevel->SetActive(!_isActive);
  if (pixelArt) pixelArt->SetActive(!_isActive);
}

void ChallengeGame::SetCamera() {
  cameraMain->SetLocalPosition(camera->localPosition());
  cameraMain->SetLocalRotation(camera->localRotation());
  canonDiceGame->offsetCamera->SetLocalPosition(Vec3::zero);
  canonDiceGame->offsetCamera->SetLocalEulerAngles(Vec3::zero);
}

void ChallengeGame::GenerateObject() {
  // The picture sits at the origin while cubes are placed and parented with their world position
  // kept; the move at the end then carries them all. A cube at (0, 0.25, 0) ends at (0, 2.75, 15).
  picture->transform()->SetPosition(Vec3::zero);
  // A stored index outside the pictures (a picture file removed since, or an edited store) plays
  // the first picture rather than none.
  const int n = static_cast<int>(datas.size());
  const int stored = ChallengeLevel();
  // With 5 pictures a stored 7 gives 0, and winning then stores 1, which is back in range.
  playedIndex_ = stored >= 0 && stored < n ? stored : 0;
  std::string error;
  std::optional<LevelData> data = n > 0 ? LevelData::Parse(datas[static_cast<size_t>(playedIndex_)], error)
                                        : std::nullopt;
  if (!data) {
    Log::Warning("challenge picture could not be built: " + (n > 0 ? dataNames[static_cast<size_t>(playedIndex_)] + ": " + error : std::string("no pictures")));
    return;
  }
  const Vector3 size = Vec3::one * data->scale;
  for (size_t i = 0; i < data->posArray.size(); ++i) {
    CubeChallenge* cube = PoolCubeChallenge::Instance->GetCubeInPool();
    cube->game = this;
    cube->Active(data->posArray[i], size, data->colorArray[i]);
    listCubeChallenge.push_back(cube);
    cube->transform()->SetParent(picture->transform(), true);
  }
  maxCube = static_cast<int>(data->posArray.size());
  picture->transform()->SetPosition(Vector3(0.0f, 2.5f, 15.0f));
}

void ChallengeGame::ActivePhysics() {
  if (isActivePhysics) return;
  isActivePhysics = true;
  OptimizeCube();
  StartCoroutine(C_ActivePhysics());
}

void ChallengeGame::OptimizeCube() {
  // Thins large pictures: 1500 cubes give n = 200, while 1300 or fewer give no pass at all. A pass
  // removes at most one cube, so the list stays above 999 entries and the index stays in range.
  const int n = static_cast<int>(listCubeChallenge.size()) - 1300;
  for (int k = 0; k < n; ++k) {
    const int index = Random::RangeInclusive(0, 999);
    listCubeChallenge[static_cast<size_t>(index)]->HideNoneEffect();
  }
}

Routine ChallengeGame::C_ActivePhysics() {
  // Works from a copy because cubes leave listCubeChallenge while this waits between frames, which
  // would shift the indexes. CubeChallenge::ActivePhysics skips those that are shrinking or
  // hidden.
  snapshot_.assign(listCubeChallenge.begin(), listCubeChallenge.end());
  const int pace = snapshot_.size() > 1000 ? 8 : 10;
  for (size_t i = 0; i < snapshot_.size(); ++i) {
    snapshot_[i]->ActivePhysics();
    // Spreads the cost over frames: 1200 cubes at pace 8 wait 150 times. Index 0 waits too, so the
    // first batch is a single cube.
    if (i % static_cast<size_t>(pace) == 0) co_await NextFrame{};
  }
}

void ChallengeGame::UpdateList(CubeChallenge* _cubeChallenge) {
  auto it = std::find(listCubeChallenge.begin(), listCubeChallenge.end(), _cubeChallenge);
  if (it == listCubeChallenge.end()) return;
  currentCube += 1;
  listCubeChallenge.erase(it);
  if (listCubeChallenge.empty()) {
    WinFunc();
    return;
  }
  if (isActivePhysics) WakeCubesAbove(_cubeChallenge->transform()->position(), _cubeChallenge->transform()->localScale().x);
}

void ChallengeGame::WakeCubesAbove(Vector3 _pos, float _size) {
  // A cube at rest sleeps, and a sleeping cube does not notice the cube under it leaving: it
  // would hang in the air above the shots' reach and the picture could never be finished.
  const float reach = 1.5f * _size;
  for (CubeChallenge* cube : listCubeChallenge) {
    // A kinematic cube has not been released to fall yet, so it has no sleep to be woken from.
    if (cube->rigid->isKinematic()) continue;
    const Vector3 p = cube->transform()->position();
    // For a cube of side 0.5 removed at y = 2, this wakes cubes centred above y = 1.75 and within
    // 0.75 on x and z.
    if (p.y > _pos.y - 0.5f * _size && std::abs(p.x - _pos.x) <= reach && std::abs(p.z - _pos.z) <= reach)
      cube->rigid->WakeUp();
  }
}

void ChallengeGame::WinFunc() { StartCoroutine(C_WinFunc()); }

Routine ChallengeGame::C_WinFunc() {
  // The next picture follows the one just won, from the first again after the last.
  int next = playedIndex_ + 1;
  if (next >= static_cast<int>(datas.size())) next = 0;
  // Stored before the wait, because ReturnStandingCubes stops this coroutine and the progress
  // would otherwise be lost.
  SetChallengeLevel(next);

  GameManager* gm = GameManager::Instance;
  gm->isComplete = true;
  if (AdManager::Instance) AdManager::Instance->StopAd30();
  player->DisablePlayer();
  if (PoolBullet::Instance) PoolBullet::Instance->HideAll();
  if (PoolBulletPower::Instance) PoolBulletPower::Instance->HideAll();
  if (canonDiceGame->plusMap) canonDiceGame->plusMap->DisaleMapp_StopAction();
  co_await Seconds(0.75);
  canonDiceGame->ReportLevelEnd(true, "picture");
  canonDiceGame->Refresh();
  gm->Complete();
}

void ChallengeGame::ReturnStandingCubes() {
  // Puts the cubes away directly, since Hide would count them, erase from this list during the
  // loop and end in a win.
  for (CubeChallenge* cube : listCubeChallenge) {
    cube->rigid->SetVelocity(Vec3::zero);
    cube->rigid->SetAngularVelocity(Vec3::zero);
    cube->rigid->SetIsKinematic(true);
    cube->rigid->SetUseGravity(false);
    cube->transform()->SetParent(cubeChallengePool->transform(), true);
    cube->gameObject()->SetActive(false);
  }
  listCubeChallenge.clear();
  // Stops a release still walking snapshot_, which could otherwise set cubes falling after they
  // are reused for the next picture.
  StopAllCoroutines();
}
