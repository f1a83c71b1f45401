/*
 * Drives a battle's turns as two coroutines that start each other. C_PHASE_DICE readies the
 * players, waits until all have thrown and starts the shoot phase; C_PHASE_SHOOT waits for the
 * shots, chooses the kind of the next turn and starts the dice phase again. phaseGame guards the
 * hand-over, since each routine leaves at once unless the other phase came before it, and a
 * completed game stops the chain at the next start. OnRefresh prepares a level by stopping these
 * routines, clearing the shared lists and choosing the map.
 */
#include "battle/canon_dice_game.hpp"

#include "board/cube.hpp"
#include "board/pool_manager.hpp"
#include "board/wall.hpp"
#include "board/wave_object.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "game/setting_game.hpp"
#include "meta/data_manager.hpp"
#include "platform/app/engine.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/ui/text.hpp"
#include "players/player.hpp"
#include "players/plus_map.hpp"
#include "players/simple_mathf.hpp"

namespace {
const char* PhaseName(CanonDiceGame::PhaseGame p) { return p == CanonDiceGame::PhaseGame::Dice ? "dice" : "shoot"; }
}  // namespace

void CanonDiceGame::Awake() {
  listCube.reserve(4096);
  listCubeTruePixel.reserve(4096);
  listWall.reserve(1024);
  listPlayer.reserve(4);
  BitMapVuongIndex = 3;
}

void CanonDiceGame::Start() {
  for (size_t i = 0; i < planeArray.size() && i < 2; ++i)
    if (planeArray[i]) planeArray[i]->SetActive(true);
}

void CanonDiceGame::OnDestroy() {}

void CanonDiceGame::Update() {
  // W A S D walk the pixel-art carrier: steering with D must not erase the store.
  if (DeveloperKeys::enabled && !(pixelArt && pixelArt->isPlaying())) PollDeveloperKeys();
}

void CanonDiceGame::PollDeveloperKeys() {
  GameManager* gm = GameManager::Instance;
  // Win and lose decide a battle still being played; a decided level's guards are cleared when
  // the bonus takes over, so a second W ended it again.
  const bool decided = gm && gm->isComplete;
  if (Input::GetKeyDown(KeyCode::W)) {
    if (!decided) Win_Func();
  } else if (Input::GetKeyDown(KeyCode::L)) {
    if (!decided) Lose_Func();
  } else if (Input::GetKeyDown(KeyCode::D)) {
    Delete();
  } else if (Input::GetKeyDown(KeyCode::C)) {
    if (gm) gm->Complete();
    if (Engine::Instance) Engine::Instance->ReloadScene();
  } else if (Input::GetKeyDown(KeyCode::I)) {
    DataManager::AddCoin(88888, "developer");
  } else if (Input::GetKeyDown(KeyCode::K)) {
    if (gm) gm->SkipLevel();
  }
}

void CanonDiceGame::Delete() {
  PlayerPrefs::DeleteAll();
  if (Engine::Instance) Engine::Instance->ReloadScene();
}

void CanonDiceGame::PHASE_DICE() {
  if (GameManager::Instance && GameManager::Instance->isComplete) return;
  StartCoroutine(C_PHASE_DICE());
}

void CanonDiceGame::PHASE_SHOOT() {
  if (GameManager::Instance && GameManager::Instance->isComplete) return;
  StartCoroutine(C_PHASE_SHOOT());
}

Routine CanonDiceGame::C_PHASE_DICE() {
  // A second start during a dice phase ends here, so two turn chains cannot run side by side.
  // Refresh leaves the phase at Shoot, which lets the first turn of a level through.
  if (phaseGame != PhaseGame::Shoot) co_return;
  phaseGame = PhaseGame::Dice;
  ++turnCount;
  Trace::Event("phase", {{"phase", PhaseName(phaseGame)},
                         {"booster", phaseBooster == PhaseBooster::Booster},
                         {"turn", turnCount}});
  if (plusMap) {
    plusMap->ActiveMap(*this);
    while (!plusMap->isAciveMap) co_await NextFrame{};
  }

  pivotMap = Vector3(0.0f);
  const int n = static_cast<int>(listPlayer.size());
  std::vector<int> order = SimpleMathf::RandomIntArray(n, n);
  for (int k = 0; k < n; ++k) listPlayer[k]->shootIndex = order[k];
  for (Player* p : listPlayer) {
    pivotMap += p->transform()->position();
    p->SetTypePlayer(Player::TypePlayer::Dice);
  }
  // The sum becomes the players' mean position; without players it stays at zero.
  if (n > 0) pivotMap /= static_cast<float>(n);

  for (;;) {
    int done = 0;
    // Dead players count as done, otherwise the phase would wait forever for a throw that does not
    // come.
    for (Player* p : listPlayer) done += (p->IsDoneDice || p->isDead) ? 1 : 0;
    if (done == n) break;
    co_await NextFrame{};
  }
  co_await NextFrame{};

  if (phaseBooster == PhaseBooster::Empty)
    for (Player* p : listPlayer) p->UpdateDiceNumber();
  // The shoot phase runs as its own coroutine, so the pause and the hiding of the plus map below
  // go on alongside it.
  PHASE_SHOOT();
  co_await Seconds(1.5);
  if (plusMap) plusMap->DisableMap();
}

