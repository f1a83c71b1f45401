/*
 * Checks how a shot flies, strikes, bounces, homes and ends, using cannons, cubes and walls placed
 * by hand. Some tests let the physics carry the shot into its target. Others set moveSpeed to 0
 * and call OnTriggerEnter or OnTriggerExit themselves, which fixes the exact frame and number of
 * contacts. Fire takes a shot from its pool and activates it, so settings the launch reads must be
 * made before Fire, while changes to speed or start position come after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "board/pool_bullet.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/trail_renderer.hpp"
#include "players/shield.hpp"
#include "players/bullet_fixture.hpp"

namespace {
// Looks up the base type, so the same call serves walls and cubes whatever shape of collider they
// carry.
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
  // Strength is spent one hit at a time. Strength 3 against health 1 takes three cubes and leaves
  // the last two unowned; strength 1 against health 3 only lowers the first cube to 2 and changes
  // no owner.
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
    // The shot goes back to a pool, so its trail must be empty or the old points would still be
    // there at its next launch.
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
  // Standing still, the shot cannot reach the wall by itself, so the direct calls are its only
  // contacts.
  b->moveSpeed = 0.0f;
  b->OnTriggerEnter(ColliderOf(wall));
  // A second contact in the same frame must be ignored: if it counted, speedRotate would already
  // be past 0.4.
  b->OnTriggerEnter(ColliderOf(wall));
  EXPECT_TRUE(b->isRotateToTarget);
  EXPECT_FLOAT_EQ(b->speedRotate, 0.4f);
  // The reflection sends it back the way it came, give or take the 15 degree scatter.
  EXPECT_LT(b->transform()->forward().z, -0.9f);
  Frames(1);
  // Faces the wall again, since the shot was turned away by the first bounce and may have steered
  // during the frame.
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
  // Seen from the cannon, near is about 22 units away and far about 36. Setting isDead by hand
  // leaves both in listPlayer, so Target has to skip the dead itself, and it falls back to the
  // origin when no enemy lives.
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
  // These cubes lie far off the line of fire, so the shot cannot take them; they change hands only
  // because their owner dies. The different healths show that a cube passes over whatever health
  // it has left.
  Cube* a = MakeCube(20, 0, 1, 2);
  Cube* c = MakeCube(21, 0, 1, 1);
  Bullet* b = Fire(user, 1);
  engine.RunFor(1.0f);
  EXPECT_TRUE(blue->isDead);
  EXPECT_FALSE(blue->gameObject()->activeSelf());
  // A single cube would have used up strength 1, so a shot still flying here shows that killing a
  // cannon does not end it.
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
  // The two walls stand on either side of the muzzle at z -9.5, with near faces at -3.5 and -11.5,
  // so a hammer turned back by a strike finds a surface both ways. With none, it ends at its first
  // strike, as the next test shows.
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
    // Only the first contact in a frame counts, so a frame must pass before the next strike.
    Frames(1);
  }
  // The sixth strike was counted and had its explosion inside the loop, and only then is the
  // hammer gone.
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(ShotTest, AHammerWithNoSurfaceToBounceOnEndsAndOneLivesEightSeconds) {
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  Cube* target = MakeCube(30, 30, 1);
  Bullet* b = Fire(p, 1, Bullet::TypeBullet::Hammer);
  b->moveSpeed = 0.0f;
  // With no walls in the scene, the first strike is also the last.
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
    // Places the start so that one frame of flight ends exactly at the wanted distance. The shot
    // moves forward by step, and the start lies at step - d from where it is now, so the two end
    // up step - (step - d) = d apart.
    b->startPosition = b->transform()->position() + Vec3::forward * (step - c.distanceAfterMove);
    Frames(1);
    EXPECT_EQ(b->gameObject()->activeSelf(), c.shown);
    b->DisableBullet();
  }
}

TEST_F(ShotTest, AShotThatStrikesNoCubeForFourSecondsEndsAndEveryStrikeRestartsThatClock) {
  // Slow shots, so the range limit stays far off: a shot in empty air ends after its idle time.
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  // Strength 4 is more than the two cubes below can use up, so these shots end by the clock and
  // not by running out of hits.
  Bullet* idle = Fire(p, 4);
  idle->moveSpeed = 5.0f;
  engine.RunFor(Bullet::kIdleSeconds - 0.1f);
  EXPECT_TRUE(idle->gameObject()->activeSelf());
  engine.RunFor(0.2f);
  EXPECT_FALSE(idle->gameObject()->activeSelf());

  // One that meets a cube every 1.6 s lives until its idle time after its last strike.
  Cube* first = MakeCube(0, -10.0f + 8.0f, 1);
  Cube* second = MakeCube(0, -10.0f + 16.0f, 1);
  // The muzzle is at z -9.5 and the cubes' near faces at -2.5 and 5.5, so at 5 units a second the
  // strikes come roughly 1.4 s and 3 s after launch.
  Bullet* busy = Fire(p, 4);
  busy->moveSpeed = 5.0f;
  const double launched = Time::time;
  ASSERT_TRUE(engine.RunUntil([&] { return second->NumberID == 0; }, 60 * 4));
  EXPECT_EQ(first->NumberID, 0);
  const double lastStrike = Time::time;
  // If the clock ran from launch, the shot would be gone at least 1.9 s before the check that
  // still finds it active, so that check proves the restart.
  EXPECT_GT(lastStrike - launched, 2.0);
  engine.RunFor(Bullet::kIdleSeconds - 0.1f);
  EXPECT_TRUE(busy->gameObject()->activeSelf());
  engine.RunFor(0.2f);
  EXPECT_FALSE(busy->gameObject()->activeSelf());
  // The battle's tally saw one shot at a time, the longest-lived one ending with this one.
  EXPECT_EQ(cdg->shotTally.liveShots, 0);
  // The idle shot ended before this one was fired, so the two never overlap.
  EXPECT_EQ(cdg->shotTally.peakShots, 1);
  EXPECT_NEAR(cdg->shotTally.oldestShotSeconds, lastStrike - launched + Bullet::kIdleSeconds, 0.1);
}

TEST_F(ShotTest, ShotsLeavingTheBoardReturnToTheCellNearestThePlayersMiddle) {
  // A ring of cells around the players' middle (a hollow board) and an L off to one side.
  std::vector<Vector3> ring;
  // Keeps the cells whose larger coordinate is 4 or 5 in size, which leaves the middle from -3 to
  // 3 empty.
  for (int x = -5; x <= 5; ++x)
    for (int z = -5; z <= 5; ++z)
      if (std::max(std::abs(x), std::abs(z)) >= 4) ring.emplace_back(static_cast<float>(x), 10.0f, static_cast<float>(z));
  const std::vector<Vector3> lShape = {{10, 10, 0}, {11, 10, 0}, {12, 10, 0}, {12, 10, 1}, {12, 10, 2}};
  struct Case {
    const std::vector<Vector3>* cells;
    Vector3 middle, expected;
  } cases[] = {
      {&ring, {0.4f, 1.0f, 0.0f}, {4.0f, 1.0f, 0.0f}},
      {&ring, {4.0f, 1.0f, 4.0f}, {4.0f, 1.0f, 4.0f}},
      {&lShape, {10.0f, 1.0f, 2.0f}, {10.0f, 1.0f, 0.0f}},
  };
  // From x 0.4, the cell at x 4 is 3.6 away and the one at -4 is 4.4 away. For the L, both (10, 0)
  // and (12, 2) are 2 away from (10, 2), so a tie goes to the cell listed first. The cells lie at
  // height 10 but the result takes the height of the middle.
  for (const Case& c : cases) {
    const Vector3 got = CanonDiceGame::NearestCell(*c.cells, c.middle);
    EXPECT_EQ(got, c.expected) << got.x << ", " << got.z;
  }
  // With no cells, the middle itself comes back unchanged.
  EXPECT_EQ(CanonDiceGame::NearestCell({}, Vector3(3, 1, 3)), Vector3(3, 1, 3));

  // A shot that turns back steers toward that cell, not toward the players' middle.
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  // The two points lie in different directions from the shot, +z and +x, so its final heading
  // tells which one it steered for.
  cdg->pivotNoneFix = Vector3(0, 1, 40);
  cdg->boardReturnPoint = Vector3(40, 1, 0);
  Bullet* b = Fire(p, 1);
  b->transform()->SetPosition(Vector3(0, 1, 0));
  b->LockRotateTotarget();
  engine.RunFor(0.3f);
  EXPECT_GT(b->transform()->forward().x, 0.9f);
}

TEST_F(ShotTest, OnAChallengeLevelShotsStartAtHeightTwoPointSeven) {
  Player* p = MakePlayer(0, Vector3(0, 6, -10), Vec3::forward);
  // Set before Fire, because the height is chosen at launch. startPosition must get the same 2.7
  // as the shot, since the range limit is measured from it.
  gm->isChallengeGame = true;
  Bullet* b = Fire(p, 1);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 2.7f);
  EXPECT_FLOAT_EQ(b->startPosition.y, 2.7f);
}

TEST_F(ShotTest, LeavingTheBoardOverAWallTurnsTheShotBackForOneSecond) {
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  GameObject* wall = MakeWall(Vector3(0, 1, 0), Vector3(10, 3, 1));
  // Well to the side of the first shot, which therefore has nothing under it, and directly at the
  // place where the second one is put.
  MakeCube(5, -7.5f, 1);
  Bullet* b = Fire(p, 1);
  b->moveSpeed = 0.0f;
  b->OnTriggerExit(ColliderOf(wall));  // no cube below the shot
  EXPECT_TRUE(b->isLockRotateToTarget);
  engine.RunFor(0.9f);
  EXPECT_TRUE(b->isLockRotateToTarget);
  engine.RunFor(0.2f);
  // The lock is gone between 0.9 s and 1.1 s after the exit, and the shot goes on homing on its
  // target.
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
  // The shield stands halfway between the two cannons. Killing a cannon would leave the shot
  // flying, so an inactive shot together with a living blue means that the shield stopped it.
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
  // The fills must be over before the size is noted, or their entries would be mistaken for
  // growth.
  Frames(2);  // the pools' fills
  const size_t made = PoolFor(2)->listObject.size();
  for (int i = 0; i < 9; ++i) cdg->GenerateBullet(2, red, i % 3, Bullet::TypeBullet::Bullet, 1);
  // A rocket comes from the power pool even though red fires it, so red's own pool must still show
  // 9 flying shots and not 10.
  cdg->GenerateBullet(2, red, 0, Bullet::TypeBullet::Rocket, 1);
  for (int id : {0, 1, 3}) cdg->GenerateBullet(id, shooters[id], 0, Bullet::TypeBullet::Bullet, 1);
  // No frame runs between the launches and these counts, so no shot has had time to hit something
  // and disappear.
  EXPECT_EQ(Flying(2), 9);
  for (int id : {0, 1, 3}) EXPECT_EQ(Flying(id), 1) << "colour " << id;
  EXPECT_GT(PoolFor(2)->listObject.size(), made);
  int power = 0;
  for (Bullet* b : shots.poolBulletPower->listObject) power += b->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(power, 1);
  // Colours run from 0 to 3; an id beyond them gets null instead of some other colour's shot.
  EXPECT_EQ(shots.poolBullet->GetBulletInPool(4), nullptr);

  // Some red shots were added after the fill, so hiding has to walk the whole current list and not
  // just the entries first made.
  shots.poolBullet->HideAll();
  shots.poolBulletPower->HideAll();
  for (int id = 0; id < 4; ++id) EXPECT_EQ(Flying(id), 0) << "colour " << id;
  for (Bullet* b : shots.poolBulletPower->listObject) EXPECT_FALSE(b->gameObject()->activeSelf());
}
