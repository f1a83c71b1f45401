// The end of a battle: win, loss, the time-out verdict, the battle messages and the clean-up
// between levels; also the shot dispatch of the turn loop.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "board/cube.hpp"
#include "maps/country.hpp"
#include "board/percent_on_floor.hpp"
#include "board/pool_bullet.hpp"
#include "board/pool_bullet_power.hpp"
#include "board/pool_manager.hpp"
#include "board/wave_object.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "meta/stored_keys.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/app/trace.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/saturating.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/light.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/text.hpp"
#include "players/aim_controller.hpp"
#include "players/player.hpp"
#include "players/plus_map.hpp"
#include "services/ad_manager.hpp"

namespace {
// Ordinary and power shots live in separate pools, so clearing the board of shots means emptying
// both. Either pool may be missing.
void HideAllShots() {
  if (PoolBullet::Instance) PoolBullet::Instance->HideAll();
  if (PoolBulletPower::Instance) PoolBulletPower::Instance->HideAll();
}

void StopAd30() {
  if (AdManager::Instance) AdManager::Instance->StopAd30();
}
}  // namespace

// Any type other than Bullet draws from the power pool, which takes no ID; ordinary shots are
// drawn by _numberID. If the pool is missing or hands back null, no shot is fired and nothing is
// reported.
void CanonDiceGame::GenerateBullet(int _numberID, Player* _player, int _stt, Bullet::TypeBullet _typeBullet,
                                   int _healthIndex) {
  Bullet* bullet = nullptr;
  if (_typeBullet != Bullet::TypeBullet::Bullet)
    bullet = PoolBulletPower::Instance ? PoolBulletPower::Instance->GetBulletInPool() : nullptr;
  else if (PoolBullet::Instance)
    bullet = PoolBullet::Instance->GetBulletInPool(_numberID);
  if (bullet) bullet->ActiveBullet(_numberID, _player, _stt, _typeBullet, _healthIndex);
}

// The first call settles the level's result: levelReported_ goes up before anything else, so a
// later call neither sends a second event nor plays a second sound. CheckWin reads the same flag.
void CanonDiceGame::ReportLevelEnd(bool win, const char* reason) {
  if (levelReported_) return;
  levelReported_ = true;
  lastEndReason_ = reason;
  nlohmann::json counts = nlohmann::json::array();
  // One entry per player slot, in list order; a null slot counts as 0 so the positions still match
  // the players.
  for (Player* p : listPlayer) counts.push_back(p ? static_cast<int>(p->listCube.size()) : 0);
  // The oldest shot's age is rounded to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
  Trace::Event("level_end", {{"result", win ? "win" : "lose"},
                             {"reason", reason},
                             {"counts", counts},
                             {"cubes", static_cast<int>(listCube.size())},
                             {"turns", turnCount},
                             {"peak_shots", shotTally.peakShots},
                             {"oldest_shot", std::round(static_cast<double>(shotTally.oldestShotSeconds) * 10.0) / 10.0}});
  AudioService::Play(win ? SoundEffect::Win : SoundEffect::Lose);
}

// The bitmap flag is tested first, so a level with both flags moves only the bitmap index. The
// saturating add keeps an index at its limit from wrapping round.
void CanonDiceGame::AdvanceMapIndex() {
  if (isBitmapLevel)
    Keys::Bitmap_Basic_Level.Set(AddSaturated(Keys::Bitmap_Basic_Level.Get(), 1));
  else if (isPixelHiddenLevel)
    Keys::Bitmap_PixelHidden_Level.Set(AddSaturated(Keys::Bitmap_PixelHidden_Level.Get(), 1));
}

// C_Win_Func only marks the step as due. The flag is cleared before the index moves, so repeated
// calls after one win advance it once.
void CanonDiceGame::AdvanceMapIndexOfWonLevel() {
  if (!mapIndexOfWonLevelDue_) return;
  mapIndexOfWonLevelDue_ = false;
  AdvanceMapIndex();
}

