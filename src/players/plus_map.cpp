/*
 * Scatters numbers and boosters over the floor for a dice phase, one object every 0.04 seconds.
 * ActiveMap stores the battle and starts a coroutine that takes objects from the pool, sizes them,
 * searches for a free spot and records them in listPlusObject. DisableMap empties that list, so
 * the previous layout has to be taken down before a new one begins. isAciveMap stays false until
 * the layout ends, which is also when the numbers are revealed.
 */
#include "players/plus_map.hpp"

#include "battle/canon_dice_game.hpp"
#include "board/pool_manager.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "meta/stored_keys.hpp"
#include "platform/core/random.hpp"
#include "platform/scene/game_object.hpp"
#include "players/simple_mathf.hpp"

namespace {
int Level() { return GameManager::Instance ? GameManager::Instance->levelGame : 0; }
bool Challenge() { return GameManager::Instance && GameManager::Instance->isChallengeGame; }
// A spot is searched at most this many times before the object is given up.
constexpr int kMaxSpotTries = 199;
}  // namespace

void PlusMap::Awake() { listPlusObject.reserve(8); }

void PlusMap::ActiveMap(CanonDiceGame& _CDG) {
  CDG = &_CDG;
  StartCoroutine(C_ActiveMap());
}

bool PlusMap::BoosterTurn() const { return CDG->phaseBooster == CanonDiceGame::PhaseBooster::Booster; }

int PlusMap::PlayerCount() const {
  return static_cast<int>(CDG->listPlayer.size());
}

void PlusMap::MakeBoostList() {
  auto fill = [this](const std::vector<int>& v) {
    // A list shorter than three is padded with 0, so stale entries of the previous phase cannot
    // survive.
    for (size_t i = 0; i < boostIndexArray.size(); ++i) boostIndexArray[i] = i < v.size() ? v[i] : 0;
  };
  // Levels 3, 4 and 5 first deal one kind three times so the new booster is seen; afterwards the
  // kinds are shuffled.
  auto firstTime = [&](const StoredInt& key, int kinds, int firstKind) {
    if (key.Get() != 0) {
      fill(SimpleMathf::RandomIntArray(3, kinds));
    } else {
      boostIndexArray = {firstKind, firstKind, firstKind};
      key.Set(1);
    }
  };
  switch (Level()) {
    // Both kinds come first, so even a layout of two objects offers each of them; only the third
    // is left to chance.
    case 2: boostIndexArray = {0, 1, Random::RangeInclusive(0, 1)}; break;
    case 3: firstTime(Keys::boost3, 3, 2); break;
    case 4: firstTime(Keys::boost4, 4, 3); break;
    case 5: firstTime(Keys::boost5, 5, 4); break;
    default: fill(SimpleMathf::RandomIntArray(3, 5)); break;
  }
}

void PlusMap::SetMaxNumber() {
  const int level = Level();
  CDG->maxNumber = level <= 4 ? 220.0f : (level <= 9 ? 180.0f : 140.0f);
}

void PlusMap::SetBooster(int _index, PlusObject* plusObject) {
  using B = PlusObject::BoosterType;
  // The layout passes list values 0 to 4 plus one, which reach entries 1 to 5: Shield, Bomb,
  // Rocket, Dice, Lazer. Reordering this table changes what the kinds in MakeBoostList mean.
  static constexpr B kTable[] = {B::Booster_0_Freezing, B::Booster_4_Shield, B::Booster_5_Bomb, B::Booster_2_Rocket,
                                 B::Booster_6_Dice,     B::Booster_1_Lazer,  B::Booster_3_Hammer};
  if (!plusObject) return;
  plusObject->SetBooster(_index >= 0 && _index < 7 ? kTable[_index] : B::Empty);
}

