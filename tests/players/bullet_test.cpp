#include <gtest/gtest.h>

#include "board/pool_bullet.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/trail_renderer.hpp"
#include "players/shield.hpp"
#include "players/bullet_fixture.hpp"

namespace {
Collider* ColliderOf(GameObject* go) { return go->GetComponent<Collider>(); }
}  // namespace

TEST_F(ShotTest, AShotDeliversItsStrengthInHitsAndVanishesAtTheLast) {
  struct Case {
    int strength, cubeHealth;
    std::vector<int> ownersAfter;  // owners of the five cubes in the shot's path
    int firstHealthAfter;
  } cases[] = {
      {3, 1, {0, 0, 0, -1, -1}, 1},
      {1, 3, {-1, -1, -1, -1, -1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strength);
    Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
    std::vector<Cube*> row;
    for (int i = 0; i < 5; ++i) row.push_back(MakeCube(0.0f, -4.0f + static_cast<float>(i), -1, c.cubeHealth));
    Bullet* b = Fire(p, c.strength);
    engine.RunFor(1.0f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(row[i]->NumberID, c.ownersAfter[i]) << "cube " << i;
    EXPECT_EQ(row[0]->HealthIndex, c.firstHealthAfter);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->trail->pointCount(), 0);
    // Clear the set-up for the next case.
    for (Cube* cube : row) cube->Hide();
    p->gameObject()->SetActive(false);
    cdg->listPlayer.clear();
    cdg->listCube.clear();
  }
}

TEST_F(ShotTest, AWallBouncesOnceAFrameAndEachBounceTurnsFaster) {
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  GameObject* wall = MakeWall(Vector3(0, 1, -2), Vector3(10, 3, 1));
  Bullet* b = Fire(p, 1);
  b->moveSpeed = 0.0f;
  b->OnTriggerEnter(ColliderOf(wall));
  b->OnTriggerEnter(ColliderOf(wall));
  EXPECT_TRUE(b->isRotateToTarget);
  EXPECT_FLOAT_EQ(b->speedRotate, 0.4f);
  // The reflection sends it back the way it came, give or take the 15 degree scatter.
  EXPECT_LT(b->transform()->forward().z, -0.9f);
  Frames(1);
  b->transform()->SetRotation(Quat::identity);
  b->OnTriggerEnter(ColliderOf(wall));
  EXPECT_FLOAT_EQ(b->speedRotate, 0.8f);
}

TEST_F(ShotTest, AFlyingShotBouncesOffAWallAndHomesOnTheNearestLivingEnemy) {
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  Player* far = MakePlayer(1, Vector3(30, 1, -30), Vec3::back);
  Player* near = MakePlayer(2, Vector3(-20, 1, -20), Vec3::back);
  MakeWall(Vector3(0, 1, 0), Vector3(10, 3, 1));
  Bullet* b = Fire(p, 1);
  engine.RunFor(0.6f);
  EXPECT_FLOAT_EQ(b->speedRotate, 0.4f);
  EXPECT_TRUE(b->isRotateToTarget);
  EXPECT_EQ(b->Target(), near->transform()->position());
  near->isDead = true;
  EXPECT_EQ(b->Target(), far->transform()->position());
  far->isDead = true;
  EXPECT_EQ(b->Target(), Vec3::zero);
}

TEST_F(ShotTest, AShotKillsAnEnemyCannonHandsItsCubesOverAndFliesOn) {
  Player* user = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  Player* blue = MakePlayer(1, Vector3(0, 1, 5), Vec3::back);
  MakePlayer(2, Vector3(40, 1, 40), Vec3::back);
  Cube* a = MakeCube(20, 0, 1, 2);
  Cube* c = MakeCube(21, 0, 1, 1);
  Bullet* b = Fire(user, 1);
  engine.RunFor(1.0f);
  EXPECT_TRUE(blue->isDead);
  EXPECT_FALSE(blue->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(killText->text, "You Kill Blue");
  EXPECT_EQ(a->NumberID, 0);
  EXPECT_EQ(c->NumberID, 0);
  EXPECT_TRUE(blue->listCube.empty());
  EXPECT_EQ(user->listCube.size(), 2u);
  EXPECT_EQ(CountEvents(Trace::TakeCaptured(), "kill"), 1);

  // Its own cannon is no target: the contact does nothing.
  b->OnTriggerEnter(user->transform()->Find("Body")->gameObject()->GetComponent<Collider>());
  EXPECT_FALSE(user->isDead);
}

TEST_F(ShotTest, AHammerStrikesSixTimesAtMostAndItsLastStrikeStillExplodes) {
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  MakeWall(Vector3(0, 1, -3), Vector3(10, 3, 1));
  MakeWall(Vector3(0, 1, -12), Vector3(10, 3, 1));
  Cube* target = MakeCube(30, 30, 1);
  Bullet* b = Fire(p, 1, Bullet::TypeBullet::Hammer);
  b->moveSpeed = 0.0f;
  ASSERT_TRUE(b->hammer->activeSelf());
  for (int strike = 1; strike <= 6; ++strike) {
    SCOPED_TRACE(strike);
    ASSERT_TRUE(b->gameObject()->activeSelf());
    b->OnTriggerEnter(ColliderOf(target->gameObject()));
    // A second cube in the same frame is ignored.
    b->OnTriggerEnter(ColliderOf(target->gameObject()));
    EXPECT_EQ(b->HitHammer, strike);
    EXPECT_EQ(shots.explosionPool->count(), strike);
    Frames(1);
  }
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(ShotTest, AHammerWithNoSurfaceToBounceOnEndsAndOneLivesEightSeconds) {
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  Cube* target = MakeCube(30, 30, 1);
  Bullet* b = Fire(p, 1, Bullet::TypeBullet::Hammer);
  b->moveSpeed = 0.0f;
  b->OnTriggerEnter(ColliderOf(target->gameObject()));
  EXPECT_FALSE(b->gameObject()->activeSelf());

  Bullet* again = Fire(p, 1, Bullet::TypeBullet::Hammer);
  again->moveSpeed = 0.0f;
  engine.RunFor(7.9f);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  engine.RunFor(0.2f);
  EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(ShotTest, AShotBeyondOneHundredUnitsFromItsLaunchIsHiddenThatFrame) {
  struct Case {
    float distanceAfterMove;
    bool shown;
  } cases[] = {{99.9f, true}, {100.01f, false}};
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distanceAfterMove);
    Bullet* b = Fire(p, 1);
    const float step = b->moveSpeed * Engine::kHeadlessFrame;
    b->startPosition = b->transform()->position() + Vec3::forward * (step - c.distanceAfterMove);
    Frames(1);
    EXPECT_EQ(b->gameObject()->activeSelf(), c.shown);
    b->DisableBullet();
  }
}

TEST_F(ShotTest, OnAChallengeLevelShotsStartAtHeightTwoPointSeven) {
  Player* p = MakePlayer(0, Vector3(0, 6, -10), Vec3::forward);
  gm->isChallengeGame = true;
  Bullet* b = Fire(p, 1);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 2.7f);
  EXPECT_FLOAT_EQ(b->startPosition.y, 2.7f);
}

TEST_F(ShotTest, LeavingTheBoardOverAWallTurnsTheShotBackForOneSecond) {
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  GameObject* wall = MakeWall(Vector3(0, 1, 0), Vector3(10, 3, 1));
  MakeCube(5, -7.5f, 1);
  Bullet* b = Fire(p, 1);
  b->moveSpeed = 0.0f;
  b->OnTriggerExit(ColliderOf(wall));  // no cube below the shot
  EXPECT_TRUE(b->isLockRotateToTarget);
  engine.RunFor(0.9f);
  EXPECT_TRUE(b->isLockRotateToTarget);
  engine.RunFor(0.2f);
  EXPECT_FALSE(b->isLockRotateToTarget);
  EXPECT_TRUE(b->isRotateToTarget);

  Bullet* over = Fire(p, 1);
  over->moveSpeed = 0.0f;
  over->transform()->SetPosition(Vector3(5, 1.0f, -7.5f));  // in the cube above its middle
  over->OnTriggerExit(ColliderOf(wall));
  EXPECT_FALSE(over->isLockRotateToTarget);
}

TEST_F(ShotTest, AShieldStopsEveryShotThatEntersIt) {
  Player* user = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  Player* blue = MakePlayer(1, Vector3(0, 1, 10), Vec3::back);
  Shield* s = shots.explosionPool->TakeShield(shots.shieldTemplate);
  ASSERT_NE(s, nullptr);
  s->Active(Vector3(0, 1, 0), 1, blue, 5.0f);
  Bullet* b = Fire(user, 1);
  engine.RunFor(1.0f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FALSE(blue->isDead);
}

TEST_F(ShotTest, ShotPoolsDispatchByKindAndHideAllReachesEntriesMadeByGrowth) {
  Player* shooters[4] = {MakePlayer(0, Vector3(-10, 1, -10), Vec3::forward), MakePlayer(1, Vector3(-10, 1, 10), -Vec3::forward),
                         MakePlayer(2, Vector3(0, 1, -10), Vec3::forward), MakePlayer(3, Vector3(10, 1, 10), -Vec3::forward)};
  Player* red = shooters[2];
  Frames(2);  // the pools' fills
  const size_t made = PoolFor(2)->listObject.size();
  for (int i = 0; i < 9; ++i) cdg->GenerateBullet(2, red, i % 3, Bullet::TypeBullet::Bullet, 1);
  cdg->GenerateBullet(2, red, 0, Bullet::TypeBullet::Rocket, 1);
  for (int id : {0, 1, 3}) cdg->GenerateBullet(id, shooters[id], 0, Bullet::TypeBullet::Bullet, 1);
  EXPECT_EQ(Flying(2), 9);
  for (int id : {0, 1, 3}) EXPECT_EQ(Flying(id), 1) << "colour " << id;
  EXPECT_GT(PoolFor(2)->listObject.size(), made);
  int power = 0;
  for (Bullet* b : shots.poolBulletPower->listObject) power += b->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(power, 1);
  EXPECT_EQ(shots.poolBullet->GetBulletInPool(4), nullptr);

  shots.poolBullet->HideAll();
  shots.poolBulletPower->HideAll();
  for (int id = 0; id < 4; ++id) EXPECT_EQ(Flying(id), 0) << "colour " << id;
  for (Bullet* b : shots.poolBulletPower->listObject) EXPECT_FALSE(b->gameObject()->activeSelf());
}