void CanonDiceGame::CheckWin() {
  // Once a loss is reported it is final: a shot still in flight that takes the last bot does not
  // turn it into a win.
  if (levelReported_) return;
  const int n = static_cast<int>(listPlayer.size());
  // Slot 0 is the user, whom CheckLose tests, so the bots start at 1. One living bot is enough to
  // keep the battle going.
  for (int k = 1; k < n; ++k)
    if (!listPlayer[k]->isDead) return;
  // This drops a loss still waiting in C_Lose_Func. It has to come before Win_Func, or it would
  // also stop the win routine started there.
  StopAllCoroutines();
  endReason_ = "bots_dead";
  Win_Func();
}

void CanonDiceGame::CheckLose() {
  // C_Win_Func empties listPlayer, so the empty test also makes a call after a win harmless.
  if (listPlayer.empty() || !listPlayer[0]->isDead) return;
  StopAllCoroutines();
  endReason_ = "user_dead";
  Lose_Func();
}

void CanonDiceGame::CheckWinLevelBonus() {
  if (!isBonusLevel) return;
  for (Cube* c : listCubeTruePixel)
    if (!c->isPixelCube || !c->isTruePixel) return;
  endReason_ = "picture";
  Win_Func();
}

// Dead bots, a finished picture and the time-out verdict all lead here; isWinfunc lets only the
// first of them start the win routine.
void CanonDiceGame::Win_Func() {
  if (isWinfunc) return;
  isWinfunc = true;
  if (GameManager::Instance) GameManager::Instance->StopTimerGame();
  StartCoroutine(C_Win_Func());
}

void CanonDiceGame::Lose_Func() {
  if (GameManager::Instance) GameManager::Instance->StopTimerGame();
  StartCoroutine(C_Lose_Func());
}

Routine CanonDiceGame::C_Lose_Func() {
  GameManager* gm = GameManager::Instance;
  if (gm) gm->Analytics_FailedEvent();
  StopAd30();
  co_await Seconds(0.2);
  // The loss is final here: a win arriving within the 0.2 s stops this routine first.
  ReportLevelEnd(false, endReason_);
  if (gm) gm->Fail();
}

Routine CanonDiceGame::C_Win_Func() {
  GameManager* gm = GameManager::Instance;
  if (gm) gm->isComplete = true;
  StopAd30();
  // The report reads the cube counts from listPlayer and listCube, so it must run before the
  // players are cleared and the sweep empties the board.
  ReportLevelEnd(true, endReason_);
  mapIndexOfWonLevelDue_ = true;
  earningsDue = giftStepDue = !isBonusLevel;

  for (Player* p : listPlayer) p->DisablePlayer();
  listPlayer.clear();
  HideAllShots();
  if (plusMap) plusMap->DisaleMapp_StopAction();
  HideAim();

  // The count is taken once and used across the frame waits below, so listCube must not shrink
  // until those loops are done.
  const int n = static_cast<int>(listCube.size());
  if (isBonusLevel) {
    if (gm) gm->Analytics_CompletedEvent();
    const bool easy = SettingGame::Instance && SettingGame::Instance->isEasyLevelBonus;
    for (int i = 0; i < n; ++i) {
      if (listCube[i]->isPixelCube && easy) {
        listCube[i]->ChangeColor(0);
        // The pause sits inside the condition, so when the bonus is not an easy one the loop
        // passes over the whole board within a single frame.
        if (i % 20 == 0) co_await NextFrame{};
      }
    }
    co_await Seconds(2.4);
  } else if (isPixelHiddenLevel) {
    for (int i = 0; i < n; ++i) {
      listCube[i]->ChangeColor(0);
      // Yielding at every twentieth index spreads the work over frames: 45 cubes pause after
      // indexes 0, 20 and 40.
      if (i % 20 == 0) co_await NextFrame{};
    }
    co_await Seconds(0.2);
    for (int i = 0; i < n; ++i) {
      listCube[i]->WaveAnimation();
      if (i % 20 == 0) co_await NextFrame{};
    }
    co_await Seconds(0.1);
  }

  if (waveObject) waveObject->Active(pivotMap);
  if (isUSAmap && currentCountry) currentCountry->UpdateDone(true);

  // The sweep is meant to reach every cube within its 5 s growth. A cube it never touched (an
  // oversized board) takes the end effect once the growth is over, and one that is still shown
  // 2 s after that is hidden, so the win always ends.
  float waited = 0.0f;
  bool swept = false;
  while (!listCube.empty()) {
    // Hidden cubes leave the list here, and the loop ends when none are left. Only the pointers
    // are dropped; the cubes themselves are not destroyed.
    listCube.erase(std::remove_if(listCube.begin(), listCube.end(),
                                  [](Cube* c) { return !c->gameObject()->activeInHierarchy(); }),
                   listCube.end());
    if (listCube.empty()) break;
    waited += Time::deltaTime;
    // The end effect is given once, while the hiding below repeats each frame until the list is
    // empty. If one long frame jumps from 4.9 s to 7.5 s, the effect still comes first and the
    // hiding waits for the next frame.
    if (!swept && waited >= 5.0f) {
      swept = true;
      for (Cube* c : listCube) c->End_Effect();
    } else if (waited >= 7.0f) {
      for (Cube* c : listCube) c->Hide();
    }
    co_await NextFrame{};
  }
  co_await Seconds(0.2);

  if (isBonusLevel) {
    if (gm) gm->Complete();
  } else {
    Refresh();
    PixelArt();
  }
}