Routine PlusMap::C_ActiveMap() {
  isAciveMap = false;
  const bool booster = BoosterTurn();
  const bool challenge = Challenge();
  const int level = Level();
  int count = Random::RangeInclusive(4, 5);
  float share = Random::Range(0.9f, 1.1f);
  if (booster) count = PlayerCount() <= 3 ? 2 : 3;
  int h = 0;
  MakeBoostList();

  const CanonDiceGame* cdg = CDG;
  const Vector3 pivot = cdg->pivotNoneFix;
  const bool easyBonus = cdg->isBonusLevel && SettingGame::Instance && SettingGame::Instance->isEasyLevelBonus;
  // The board's extent on the floor (x, z), from the cells it was built from.
  const bool hasBoard = !challenge && !cdg->cobePosArray.empty();
  // These are flat vectors: their y holds the world z.
  Vector2 boardMin(0.0f), boardMax(0.0f);
  if (hasBoard) {
    boardMin = boardMax = Vector2(cdg->cobePosArray.front().x, cdg->cobePosArray.front().z);
    for (const Vector3& c : cdg->cobePosArray) {
      boardMin = glm::min(boardMin, Vector2(c.x, c.z));
      boardMax = glm::max(boardMax, Vector2(c.x, c.z));
    }
  }

  for (int i = 0; i < count; ++i) {
    GameObject* go = PoolManager::Instance ? PoolManager::Instance->GetObject(PoolManager::NameObject::PlusObject)
                                           : nullptr;
    PlusObject* o = go ? go->GetComponent<PlusObject>() : nullptr;
    if (!o) break;
    // Must come before the number is computed and before ActivePlusObject, which scales the object
    // by its number relative to maxNumber.
    SetMaxNumber();
    const float maxNumber = cdg->maxNumber;
    int n = static_cast<int>(maxNumber * share);
    if (n <= 9) n = Random::RangeInclusive(11, 41);
    float r = 0.0f;
    // Fills in r, which the spot search below needs, and leaves the object hidden, so the search
    // cannot hit the object being placed.
    o->ActivePlusObject(*cdg, n, r);

    // Look for a spot where no placed plus object lies within twice this one's radius. On a board
    // the spot must also lie over the board's cells: a multiplier on a cannon or out in the
    // empty floor could never be reached by a die.
    float x = 0.0f, z = 0.0f;
    bool placed = false;
    for (int tries = 0; tries < kMaxSpotTries; ++tries) {
      x = Random::Range(pivot.x - 10.0f, pivot.x + 10.0f);
      z = Random::Range(pivot.z - 10.0f, challenge ? 4.0f : pivot.z + 10.0f);
      if (level == 3) z += 4.0f;
      if (hasBoard && (x < boardMin.x || x > boardMax.x || z < boardMin.y || z > boardMax.y)) continue;
      auto hit = Physics::SphereCast(Vector3(x, 1.0f, z) + Vector3(0, 50, 0), 2.0f * r, Vec3::down,
                                     Physics::kInfinity, layerDice);
      if (!hit || !hit->gameObject || !hit->gameObject->CompareTag("PlusObject")) {
        placed = true;
        break;
      }
    }
    // Running out of tries ends the whole layout, not just this object. Those already placed stay,
    // and the map is still reported as ready.
    if (!placed) {
      go->SetActive(false);
      break;
    }

    if (booster && !challenge) {
      SetBooster(boostIndexArray[static_cast<size_t>(h) % boostIndexArray.size()] + 1, o);
      h += 1;
    } else {
      o->SetBooster(PlusObject::BoosterType::Empty);
    }

    // Each number is a fraction of the one before, and the first step is cut twice. With a maximum
    // of 220 and a share of 1, the first is 220, the second 35 to 55 and the third 14 to 27. From
    // level 6 the fall is gentler: 140 is followed by 98 to 112.
    if (level < 6 || easyBonus) {
      share *= Random::Range(0.4f, 0.5f);
      if (i == 0) share *= Random::Range(0.4f, 0.5f);
    } else {
      share *= Random::Range(0.7f, 0.8f);
    }

    listPlusObject.push_back(o);
    o->transform()->SetPosition(Vector3(x, 1.0f, z));
    // Shown before the next round, because its sphere cast has to find this object to keep clear
    // of it.
    go->SetActive(true);
    co_await Seconds(0.04);
  }

  // ActivePlusObject hid the number looks; they appear together here, while boosters were visible
  // as soon as they were placed.
  for (PlusObject* o : listPlusObject)
    if (o->boosterType == PlusObject::BoosterType::Empty && o->main) o->main->SetActive(true);
  isAciveMap = true;
}

void PlusMap::DisableMap() {
  isAciveMap = false;
  for (PlusObject* o : listPlusObject) o->gameObject()->SetActive(false);
  listPlusObject.clear();
}

void PlusMap::DisaleMapp_StopAction() {
  // Stopping comes first: a layout left running would go on placing objects after the list was
  // emptied.
  StopAllCoroutines();
  DisableMap();
}
