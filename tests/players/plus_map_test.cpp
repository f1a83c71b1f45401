#include <gtest/gtest.h>

#include "platform/physics/box_collider.hpp"

#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/text_mesh.hpp"
#include "player_fixture.hpp"
#include "players/plus_object.hpp"

class PlusMapTest : public PlayerBattleTest {
 protected:
  // Returns a copy of the list, so a test can still look at the objects after DisableMap. The wait
  // uses EXPECT because a fatal gtest assertion cannot be used in a function that returns a value;
  // after a timeout the caller still gets whatever the list holds.
  std::vector<PlusObject*> Layout() {
    cdg->plusMap->ActiveMap(*cdg);
    EXPECT_TRUE(engine.RunUntil([&] { return cdg->plusMap->isAciveMap; }, 120));
    return cdg->plusMap->listPlusObject;
  }
};

TEST_F(PlusMapTest, OrdinaryLayoutFallsFromTheLevelsMaximumAndNeverOverlaps) {
  struct Case {
    int level;
    // The shrink bounds are squared for levels 1 to 5, where the factor is applied twice: 0.4 to
    // 0.5 becomes 0.16 to 0.25.
    float maxNumber, minShrink, maxShrink;
  } cases[] = {{1, 220, 0.4f * 0.4f, 0.5f * 0.5f}, {4, 220, 0.4f * 0.4f, 0.5f * 0.5f}, {5, 180, 0.4f * 0.4f, 0.5f * 0.5f},
               {7, 180, 0.7f, 0.8f},  {9, 180, 0.7f, 0.8f},  {10, 140, 0.7f, 0.8f}, {12, 140, 0.7f, 0.8f}};
  for (const Case& c : cases) {
    // The numbers are only known as ranges, so each level is laid out several times to give a
    // stray value more chances to show.
    for (int run = 0; run < 5; ++run) {
      Build(c.level);
      Activate(4);
      auto list = Layout();
      ASSERT_GE(list.size(), 4u);
      ASSERT_LE(list.size(), 5u);
      EXPECT_EQ(cdg->maxNumber, c.maxNumber);
      // Ten percent either way around the maximum, with one more below for truncation: 220 allows
      // 197 to 242.
      EXPECT_GE(list[0]->Number, static_cast<int>(c.maxNumber * 0.9f) - 1);
      EXPECT_LE(list[0]->Number, static_cast<int>(c.maxNumber * 1.1f));
      // The second is the first shrunk (twice on early levels), while no number falls to 9 or less.
      if (list[1]->Number > 41) {
        // On level 7 a first number of 180 allows 113 (180 * 0.7 * 0.9, cut to a whole number) up
        // to 159 (180 * 0.8 * 1.1, cut to 158, plus one).
        EXPECT_GE(list[1]->Number, static_cast<int>(list[0]->Number * c.minShrink * 0.9f));
        EXPECT_LE(list[1]->Number, static_cast<int>(list[0]->Number * c.maxShrink * 1.1f) + 1);
      }
      for (size_t i = 0; i < list.size(); ++i) {
        PlusObject* o = list[i];
        EXPECT_GT(o->Number, 9);
        EXPECT_EQ(o->boosterType, PlusObject::BoosterType::Empty);
        EXPECT_TRUE(o->main->activeSelf());
        EXPECT_EQ(o->numberText->text, "x" + std::to_string(o->Number));
        // Comparing only with earlier entries visits each pair once.
        for (size_t j = 0; j < i; ++j) {
          // The collider radius is in local units, so the scale turns it into a world radius. Two
          // discs of this size just touch at 2r, and the small allowance absorbs rounding.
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

TEST_F(PlusMapTest, ObjectsLieOnlyOverTheBoardsCellsNeverOverAHoleInIt) {
  // A square ring of cells around the players' centre: its hole and the corners of the spot
  // range are inside the board's bounding box but hold no cell.
  auto isCell = [](int x, int z) {
    // The larger of the two distances gives square rings: (4, 0) and (4, 4) are both on ring 4 and
    // hold a cell, while (3, 3) is on ring 3, in the hole.
    const int ring = std::max(std::abs(x), std::abs(z));
    return ring >= 4 && ring <= 8;
  };
  for (int run = 0; run < 6; ++run) {
    Build(7);
    Activate(4);
    // The board's own cells are replaced after Activate and before Layout, so the layout works
    // from the ring alone.
    cdg->cobePosArray.clear();
    for (int x = -8; x <= 8; ++x)
      for (int z = -8; z <= 8; ++z)
        if (isCell(x, z)) cdg->cobePosArray.emplace_back(static_cast<float>(x), 10.0f, static_cast<float>(z));
    // Has to match the whole-number spacing of the cells added above.
    cdg->distanceBetweenCube = 1.0f;
    for (PlusObject* o : Layout()) {
      const Vector3 p = o->transform()->position();
      // Rounding finds the nearest cell: a centre at x 3.6, z 0 belongs to cell 4 and passes, one
      // at x 3.4 falls to 3 and fails. Only the centre is tested, not the edge of the disc.
      EXPECT_TRUE(isCell(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))))
          << "an object at (" << p.x << ", " << p.z << ") lies over no cell";
    }
    engine.UnloadScene();
  }
}

TEST_F(PlusMapTest, TheDrawnDiscCoversTheVolumeThatCreditsADieOnTheFloorOrOnAWallAndClearsTheCubes) {
  Build(7);
  Activate(2);
  const Vector3 spots[] = {{0, 1, 0}, {9, 1, 7}, {-10, 1, -6}};
  for (const Vector3& spot : spots) {
    SCOPED_TRACE(spot.x);
    PlusObject* o = pools->GetObject(PoolManager::NameObject::PlusObject)->GetComponent<PlusObject>();
    float r = 0.0f;
    o->ActivePlusObject(*cdg, 150, r);
    o->transform()->SetPosition(spot);
    o->gameObject()->SetActive(true);
    // The volume that credits a die stands over the spot at the cube tops, where dice on the
    // floor among the cubes and dice on the border walls alike reach it.
    const Vector3 volume = o->sphereCollider->worldGeometry().center;
    EXPECT_NEAR(volume.y, PlusObject::kCubeTop, 1e-4f);
    EXPECT_NEAR(volume.x, spot.x, 1e-4f);
    EXPECT_NEAR(volume.z, spot.z, 1e-4f);
    const Vector3 a = Camera::main->WorldToScreenPoint(volume);
    const Vector3 b = Camera::main->WorldToScreenPoint(o->looksRoot->position());
    EXPECT_LT(Vec3::Distance(Vector3(a.x, a.y, 0), Vector3(b.x, b.y, 0)), 0.01f * Screen::height);
    // The tilted disc's lowest point lies above the cube tops.
    const Vector3 lowest = o->looksRoot->position() - o->transform()->up() * r;
    EXPECT_GT(lowest.y, PlusObject::kCubeTop);
    o->gameObject()->SetActive(false);
  }

  // A die that comes to rest on the rim counts, on the floor or up on a wall; one resting a little
  // beside it does not.
  PlusObject* o = pools->GetObject(PoolManager::NameObject::PlusObject)->GetComponent<PlusObject>();
  float r = 0.0f;
  o->ActivePlusObject(*cdg, 150, r);
  o->transform()->SetPosition(Vector3(0, 1, 0));
  o->gameObject()->SetActive(true);
  struct Case {
    float x;
    bool counts;
    bool onAWall = false;  // comes to rest on a block as tall as the border walls
  } cases[] = {{0.0f, true}, {r, true}, {r + 3.2f, false}, {r + 0.5f, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    GameObject* wall = nullptr;
    if (c.onAWall) {
      wall = scene().CreateGameObject("Wall");
      wall->transform()->SetPosition(Vector3(c.x, 0.5f * PlusObject::kCubeTop, 0.0f));
      wall->AddComponent<BoxCollider>()->SetSize(Vector3(2.5f, PlusObject::kCubeTop, 2.5f));
      engine.Step();
    }
    Dice* d = pools->GetObject(PoolManager::NameObject::Dice)->GetComponent<Dice>();
    d->ActiveDice(1, Vector3(c.x, 5.0f, 0.0f), Vec3::down, cdg->listPlayer[1], false, Vec3::zero);
    ASSERT_TRUE(engine.RunUntil([&] { return d->isDone; }, 60 * 10));
    EXPECT_EQ(d->plusObject == o, c.counts) << "die at rest at x " << d->transform()->position().x;
    if (c.onAWall) {
      EXPECT_GT(d->transform()->position().y, PlusObject::kCubeTop) << "the die lies on the wall";
    }
    d->gameObject()->SetActive(false);
    if (wall) wall->SetActive(false);
  }
}

TEST_F(PlusMapTest, TheDiscKeepsCoveringItsSpotWhileTheCameraGlidesToItsPose) {
  // The first layout of a level is made while the camera still moves to its play pose; a disc
  // placed for the camera's old place would float away from the spot that credits the die.
  Build(7);
  Activate(2);
  Transform* camera = Camera::main->transform();
  camera->SetLocalPosition(Vector3(0, 14, -10));
  PlusObject* o = pools->GetObject(PoolManager::NameObject::PlusObject)->GetComponent<PlusObject>();
  float r = 0.0f;
  o->ActivePlusObject(*cdg, 150, r);
  o->transform()->SetPosition(Vector3(8, 1, 6));
  o->gameObject()->SetActive(true);
  // Projects both points anew on each call, so the result follows the camera. It is a fraction of
  // the screen height, which keeps the limit independent of resolution.
  auto offScreen = [&] {
    const Vector3 a = Camera::main->WorldToScreenPoint(o->sphereCollider->worldGeometry().center);
    const Vector3 b = Camera::main->WorldToScreenPoint(o->looksRoot->position());
    return Vec3::Distance(Vector3(a.x, a.y, 0), Vector3(b.x, b.y, 0)) / static_cast<float>(Screen::height);
  };
  // Halfway from the starting offset (0, 14, -10), then no offset at all.
  const Vector3 poses[] = {{0, 7, -5}, {0, 0, 0}};
  for (const Vector3& pose : poses) {
    camera->SetLocalPosition(pose);
    // A single step must be enough for the disc to catch up; a slower correction would show as
    // drift while the camera moves.
    engine.Step();
    EXPECT_LT(offScreen(), 0.01f) << "camera at z " << pose.z;
    EXPECT_GT((o->looksRoot->position() - o->transform()->up() * r).y, PlusObject::kCubeTop);
  }
}

TEST_F(PlusMapTest, BoosterTurnsDealBoostersByLevelAndPlayerCount) {
  struct Case {
    int level, players;
    // One object fewer than there are players in each of these cases.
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
      // The booster kind doubles as the index into boosterObject, so the enum order and that array
      // must stay in step.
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
  // Set together with the booster phase below, to show that the challenge flag wins over it.
  gm->isChallengeGame = true;
  cdg->phaseBooster = CanonDiceGame::PhaseBooster::Booster;
  for (int run = 0; run < 4; ++run) {
    auto list = Layout();
    ASSERT_FALSE(list.empty());
    for (PlusObject* o : list) {
      EXPECT_EQ(o->boosterType, PlusObject::BoosterType::Empty);
      EXPECT_LE(o->transform()->position().z, 4.0f);
    }
    // These runs share one scene. Were the map left active, the wait in Layout could end at once
    // on the old flag.
    cdg->plusMap->DisableMap();
  }
}