// Both maps are switched off before the picture screen is shown. Without a pixelArt object the
// level completes directly, so the win still reaches its end.
void CanonDiceGame::PixelArt() {
  if (pixelArt) {
    if (pixelArt->pixelHiddenMap) pixelArt->pixelHiddenMap->SetActive(false);
    if (pixelArt->USAmap) pixelArt->USAmap->SetActive(false);
    pixelArt->Show_PixelUI();
  }
  else if (GameManager::Instance) GameManager::Instance->Complete();
}

void CanonDiceGame::TimeOut_CheckWhoWin() {
  if (isTimeOut) return;
  isTimeOut = true;
  StartCoroutine(C_CheckWhoWin());
}

Routine CanonDiceGame::C_CheckWhoWin() {
  HideAllShots();
  if (plusMap) plusMap->DisaleMapp_StopAction();
  for (Player* p : listPlayer) p->StopAction();
  const int players = static_cast<int>(listPlayer.size());
  // The counts are taken once, after the shots are hidden and the players stopped, so the labels,
  // the crowns and the verdict all use the same numbers. The array holds four players, hence the k
  // < 4 in each loop that uses it.
  int counts[4] = {0, 0, 0, 0};
  int best = 0;
  for (int k = 0; k < players && k < 4; ++k) {
    counts[k] = static_cast<int>(listPlayer[k]->listCube.size());
    best = std::max(best, counts[k]);
  }
  if (finishText) finishText->SetActive(true);
  co_await Seconds(1.2);

  if (finishText) finishText->SetActive(false);
  const int total = static_cast<int>(listCube.size());
  for (int k = 0; k < players && k < 4; ++k) {
    Player* p = listPlayer[k];
    // A player without cubes has its 0 % by its cannon, not at the world's origin, which can lie
    // off the board.
    Vector3 centre = p->transform()->position();
    if (!p->listCube.empty()) {
      centre = Vector3(0.0f);
      for (Cube* c : p->listCube) centre += c->transform()->position();
      // The label's spot is the mean position of the player's cubes; its height is then taken from
      // the player.
      centre /= static_cast<float>(p->listCube.size());
    }
    const Vector3 labelPos(centre.x, p->transform()->position().y, centre.z);
    // An empty board gives every player a share of 0 rather than a division by zero.
    const float share = total > 0 ? static_cast<float>(counts[k]) / static_cast<float>(total) * 100.0f : 0.0f;
    // Every player level with the best count gets a crown, so a tie shows several.
    if (k < static_cast<int>(percentOnFloorArray.size()) && percentOnFloorArray[k])
      StartCoroutine(C_PercentAnimation(percentOnFloorArray[k], labelPos, share, counts[k] == best));
  }
  co_await Seconds(1.5);

  // A tie for the best count goes to the user: 40, 40 and 20 is a win.
  const bool userWins = players > 0 && counts[0] == best;
  if (resultText) {
    if (userWins) {
      resultText->text = "YOU WIN";
    } else {
      // Among tied bots the lowest slot is named: counts of 10, 30 and 30 announce player 1.
      for (int k = 0; k < players && k < 4; ++k)
        if (counts[k] == best) {
          resultText->text = listPlayer[k]->myName + " WIN";
          break;
        }
    }
    if (Animator* a = resultText->gameObject()->GetComponent<Animator>()) a->SetTrigger("Active");
  }
  co_await Seconds(1.0);

  endReason_ = "timeout";
  if (userWins)
    Win_Func();
  else
    Lose_Func();
}

