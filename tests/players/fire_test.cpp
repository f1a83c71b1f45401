#include <gtest/gtest.h>

#include <cmath>

#include "board/battle_layers.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "players/bullet_fixture.hpp"

namespace {
Transform* Barrel(Player* p, int i) { return p->anim[static_cast<size_t>(i)]->transform()->GetChild(1); }
}  // namespace

class FireTest : public ShotTest {
 protected:
  /// A user's cannon firing into the empty field, with a living enemy far away (a fire with
  /// nobody left to fight ends after its volley).
  Player* Cannon() {
    Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
    MakePlayer(3, Vector3(80, 1, 80), Vec3::back);
    return p;
  }
  int FlyingStrength(int id, int strength) {
    int n = 0;
    for (Bullet* b : PoolFor(id)->listObject)
      n += b->gameObject()->activeInHierarchy() && b->healthIndex == strength ? 1 : 0;
    return n;
  }
};

TEST_F(FireTest, EachVolleyTakesItsStrengthAndSizeFromTheCounterAndWaitsByTheRate) {
  struct Case {
    int before, strength, bullets, after;
    int framesToNextVolley;  // the wait after the volley, rounded up to whole frames
  } cases[] = {
      {1, 1, 1, 0, 0},     {2, 1, 2, 0, 0},       {20, 1, 2, 18, 3},     {21, 2, 2, 17, 3},
      {100, 2, 3, 94, 3},  {206, 2, 3, 200, 3},   {400, 2, 3, 394, 2},   {401, 3, 3, 392, 2},
      {801, 4, 3, 789, 1}, {5000, 4, 3, 4988, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    shots.poolBullet->HideAll();
    Player* p = Cannon();
    p->bulletNumber = c.before;
    p->UpdateAutoShoot();
    EXPECT_EQ(p->bulletNumber, c.after);
    EXPECT_EQ(FlyingStrength(0, c.strength), c.bullets);
    EXPECT_EQ(Flying(0), c.bullets);
    EXPECT_TRUE(p->isShootTest);
    if (c.after > 0) {
      int frames = 0;
      while (p->bulletNumber == c.after && frames < 10) {
        Frames(1);
        ++frames;
      }
      EXPECT_EQ(frames, c.framesToNextVolley);
    }
    p->gameObject()->SetActive(false);
    cdg->listPlayer.clear();
  }
}

TEST_F(FireTest, ABoosterOrTheTimeOutHoldsTheFireUntilTheFrameAfterItClears) {
  struct Case {
    bool booster, timeout;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.booster ? "booster" : "time-out");
    shots.poolBullet->HideAll();
    Player* p = Cannon();
    p->bulletNumber = 50;
    p->isBooster = c.booster;
    cdg->isTimeOut = c.timeout;
    p->UpdateAutoShoot();
    Frames(30);
    EXPECT_EQ(p->bulletNumber, 50);
    EXPECT_EQ(Flying(0), 0);
    p->isBooster = false;
    cdg->isTimeOut = false;
    Frames(1);
    EXPECT_EQ(p->bulletNumber, 46);
    p->gameObject()->SetActive(false);
    cdg->listPlayer.clear();
  }
}

TEST_F(FireTest, TheFireEndsOnceOneCannonIsLeftExceptOnAChallengeLevel) {
  for (bool challenge : {false, true}) {
    SCOPED_TRACE(challenge);
    gm->isChallengeGame = challenge;
    Player* p = MakePlayer(0, Vector3(0, 1, -10), Vec3::forward);
    Player* other = MakePlayer(1, Vector3(50, 1, 50), Vec3::back);
    other->isDead = true;
    p->bulletNumber = 10;
    p->UpdateAutoShoot();
    EXPECT_EQ(p->bulletNumber, 8);
    engine.RunFor(1.0f);
    EXPECT_EQ(p->bulletNumber, challenge ? 0 : 8);
    p->gameObject()->SetActive(false);
    other->gameObject()->SetActive(false);
    cdg->listPlayer.clear();
  }
}

