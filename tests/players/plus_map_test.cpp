#include <gtest/gtest.h>

#include <set>

#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/text_mesh.hpp"
#include "player_fixture.hpp"
#include "players/plus_object.hpp"

class PlusMapTest : public PlayerBattleTest {
 protected:
  std::vector<PlusObject*> Layout() {
    cdg->plusMap->ActiveMap(*cdg);
    EXPECT_TRUE(engine.RunUntil([&] { return cdg->plusMap->isAciveMap; }, 120));
    return cdg->plusMap->listPlusObject;
  }
};

TEST_F(PlusMapTest, OrdinaryLayoutFallsFromTheLevelsMaximumAndNeverOverlaps) {
  struct Case {
    int level;
    float maxNumber, minShrink, maxShrink;
  } cases[] = {{1, 220, 0.4f * 0.4f, 0.5f * 0.5f}, {4, 220, 0.4f * 0.4f, 0.5f * 0.5f}, {5, 180, 0.4f * 0.4f, 0.5f * 0.5f},
               {7, 180, 0.7f, 0.8f},  {9, 180, 0.7f, 0.8f},  {10, 140, 0.7f, 0.8f}, {12, 140, 0.7f, 0.8f}};
  for (const Case& c : cases) {
    for (int run = 0; run < 5; ++run) {
      Build(c.level);
      Activate(4);
      auto list = Layout();
      ASSERT_GE(list.size(), 4u);
      ASSERT_LE(list.size(), 5u);
      EXPECT_EQ(cdg->maxNumber, c.maxNumber);
      EXPECT_GE(list[0]->Number, static_cast<int>(c.maxNumber * 0.9f) - 1);
      EXPECT_LE(list[0]->Number, static_cast<int>(c.maxNumber * 1.1f));
      // The second is the first shrunk (twice on early levels), while no number falls to 9 or less.
      if (list[1]->Number > 41) {
        EXPECT_GE(list[1]->Number, static_cast<int>(list[0]->Number * c.minShrink * 0.9f));
        EXPECT_LE(list[1]->Number, static_cast<int>(list[0]->Number * c.maxShrink * 1.1f) + 1);
      }
      for (size_t i = 0; i < list.size(); ++i) {
        PlusObject* o = list[i];
        EXPECT_GT(o->Number, 9);
        EXPECT_EQ(o->boosterType, PlusObject::BoosterType::Empty);
        EXPECT_TRUE(o->main->activeSelf());
        EXPECT_EQ(o->numberText->text, "x" + std::to_string(o->Number));
        for (size_t j = 0; j < i; ++j) {
          const float r = o->transform()->localScale().x * o->sphereCollider->radius();
          EXPECT_GE(Vec3::Distance(o->transform()->position(), list[j]->transform()->position()), 2.0f * r - 1e-3f);
        }
      }
      cdg->plusMap->DisableMap();
      EXPECT_FALSE(cdg->plusMap->isAciveMap);
      EXPECT_FALSE(list[0]->gameObject()->activeSelf());
      engine.UnloadScene();
    }
  }
}

TEST_F(PlusMapTest, BoosterTurnsDealBoostersByLevelAndPlayerCount) {
  struct Case {
    int level, players;
    size_t count;
    std::set<PlusObject::BoosterType> allowed;
  } cases[] = {
      {2, 4, 3, {PlusObject::BoosterType::Booster_4_Shield, PlusObject::BoosterType::Booster_5_Bomb}},
      {3, 3, 2, {PlusObject::BoosterType::Booster_2_Rocket}},  // first time on level 3: all rockets
      {8, 4, 3,
       {PlusObject::BoosterType::Booster_4_Shield, PlusObject::BoosterType::Booster_5_Bomb,
        PlusObject::BoosterType::Booster_2_Rocket, PlusObject::BoosterType::Booster_6_Dice,
        PlusObject::BoosterType::Booster_1_Lazer}},
  };
  for (const Case& c : cases) {
    Build(c.level);
    Activate(c.players);
    cdg->phaseBooster = CanonDiceGame::PhaseBooster::Booster;
    auto list = Layout();
    EXPECT_EQ(list.size(), c.count) << "level " << c.level;
    std::set<PlusObject::BoosterType> dealt;
    for (PlusObject* o : list) {
      EXPECT_TRUE(c.allowed.count(o->boosterType)) << "level " << c.level;
      EXPECT_FALSE(o->main->activeSelf());
      EXPECT_TRUE(o->boosterObject[static_cast<size_t>(o->boosterType)]->activeSelf());
      dealt.insert(o->boosterType);
    }
    if (c.level == 8) {
      EXPECT_EQ(dealt.size(), list.size());  // distinct kinds
    }
    cdg->plusMap->DisableMap();
    engine.UnloadScene();
  }
  // Level 3 a second time: the key is set and the kinds are shuffled among the first three.
  EXPECT_EQ(PlayerPrefs::GetInt("boost3"), 1);
}

TEST_F(PlusMapTest, ChallengeLevelsDealNoBoostersAndStayBelowZFour) {
  Build(5);
  Activate(2);
  gm->isChallengeGame = true;
  cdg->phaseBooster = CanonDiceGame::PhaseBooster::Booster;
  for (int run = 0; run < 4; ++run) {
    auto list = Layout();
    ASSERT_FALSE(list.empty());
    for (PlusObject* o : list) {
      EXPECT_EQ(o->boosterType, PlusObject::BoosterType::Empty);
      EXPECT_LE(o->transform()->position().z, 4.0f);
    }
    cdg->plusMap->DisableMap();
  }
}