// The number climbs from 0 to _number in about one second, then stays for two. That outlasts the
// 2.5 s C_CheckWhoWin waits after starting it, so the labels are still up when the win or loss
// begins.
Routine CanonDiceGame::C_PercentAnimation(PercentOnFloor* _p, Vector3 _pos, float _number, bool _isCrown) {
  float t = 0.0f;
  while (t < 1.0f) {
    // Time is added before drawing, so the last pass draws with t at 1 or more and the label does
    // not stop short of its final number.
    t += Time::deltaTime;
    _p->SetActive(Mathf::Lerp(0.0f, _number, t), _pos, _isCrown);
    co_await NextFrame{};
  }
  co_await Seconds(2.0);
  _p->Hide();
}

// Only the stored keys change; the isBonusLevel member stays set, so each call during the same
// bonus level moves the index on by one.
void CanonDiceGame::LevelUpLevelBonus() {
  if (!isBonusLevel) return;
  Keys::IsBonusLevel.Set(0);
  Keys::BitmapBonusIndex.Set(AddSaturated(Keys::BitmapBonusIndex.Get(), 1));
}

// The players are disabled before the list is cleared, as the list is how they are reached.
// listCube keeps its entries, unlike after a win.
void CanonDiceGame::HideObject() {
  for (Player* p : listPlayer) p->DisablePlayer();
  listPlayer.clear();
  HideAllShots();
  if (plusMap) plusMap->DisaleMapp_StopAction();
  for (Cube* c : listCube) c->Hide();
}

// The flag set on a win is raised on a failed level too, before the board is cleared.
void CanonDiceGame::ClearLevel_WhenFail() {
  if (GameManager::Instance) GameManager::Instance->isComplete = true;
  HideObject();
  HideAim();
}

void CanonDiceGame::ShowKillText(Player* _player0, Player* _player1) {
  if (killText) killText->text = _player0->myName + " Kill " + _player1->myName;
  if (killAnim) killAnim->SetTrigger("Active");
}

void CanonDiceGame::CubeBreakEffect(Player* _player) {
  GameObject* burst = PoolManager::Instance ? PoolManager::Instance->GetObject(PoolManager::NameObject::CubeBreak) : nullptr;
  if (!burst) return;
  // The burst takes the cannon's material and colour while it is being set up, before
  // C_ActiveObject switches it on.
  if (auto* ps = burst->GetComponentInChildren<ParticleSystem>(true)) {
    if (_player->canonRend) {
      ps->material = _player->canonRend->sharedMaterial;
      ps->startColor = _player->canonRend->drawColor();
    }
  }
  const Vector3 at = _player->transform()->position();
  // Only x and z follow the player; the height is fixed at 3.
  burst->transform()->SetPosition(Vector3(at.x, 3.0f, at.z));
  StartCoroutine(C_ActiveObject(burst, 3.0f));
}

Routine CanonDiceGame::C_ActiveObject(GameObject* _obj, float _time) {
  _obj->SetActive(true);
  co_await Seconds(_time);
  _obj->SetActive(false);
}

void CanonDiceGame::SpotLight(bool _isEnable) { StartCoroutine(C_SpotLight(_isEnable)); }

Routine CanonDiceGame::C_SpotLight(bool _isEnable) {
  if (!spotLight) co_return;
  if (!_isEnable) {
    spotLight->intensity = 0.0f;
    co_return;
  }
  float n = 0.0f;
  while (n < 1.0f) {
    // At 0.2 per second the light takes about five seconds to rise from 0 to 8, while switching it
    // off is immediate.
    n += Time::deltaTime * 0.2f;
    spotLight->intensity = Mathf::Lerp(0.0f, 8.0f, n);
    co_await NextFrame{};
  }
}

void CanonDiceGame::HideAim() {
  if (isAim && AimController::Instance) AimController::Instance->Hide();
}