TEST_F(FireTest, WithoutAFingerTheUserBarrelSweepsBetweenItsLimitsAndTheOthersFollow) {
  Player* p = Cannon();
  p->SetAnimCanon("map4p");
  float lo = 1.0f, hi = -1.0f;
  for (int i = 0; i < 60 * 8; ++i) {
    Frames(1);
    const float y = Barrel(p, 0)->localRotation().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
    // The written component is bounded; normalising the quaternion trims it a little.
    ASSERT_LE(std::fabs(y), 0.45f + 1e-4f);
  }
  EXPECT_GT(hi, 0.40f);
  EXPECT_LT(lo, -0.40f);
  EXPECT_FALSE(p->anim[0]->enabled());
  EXPECT_FALSE(p->anim[1]->enabled());
  // The second barrel trails the first one.
  EXPECT_LT(Quat::Angle(Barrel(p, 1)->localRotation(), Barrel(p, 0)->localRotation()), 10.0f);
  EXPECT_GT(std::fabs(Barrel(p, 2)->localRotation().y), 0.01f);
}

TEST_F(FireTest, AFingerHeldStillInTheShootPhaseMakesTheBarrelWobbleAroundItsPlace) {
  Player* p = Cannon();
  p->SetAnimCanon("map4p");
  engine.RunFor(0.7f);
  Input::PointerDown(Vector2(500, 900));
  Frames(1);
  Input::EndFrame();
  const float place = Barrel(p, 0)->localRotation().y;
  EXPECT_TRUE(p->isTouch);
  float lo = 1.0f, hi = -1.0f;
  for (int i = 0; i < 60 * 4; ++i) {
    Frames(1);
    const float y = Barrel(p, 0)->localRotation().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_GT(lo, place - 0.12f);
  EXPECT_LT(hi, place + 0.12f);
  EXPECT_GT(hi - lo, 0.1f);
  Input::PointerUp(Vector2(500, 900));
}

TEST_F(FireTest, ABotTurnsItsBarrelTowardAnIntruderOnlyInTheShootPhase) {
  Player* bot = MakePlayer(1, Vector3(0, 1, 0), Vec3::forward);
  bot->layerCube = BattleLayers::kCubes;  // the mask may hold its own cubes
  MakeCube(0.0f, 6.0f, 1);            // its own cube, nearer: never an intruder
  Cube* intruder = MakeCube(8.0f, 8.0f, 0);
  MakeCube(30.0f, 30.0f, 2);           // beyond 14 units
  EXPECT_EQ(bot->Bot_IsProtect(), intruder->transform());
  Cube* nearer = MakeCube(-5.0f, 5.0f, 3);
  EXPECT_EQ(bot->Bot_IsProtect(), nearer->transform());
  nearer->Hide();

  // In the dice phase the barrel keeps its free sweep across the whole range.
  cdg->phaseGame = CanonDiceGame::PhaseGame::Dice;
  bot->SetAnimCanon("map4p");
  float lo = 1.0f, hi = -1.0f;
  for (int i = 0; i < 60 * 7; ++i) {
    Frames(1);
    lo = std::min(lo, Barrel(bot, 0)->localRotation().y);
    hi = std::max(hi, Barrel(bot, 0)->localRotation().y);
  }
  EXPECT_GT(hi, 0.40f);
  EXPECT_LT(lo, -0.40f);
  // In the shoot phase it turns to the intruder and stays on it.
  cdg->phaseGame = CanonDiceGame::PhaseGame::Shoot;
  const Vector3 toIntruder = Vec3::Normalized(Vector3(8, 0, 8) - Barrel(bot, 0)->position());
  engine.RunFor(1.5f);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    Vector3 f = Barrel(bot, 0)->forward();
    f.y = 0.0f;
    // Locked within about 11 degrees, it wobbles about 12 degrees either way from there.
    ASSERT_GT(glm::dot(Vec3::Normalized(f), toIntruder), 0.9f) << "frame " << i;
  }
}
