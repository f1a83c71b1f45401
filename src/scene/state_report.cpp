/*
 * Feeds a snapshot of the running game into the state dump as JSON, with one object per manager
 * class. Registration hands StateDump a callback that captures nothing and looks up the managers'
 * static Instance pointers each time it runs, so it can be registered before those managers exist.
 * A manager that is absent at dump time has its key left out, not written as null. The battle and
 * pixel-art sections are reached through GameManager, so they disappear together with it.
 */
#include "scene/state_report.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "modes/challenge/challenge_game.hpp"
#include "modes/pixelart/human.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "modes/pixelart/storage.hpp"
#include "game/setting_game.hpp"
#include "platform/app/state_dump.hpp"
#include "players/player.hpp"
#include "services/ad_manager.hpp"
#include "services/reward_video_ad_manager.hpp"

namespace {
// Turns the enum into a stable string so that the dump does not depend on the enumerators' numeric
// values. The switch has no default, which lets compilers warn when a newly added enumerator has
// no case here.
const char* TimerName(GameManager::TimerType t) {
  switch (t) {
    case GameManager::TimerType::noTimer: return "noTimer";
    case GameManager::TimerType::_60s: return "_60s";
    case GameManager::TimerType::_45s: return "_45s";
    case GameManager::TimerType::_5s: return "_5s";
  }
  // Reached only when the value matches none of the cases above; it is then reported like noTimer.
  return "noTimer";
}
}  // namespace

