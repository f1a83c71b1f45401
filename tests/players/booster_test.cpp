/*
 * Plays boosters through a cannon's shoot turn and checks what they launch, strike and leave
 * behind. A test sets currentBoosterType and then calls SetTypePlayer(AutoRotateShoot), which
 * starts the turn; the order matters because the turn acts on the booster already chosen. Rockets
 * and bombs are observed through the power pool, the laser through the end point of its line, and
 * shields and blasts through the explosion pool. Time moves only when a test runs frames, so a
 * check straight after SetTypePlayer sees what the call itself did.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/time.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "players/bullet_fixture.hpp"
#include "players/shield.hpp"

class BoosterTest : public ShotTest {
 protected:
  /// Plays the booster as the shoot turn does and records the time of every power shot launched.
  std::vector<double> PlayAndRecordLaunches(Player* p, PlusObject::BoosterType booster, float seconds) {
    // Holds the shots seen active at the last sample. A launch is a shot that is active now but
    // was not then, so a pooled shot that was hidden and fired again counts as a new launch.
    std::set<Bullet*> flying;
    std::vector<double> launches;
    p->currentBoosterType = booster;
    p->SetTypePlayer(Player::TypePlayer::AutoRotateShoot);
    const int frames = static_cast<int>(seconds * 60.0f);
    // Each pass samples before it steps: the first catches a shot launched by SetTypePlayer
    // itself, and one launched in the final frame is not recorded.
    for (int i = 0; i <= frames; ++i) {
      for (Bullet* b : shots.poolBulletPower->listObject) {
        const bool shown = b->gameObject()->activeSelf();
        if (shown && !flying.count(b)) launches.push_back(Time::time);
        if (shown) flying.insert(b); else flying.erase(b);
      }
      Frames(1);
    }
    return launches;
  }
};

TEST_F(BoosterTest, RocketsAndBombsFireTheirCountAtTheirPace) {
  struct Case {
    PlusObject::BoosterType booster;
    size_t shots;
    double firstToLast;
  } cases[] = {
      {PlusObject::BoosterType::Booster_2_Rocket, 19, 3.6},
      {PlusObject::BoosterType::Booster_5_Bomb, 4, 3.0},
  };
  // Launches are one fewer in gaps than in number: 19 rockets over 3.6 s average 0.2 s apart, 4
  // bombs over 3.0 s average 1 s. The tolerance of 0.02 s is little more than one frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.booster));
    // The recorder starts with an empty set, so a shot still flying from the case before would be
    // counted as a launch.
    shots.poolBulletPower->HideAll();
    Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
    auto launches = PlayAndRecordLaunches(p, c.booster, 5.0f);
    ASSERT_EQ(launches.size(), c.shots);
    EXPECT_NEAR(launches.back() - launches.front(), c.firstToLast, 0.02);
    EXPECT_TRUE(p->IsDoneShoot);
    EXPECT_FALSE(p->isBooster);
    p->gameObject()->SetActive(false);
    cdg->listPlayer.clear();
  }
}

TEST_F(BoosterTest, TheFreezingBoosterEndsTheShootTurnAtOnceWithNoEffect) {
  Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  p->bulletNumber = 0;
  auto launches = PlayAndRecordLaunches(p, PlusObject::BoosterType::Booster_0_Freezing, 2.0f / 60.0f);
  EXPECT_TRUE(launches.empty());
  EXPECT_TRUE(p->IsDoneShoot);
}

TEST_F(BoosterTest, TheLaserKillsACannonAtOnceAndTakesAThreeHitCubeInTheThirdFrame) {
  Player* user = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  Player* blue = MakePlayer(1, Vector3(0, 1, 10), Vec3::back);
  // Stands far from the beam, so one enemy is still alive after blue falls.
  MakePlayer(2, Vector3(40, 1, 40), Vec3::back);
  user->currentBoosterType = PlusObject::BoosterType::Booster_1_Lazer;
  user->SetTypePlayer(Player::TypePlayer::AutoRotateShoot);
  // No frame has run yet: the first ray is cast inside SetTypePlayer. Blue's body is a box of size
  // 2 around z 10, so its near face, where the beam must end, is at z 9.
  EXPECT_TRUE(blue->isDead);
  EXPECT_EQ(killText->text, "You Kill Blue");
  // The beam ends at the cannon it struck.
  EXPECT_NEAR(user->lazerRenderer->GetPosition(1).z, 9.0f, 0.01f);
  engine.RunFor(8.2f);
  EXPECT_TRUE(user->IsDoneShoot);
  EXPECT_EQ(user->lazerRenderer->GetPosition(1), Vec3::zero);

  // The call that starts the turn already lands the first hit, taking health from 3 to 2. That
  // makes it the first of the three frames, and only two more are stepped.
  Cube* tough = MakeCube(0.0f, 0.0f, 2, 3);
  Cube* behind = MakeCube(0.0f, 1.0f, 2, 1);
  user->SetTypePlayer(Player::TypePlayer::AutoRotateShoot);
  EXPECT_EQ(tough->HealthIndex, 2);
  Frames(1);
  EXPECT_EQ(tough->NumberID, 2);
  Frames(1);
  EXPECT_EQ(tough->NumberID, 0);
  // The third frame's second ray reaches past the cube just taken.
  EXPECT_EQ(behind->NumberID, 0);
}

TEST_F(BoosterTest, TheLaserPassesEnemyShotsAndBlastsAndStopsOnlyAtACubeOrACannon) {
  Player* user = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
  Player* blue = MakePlayer(1, Vector3(30, 1, 30), Vec3::back);
  MakePlayer(2, Vector3(40, 1, 40), Vec3::back);
  Frames(1);  // the power pool's fill
  // A blue shot hanging in the beam, a blue blast beside it and, behind both, a red cube.
  Bullet* shot = Fire(blue, 2);
  shot->transform()->SetPosition(Vector3(0.0f, 2.0f, -4.0f));
  // At speed 0 the shot stays in the beam's path instead of flying out of it before the ray is
  // cast.
  shot->moveSpeed = 0.0f;
  Explosion* blast = shots.explosionPool->TakeExplosion(Explosion::Kind::Bomb,
                                                        shots.poolBulletPower->listObject.front()->bombExplosion);
  ASSERT_NE(blast, nullptr);
  blast->Active(Vector3(0.0f, 1.0f, 0.0f), 1, 10, blue);
  Cube* cube = MakeCube(0.0f, 6.0f, 2, 1);
  user->currentBoosterType = PlusObject::BoosterType::Booster_1_Lazer;
  user->SetTypePlayer(Player::TypePlayer::AutoRotateShoot);
  EXPECT_EQ(cube->NumberID, 0);
  // The cube is 1 wide around z 6, so its near face is at 5.5. An end point nearer than that would
  // mean the shot or the blast had stopped the beam.
  EXPECT_NEAR(user->lazerRenderer->GetPosition(1).z, 5.5f, 0.05f);
  EXPECT_TRUE(shot->gameObject()->activeSelf());

  // With nothing but shots in its way the beam runs its full length.
  cube->gameObject()->SetActive(false);
  Frames(1);
  // The length is measured from the muzzle: with the muzzle at its initial z of -9.5, the beam
  // ends at 92.5.
  EXPECT_NEAR(user->lazerRenderer->GetPosition(1).z, user->canon[0]->position().z + 102.0f, 0.05f);
}

TEST_F(BoosterTest, AShieldsClockRunsOnlyInShootPhasesThenItStandsAsLongAgain) {
  Player* blue = MakePlayer(1, Vector3(0, 1, 10), Vec3::back);
  blue->currentBoosterType = PlusObject::BoosterType::Booster_4_Shield;
  blue->SetTypePlayer(Player::TypePlayer::AutoRotateShoot);
  Shield* s = nullptr;
  // The booster returns no pointer, so the shield is looked up among the active children of the
  // explosion pool. The last active child decides the result.
  for (Transform* t : shots.explosionPool->transform()->children())
    if (t->gameObject()->activeSelf()) s = t->gameObject()->GetComponent<Shield>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->layer(), 10);
  EXPECT_FLOAT_EQ(s->transform()->position().y, 2.0f);
  engine.RunFor(2.0f);  // 2 s of shoot phase
  cdg->phaseGame = CanonDiceGame::PhaseGame::Dice;
  engine.RunFor(20.0f);  // a long dice phase does not count
  EXPECT_TRUE(s->gameObject()->activeSelf());
  cdg->phaseGame = CanonDiceGame::PhaseGame::Shoot;
  // The clock stands at 2 + 2.9 = 4.9 s, as the 20 s of dice are left out. The next 5 s bring the
  // shoot time to 9.9 s, and the last 0.3 s pass the 10 s at which the shield goes.
  engine.RunFor(2.9f);   // 4.9 s of shoot phase
  EXPECT_TRUE(s->gameObject()->activeSelf());
  engine.RunFor(5.0f);   // 5 s of clock and nearly 5 s more
  EXPECT_TRUE(s->gameObject()->activeSelf());
  engine.RunFor(0.3f);
  EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(BoosterTest, ABlastHitsEveryCubeInsideItOnceKillsAnEnemyThereAndReturnsToItsPool) {
  Player* user = MakePlayer(0, Vector3(0, 1, -20), Vec3::forward);
  Player* blue = MakePlayer(1, Vector3(1, 1, 1), Vec3::back);
  MakePlayer(2, Vector3(40, 1, 40), Vec3::back);
  std::vector<Cube*> inside = {MakeCube(0, 0, 2, 2), MakeCube(1, 0, 2, 2), MakeCube(0, 1, -1, 2)};
  Cube* outside = MakeCube(8, 8, 2, 2);
  Frames(1);  // the power pool's fill
  // front() needs a filled list, which is why a frame runs first.
  Explosion* e = shots.explosionPool->TakeExplosion(Explosion::Kind::Bomb, shots.poolBulletPower->listObject.front()->bombExplosion);
  ASSERT_NE(e, nullptr);
  e->Active(Vector3(0, 1, 0), 0, 9, user);
  engine.RunFor(0.5f);
  // The blast stays for many frames, yet health goes from 2 to 1 and no lower, so a cube is hit
  // once and not once per frame.
  for (Cube* c : inside) EXPECT_EQ(c->HealthIndex, 1);
  EXPECT_EQ(outside->HealthIndex, 2);
  EXPECT_TRUE(blue->isDead);
  // The collider goes off well before the object does, so the blast can still be showing when it
  // no longer strikes anything.
  EXPECT_FALSE(e->col->enabled());
  EXPECT_TRUE(e->gameObject()->activeSelf());
  engine.RunFor(1.0f);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  // An empty prefab gives the pool nothing to build from, so getting e back shows that the
  // finished blast is reused.
  EXPECT_EQ(shots.explosionPool->TakeExplosion(Explosion::Kind::Bomb, Prefab{}), e);
}
