/*
 * Covers how a throw is aimed and shown: the arc with its landing marker, the 3D tube that can
 * stand in for the user's line, the aimed triple throw, the two-tap AimController, and the
 * SimpleMathf helpers. The battle tests work on the Trajectory of the listed players, with player
 * 0 as the user and player 1 as a bot. cdg->isAim and settings->isTrajectory3D are shared switches
 * that decide what RenderTrajectory draws, so they are set before it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/input/input.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "players/aim_controller.hpp"
#include "players/simple_mathf.hpp"
#include "players/trajectory_3d.hpp"
#include "player_fixture.hpp"

class TrajectoryTest : public PlayerBattleTest {};

TEST_F(TrajectoryTest, ArcSpeedsAndLandingMarkerFollowTheParameter) {
  Build();
  Activate(2);
  Frames(90);  // the cannon's pop-in is over
  // The flight time worked out below holds only for this gravity, so it is set here.
  systems.physics().SetGravity(Vector3(0, -9.81f, 0));
  Trajectory* arc = cdg->listPlayer[0]->trajectory;
  // With no rotation the launch velocity can be compared directly in world axes.
  arc->transform()->SetRotation(Quat::identity);
  const Vector3 p = arc->transform()->position();
  struct Case {
    float t;
    // The speed runs in a straight line from (0, 10, 0) to (0, 30, 25): t = 0.5 gives 10 + 0.5 *
    // 20 = 20 up and 12.5 forward. Beyond 1 it is held, so 3 gives the same as 1.
    Vector3 velocity;
  } cases[] = {{0.0f, {0, 10, 0}}, {0.5f, {0, 20, 12.5f}}, {1.0f, {0, 30, 25}}, {3.0f, {0, 30, 25}}};
  for (const Case& c : cases) {
    arc->RenderTrajectory(c.t);
    EXPECT_NEAR(Vec3::Distance(arc->initalVelocity, c.velocity), 0.0f, 1e-4f) << c.t;
  }
  // t = 1 under 9.81: the flight back to launch height lasts 6.1 s; the marker sits 39/40 along it.
  const float flight = 2.0f * 30.0f / 9.81f;
  EXPECT_NEAR(flight, 6.1f, 0.05f);
  const float t39 = flight * 39.0f / 40.0f;
  // The last case above left the arc at full strength. At 5.96 s it is about 149 forward and still
  // some 4.5 above launch height, since the final fortieth of the flight is not drawn.
  const Vector3 expected = p + Vector3(0, 30, 25) * t39 + 0.5f * Vector3(0, -9.81f, 0) * t39 * t39;
  EXPECT_LT(Vec3::Distance(arc->target->position(), expected), 1e-2f);
  EXPECT_LT(Vec3::Distance(arc->lineRendererArray->GetPosition(39), expected), 1e-2f);
  EXPECT_EQ(arc->lineRendererArray->positionCount(), Trajectory::kPointCount);
  EXPECT_LT(Vec3::Distance(cdg->Hand->position(), expected), 1e-2f);
}

TEST_F(TrajectoryTest, AimModeDrawsNoArcAndTheTubeReplacesOnlyTheUsersLine) {
  Build();
  Activate(2);
  Trajectory* user = cdg->listPlayer[0]->trajectory;
  Trajectory* bot = cdg->listPlayer[1]->trajectory;
  cdg->isAim = true;
  for (Trajectory* t : {user, bot}) {
    t->RenderTrajectory(0.5f);
    EXPECT_FALSE(t->lineRendererArray->enabled);
    EXPECT_FALSE(t->target->gameObject()->activeSelf());
  }
  cdg->isAim = false;
  settings->isTrajectory3D = true;
  user->RenderTrajectory(0.5f);
  // Both arcs are drawn with the tube switched on, so a change that hid the bot's line as well
  // would show here.
  bot->RenderTrajectory(0.5f);
  EXPECT_FALSE(user->lineRendererArray->enabled);
  EXPECT_TRUE(pieces.trajectory3D->pmg->enabled);
  EXPECT_GT(pieces.trajectory3D->pmg->mesh()->vertices.size(), 0u);
  EXPECT_TRUE(user->ringObject->activeSelf());
  EXPECT_TRUE(bot->lineRendererArray->enabled);
  // Hiding the user's arc must take the tube with it, although the tube belongs to another object.
  user->ActiveRenderer(false);
  EXPECT_FALSE(pieces.trajectory3D->pmg->enabled);
}

TEST_F(TrajectoryTest, TripleThrowLaunchesThreeDiceOntoTheAimedPoint) {
  Build();
  Activate(2);
  Player* user = cdg->listPlayer[0];
  const Vector3 point(4, 1.4f, 2);
  user->trajectory->AimShoot(true, point);
  EXPECT_EQ(user->trajectory->currentListDice.size(), 1u);
  // The first die leaves at once; the other two follow within these frames.
  Frames(30);
  ASSERT_EQ(user->trajectory->currentListDice.size(), 3u);
  EXPECT_FALSE(user->IsShootDice);  // an aimed throw does not set it
  // The first die to stop does not end the turn; the last does.
  ASSERT_TRUE(engine.RunUntil([&] { return user->trajectory->currentListDice[0]->isDone; }, 60 * 13));
  // Several dice may stop in the same step, so the flag is compared with their real state instead
  // of with false.
  const bool allDone = std::all_of(user->trajectory->currentListDice.begin(), user->trajectory->currentListDice.end(),
                                   [](Dice* d) { return d->isDone; });
  EXPECT_EQ(user->IsDoneDice, allDone);
  ASSERT_TRUE(engine.RunUntil([&] { return user->IsDoneDice; }, 60 * 13));
  for (Dice* d : user->trajectory->currentListDice) {
    const Vector3 at = d->transform()->position();
    EXPECT_LT(Vec3::Distance(Vector3(at.x, 0, at.z), Vector3(point.x, 0, point.z)), 9.0f);  // landed, then rolled and knocked
  }
}

TEST_F(TrajectoryTest, AimControllerTwoTapsAndARetryWhenTheCrossingMissesTheFloor) {
  Build();
  Activate(2);
  AimController* aim = pieces.aimController;
  aim->ActiveAim();
  Frames(20);
  // Starts away from zero, so the check after the first tap proves that NextStep wrote to it.
  Vector3 point(1.0f);
  aim->NextStep(point);
  EXPECT_EQ(point, Vec3::zero);
  const float frozenY = aim->horizontal->localPosition().y;
  Frames(20);
  // Compared exactly: after the first tap the horizontal line must not move at all.
  EXPECT_EQ(aim->horizontal->localPosition().y, frozenY);
  aim->NextStep(point);
  // The crossing of the two lines, on the floor under it.
  const Vector3 crossing = aim->pointTransform->position();
  EXPECT_NEAR(point.y, 0.0f, 1e-3f);
  EXPECT_GT(Vec3::Magnitude(point), 0.0f);
  // Camera, crossing and floor point should lie on one line of sight, so the two directions from
  // the camera's position may differ only slightly.
  const Vector3 toCamera = Vec3::Normalized(Camera::main->transform()->position() - point);
  EXPECT_LT(Vec3::Angle(toCamera, Camera::main->transform()->position() - crossing), 1.0f);
  EXPECT_FALSE(aim->gameObject()->activeSelf());

  // The user's turn in aim mode: a crossing over no floor starts the aim again.
  cdg->isAim = true;
  cdg->phaseGame = CanonDiceGame::PhaseGame::Dice;
  Player* user = cdg->listPlayer[0];
  user->isFirstTap = true;
  // Without a floor the line of sight meets nothing to land on, so the second tap has no valid
  // point.
  pieces.floor->SetActive(false);
  user->SetTypePlayer(Player::TypePlayer::Dice);
  for (int tap = 0; tap < 2; ++tap) {
    Frames(10);
    Input::PointerDown(Vector2(540, 600));
    // Press and release get a step each, so the game sees them in separate frames.
    engine.Step();
    Input::PointerUp(Vector2(540, 600));
    engine.Step();
  }
  EXPECT_TRUE(aim->gameObject()->activeSelf());
  EXPECT_EQ(aim->currentStep, 0);
  // No die may leave on a failed aim; the same two taps throw one once the floor is back.
  EXPECT_TRUE(user->trajectory->currentListDice.empty());
  pieces.floor->SetActive(true);
  for (int tap = 0; tap < 2; ++tap) {
    Frames(10);
    Input::PointerDown(Vector2(540, 600));
    engine.Step();
    Input::PointerUp(Vector2(540, 600));
    engine.Step();
  }
  EXPECT_EQ(user->trajectory->currentListDice.size(), 1u);
}

TEST(SimpleMathfTest, PermutationsDistinctDrawsAndMeans) {
  // A fixed seed keeps the draws the same on every run.
  Random::InitState(7);
  struct Case {
    int lenght, maxNumber, expectedSize;
  } cases[] = {{4, 4, 4}, {3, 5, 3}, {6, 3, 3}, {0, 5, 0}};
  for (const Case& c : cases) {
    for (int run = 0; run < 50; ++run) {
      auto v = SimpleMathf::RandomIntArray(c.lenght, c.maxNumber);
      ASSERT_EQ(static_cast<int>(v.size()), c.expectedSize);
      std::set<int> seen(v.begin(), v.end());
      EXPECT_EQ(seen.size(), v.size());
      for (int x : v) EXPECT_TRUE(x >= 0 && x < c.maxNumber);
    }
  }
  EXPECT_EQ(SimpleMathf::RandomIntArray(4).size(), 4u);
  // An empty list gives zero instead of a division by its size.
  EXPECT_EQ(SimpleMathf::MediumPoint(std::vector<float>{}), 0.0f);
  EXPECT_EQ(SimpleMathf::MediumVector(std::vector<Vector3>{}), Vec3::zero);
  EXPECT_EQ(SimpleMathf::MediumPoint(std::vector<float>{1, 2, 6}), 3.0f);
}