// Each call adds another provider, so the caller should keep the returned id if the report is to
// be removed later.
int RegisterGameStateReport() {
  return StateDump::AddProvider([](nlohmann::json& out) {
    if (GameManager* gm = GameManager::Instance) {
      // A braced list of pairs that each start with a string becomes a JSON object in
      // nlohmann::json. Assigning it replaces whatever was stored under the key before.
      out["GameManager"] = {{"isVelmoraSDKInit", GameManager::isVelmoraSDKInit},
                            {"timerType", TimerName(gm->timerType)},
                            {"isShopping", gm->isShopping},
                            {"isFirstLoad", gm->isFirstLoad},
                            {"isComplete", gm->isComplete},
                            {"isShowInGameUI", gm->isShowInGameUI},
                            {"isLoadingMap", gm->isLoadingMap},
                            {"isChallengeGame", gm->isChallengeGame},
                            {"levelGame", gm->levelGame}};
    }
    if (SettingGame* sg = SettingGame::Instance) {
      out["SettingGame"] = {{"isChallengeLevel", sg->isChallengeLevel},
                            {"isPixelHiddenLevel", sg->isPixelHiddenLevel},
                            {"isRemove4LevelBasic", sg->isRemove4LevelBasic},
                            {"isEasyLevelBonus", sg->isEasyLevelBonus},
                            {"isRemoveAdsAFk20s", sg->isRemoveAdsAFk20s},
                            {"isTestChallengeLevel", sg->isTestChallengeLevel},
                            {"isCubeHealth", sg->isCubeHealth},
                            {"isDisableBoosterItem", sg->isDisableBoosterItem},
                            {"isNewControl", sg->isNewControl}};
    }
    // Fetched again because the gm declared in the first if went out of scope with that block. The
    // conditional below then yields null both for a missing manager and for a manager without a
    // battle.
    GameManager* gm = GameManager::Instance;
    if (CanonDiceGame* cdg = gm ? gm->canonDiceGame : nullptr) {
      // Starting from array() makes an empty player list appear as [] instead of null.
      nlohmann::json players = nlohmann::json::array();
      // The entries are dereferenced without a check, so listPlayer must hold no null pointers.
      // Cubes are given as a count, which keeps the dump short.
      for (Player* p : cdg->listPlayer)
        players.push_back(
            {{"ID", p->ID}, {"isDead", p->isDead}, {"bulletNumber", p->bulletNumber}, {"cubes", p->listCube.size()}});
      // Both phases are written by a two-way test: a value other than Dice reads "Shoot", and one
      // other than Booster reads "Empty". A new enumerator would need its own branch to be told
      // apart.
      out["CanonDiceGame"] = {{"phaseGame", cdg->phaseGame == CanonDiceGame::PhaseGame::Dice ? "Dice" : "Shoot"},
                              {"phaseBooster", cdg->phaseBooster == CanonDiceGame::PhaseBooster::Booster ? "Booster" : "Empty"},
                              {"BoosterStt", cdg->BoosterStt},
                              {"nameCountry", cdg->nameCountry},
                              {"ScaleRatio", cdg->ScaleRatio},
                              {"isBitmapLevel", cdg->isBitmapLevel},
                              {"isUSAmap", cdg->isUSAmap},
                              {"isWorldBitmap", cdg->isWorldBitmap},
                              {"isBonusLevel", cdg->isBonusLevel},
                              {"isPixelHiddenLevel", cdg->isPixelHiddenLevel},
                              {"isWinfunc", cdg->isWinfunc},
                              {"isTimeOut", cdg->isTimeOut},
                              {"skinIndex", cdg->skinIndex},
                              {"TurretIndex", cdg->TurretIndex},
                              {"defaultSkinIndex", cdg->defaultSkinIndex},
                              {"CurrentBGIndex", cdg->CurrentBGIndex},
                              {"cubes", cdg->listCube.size()},
                              {"walls", cdg->listWall.size()},
                              {"listPlayer", players}};
    }
    // The condition checks the manager and then its battle before reading pixelArt, so a null at
    // either step skips the section.
    if (PixelArt* art = GameManager::Instance && GameManager::Instance->canonDiceGame
                            ? GameManager::Instance->canonDiceGame->pixelArt
                            : nullptr) {
      // The carrier and the two storages may be missing; their counts then read 0, which looks the
      // same as an empty one. The && likewise gives false for isActiveStorageAds when storageAds
      // is null.
      out["PixelArt"] = {{"isComplete", art->isComplete},
                         {"picture", art->pictureIndex()},
                         {"pixels", art->PixelCount()},
                         {"currentPixel", art->currentPixel},
                         {"numberStackStorage", art->numberStackStorage},
                         {"carried", art->human ? art->human->listStack.size() : 0},
                         {"storage", art->storage ? art->storage->Number : 0},
                         {"storageAds", art->storageAds ? art->storageAds->Number : 0},
                         {"isActiveStorageAds", art->storageAds && art->storageAds->isActiveStorageAds},
                         {"pictures", art->pixelArtArray.size()}};
    }
    if (ChallengeGame* challenge = ChallengeGame::Instance) {
      // Here "pictures" holds dataNames itself, while the same key under PixelArt is a count.
      out["ChallengeGame"] = {{"currentCube", challenge->currentCube},
                              {"maxCube", challenge->maxCube},
                              {"isActivePhysics", challenge->isActivePhysics},
                              {"standing", challenge->listCubeChallenge.size()},
                              {"pictures", challenge->dataNames}};
    }
    if (AdManager* ads = AdManager::Instance) {
      out["AdManager"] = {{"currentAdsType", AdManager::AdsTypeName(ads->currentAdsType)},
                          {"timeCooldown", ads->timeCooldown},
                          {"isShowAd", ads->isShowAd},
                          {"timeAd30", ads->timeAd30},
                          {"isRunAd30", ads->isRunAd30},
                          {"timeAdAfk20s", ads->timeAdAfk20s}};
    }
    if (RewardVideoAdManager* rv = RewardVideoAdManager::Instance) {
      // The button is a pointer, so only whether it is set is reported.
      out["RewardVideoAdManager"] = {{"placementNameType", RewardVideoAdManager::PlacementName(rv->placementNameType)},
                                     {"rvButton", rv->rvButton != nullptr}};
    }
  });
}