Routine CanonDiceGame::C_PHASE_SHOOT() {
  if (phaseGame != PhaseGame::Dice) co_return;
  phaseGame = PhaseGame::Shoot;
  Trace::Event("phase", {{"phase", PhaseName(phaseGame)},
                         {"booster", phaseBooster == PhaseBooster::Booster},
                         {"turn", turnCount}});
  for (Player* p : listPlayer) p->SetTypePlayer(Player::TypePlayer::AutoRotateShoot);
  co_await C_WaitFor5s();
  // The booster choice comes before the next dice phase because that routine reads phaseBooster
  // for its trace and its dice numbers.
  AutoSetPhaseBooster();
  PHASE_DICE();
}

Routine CanonDiceGame::C_WaitFor5s() {
  float t = 0.0f;
  const int n = static_cast<int>(listPlayer.size());
  for (;;) {
    t += Time::deltaTime;
    int done = 0;
    for (Player* p : listPlayer) done += (p->IsDoneShoot || p->isDead) ? 1 : 0;
    // Even when everyone is done at once the phase lasts at least 1.6 s.
    if (done == n && t >= 1.6f) break;
    if (t >= 5.0f) {
      co_await Seconds(2.0);  // the cap: whoever is still firing gets two more seconds
      break;
    }
    co_await NextFrame{};
  }
  co_await NextFrame{};
}

// Chooses the kind of the next turn. From Refresh (counter 3, Empty) turn 1 is ordinary; the call
// after it gives a booster turn and leaves the counter at 1. The next two calls give ordinary
// turns and raise it to 2 and 3, so boosters fall on turns 2, 5, 8 and so on. Where boosters are
// off, in a challenge or below level 2, the counter does not move.
void CanonDiceGame::AutoSetPhaseBooster() {
  GameManager* gm = GameManager::Instance;
  bool disabled = SettingGame::Instance && SettingGame::Instance->isDisableBoosterItem;
  if (disabled || (gm && gm->isChallengeGame) || (gm && gm->levelGame < 2)) {
    phaseBooster = PhaseBooster::Empty;
    return;
  }
  if (phaseBooster == PhaseBooster::Empty && BoosterStt == 3) {
    BoosterStt = 0;
    phaseBooster = PhaseBooster::Booster;
    for (Player* p : listPlayer) p->ActiveNumberText(false);
  } else {
    phaseBooster = PhaseBooster::Empty;
    for (Player* p : listPlayer) p->ActiveNumberText(true);
  }
  BoosterStt += 1;
}

void CanonDiceGame::Refresh() {
  BoosterStt = 3;
  phaseGame = PhaseGame::Shoot;
  phaseBooster = PhaseBooster::Empty;
  turnCount = 0;
  if (PoolManager::Instance) PoolManager::Instance->RefreshAll();
  shotTally.Reset();
  // Cubes and walls are hidden through the lists, so this must come before the lists are emptied.
  for (Cube* c : listCube) c->Hide();
  for (Wall* w : listWall) w->Hide();
  listCube.clear();
  listPlayer.clear();
  listWall.clear();
  listCubeTruePixel.clear();
  isBooster = true;
  isWinfunc = false;
  isTimeOut = false;
  levelReported_ = false;
  endReason_ = "developer";
  if (resultText) resultText->text.clear();
  if (killText) killText->text.clear();
  nameCountry = "";
}

void CanonDiceGame::OnRefresh() {
  // Routines of the old battle must stop first, or they would go on working with lists that
  // Refresh empties. The map is chosen last, because Refresh clears nameCountry and SetUpMap may
  // set it.
  StopAllCoroutines();
  if (waveObject) waveObject->Hide();
  Refresh();
  UpdateCountry();
  SetUpMap();
}

