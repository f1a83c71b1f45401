/*
 * Checks the pieces shown around the cubes: die numbers, shares, the win wave, walls, bursts and a
 * scaling pulse. Most tests activate a piece, run the engine for a set time and read its active
 * flag or transform, with the times chosen just before and just after the expected end. Build
 * supplies the pieces on cdg and in pieces; the pool manager and the pulse are made in their tests
 * and kept inactive until their fields are filled.
 */
#include <gtest/gtest.h>

#include "board/effect_manager.hpp"
#include "board/effect_scale.hpp"
#include "board/number_on_floor.hpp"
#include "board/percent_on_floor.hpp"
#include "board/pool_manager.hpp"
#include "board/pool_wall.hpp"
#include "board/wall.hpp"
#include "board/wave_object.hpp"
#include "platform/scene/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "board_fixture.hpp"

using MarkersTest = BoardTest;

TEST_F(MarkersTest, ADieNumberShowsInTheFrameColourForOneAndAHalfSeconds) {
  Build();
  NumberOnFloor* marker = cdg->numberOnFloorArray[2];
  marker->Active({3, 5, -2}, 7, cdg->colorFrameBullet[2], false, nullptr);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_EQ(marker->numberText->text, "7");
  EXPECT_TRUE(marker->numberText->gameObject()->activeSelf());
  EXPECT_EQ(marker->frame->color, cdg->colorFrameBullet[2]);
  // The marker keeps x and z but drops the given height of 5 to the floor.
  EXPECT_FLOAT_EQ(marker->transform()->position().y, 0.0f);
  engine.RunFor(1.4f);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  // Brings the total to 1.6 seconds, so the two checks bracket the 1.5 seconds.
  engine.RunFor(0.2f);
  EXPECT_FALSE(marker->gameObject()->activeSelf());

  // In a booster turn without a booster picture neither the number nor an icon shows.
  marker->Active({0, 0, 0}, 7, cdg->colorFrameBullet[2], true, nullptr);
  EXPECT_FALSE(marker->numberText->gameObject()->activeSelf());
  EXPECT_FALSE(marker->iconImage->gameObject()->activeSelf());
  auto icon = std::make_shared<Sprite>();
  marker->Active({0, 0, 0}, 7, cdg->colorFrameBullet[2], true, icon);
  EXPECT_TRUE(marker->iconImage->gameObject()->activeSelf());
  EXPECT_EQ(marker->iconImage->sprite, icon);
}

TEST_F(MarkersTest, AShareShowsItsWholePercentAndOneCrownSign) {
  Build();
  PercentOnFloor* share = cdg->percentOnFloorArray[0];
  // The percent is cut and not rounded: 37.9 shows as 37%. Both text objects must carry the same
  // string.
  share->SetActive(37.9f, {1, 0, 2}, true);
  EXPECT_EQ(share->percentIndex, 37);
  EXPECT_EQ(share->percentText[0]->text, "37%");
  EXPECT_EQ(share->percentText[1]->text, "37%");
  EXPECT_TRUE(share->crown->activeSelf());
  EXPECT_FALSE(share->nocrown->activeSelf());
  // The flag picks exactly one of the two signs, so reusing a marker has to switch the earlier one
  // off.
  share->SetActive(0.0f, {1, 0, 2}, false);
  EXPECT_FALSE(share->crown->activeSelf());
  EXPECT_TRUE(share->nocrown->activeSelf());
  share->Hide();
  EXPECT_FALSE(share->gameObject()->activeSelf());
}

// One cube stands 1 unit from the wave's centre and the other 400 units away, out of its reach.
TEST_F(MarkersTest, TheWinWaveSweepsTheCubesItReachesAwayAndHidesAfterFiveSeconds) {
  Build();
  Cube* near = NewCube({1, 500, 0});
  Cube* far = NewCube({400, 500, 0});
  near->ChangeColorStart(1, 0);
  cdg->waveObject->Active({0, 7, 0});
  EXPECT_FLOAT_EQ(cdg->waveObject->transform()->position().y, 0.0f);
  engine.RunFor(0.5f);
  EXPECT_EQ(near->NumberID, 0);  // the end effect turns it to the user's colour
  // At 1.7 seconds the near cube has finished its end effect and is hidden. The last step below
  // takes the total to 5.2 seconds, past the wave's own end.
  engine.RunFor(1.2f);
  EXPECT_FALSE(near->gameObject()->activeSelf());
  EXPECT_TRUE(far->gameObject()->activeSelf());
  engine.RunFor(3.5f);
  EXPECT_FALSE(cdg->waveObject->gameObject()->activeSelf());
}

TEST_F(MarkersTest, WallsStandWhereToldAndGoBackUnderTheirPool) {
  Build();
  Wall* wall = pieces.poolWall->GetCubeInPool();
  wall->transform()->SetParent(cdg->mapObject->transform());
  // A rotation left on the wall beforehand: GenerateWall must reset it to 0, as a pooled wall may
  // come back turned.
  wall->transform()->SetLocalEulerAngles({0, 45, 0});
  wall->GenerateWall({2, 0, -1}, 1.5f);
  EXPECT_TRUE(wall->gameObject()->activeSelf());
  EXPECT_EQ(wall->transform()->position(), Vector3(2, 0, -1));
  EXPECT_FLOAT_EQ(wall->transform()->localEulerAngles().y, 0.0f);
  EXPECT_FLOAT_EQ(wall->transform()->localScale().z, 1.5f);
  wall->Hide();
  EXPECT_FALSE(wall->gameObject()->activeSelf());
  EXPECT_EQ(wall->transform()->parent(), pieces.poolWall->parentTransform());
}

TEST_F(MarkersTest, TwoBurstsInOneFrameTakeTwoObjectsAndEachHidesAfterASecond) {
  Build();
  GameObject* poolObject = scene().CreateGameObject("PoolManager");
  // Inactive while the record is added, so that the manager wakes with its pool list filled;
  // Instance is set once it is activated.
  poolObject->SetActive(false);
  auto* pm = poolObject->AddComponent<PoolManager>();
  // The pool holds a single object. The first burst is still showing when the second is asked for,
  // so the list must grow to 2 instead of moving the first burst.
  pm->ObjectPools.push_back({nullptr, 1,
                             [](Scene& s, Transform* parent) { return s.CreateGameObject("burst", parent); },
                             PoolManager::NameObject::CubeChallengeBreak, {}});
  poolObject->SetActive(true);
  ASSERT_EQ(PoolManager::Instance, pm);
  pieces.effectManager->CubeBreakChallengeEffect({1, 2, 3}, Color::black());
  pieces.effectManager->CubeBreakChallengeEffect({4, 5, 6}, Color::white());
  auto& bursts = pm->ObjectPools[0].listObject;
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_TRUE(bursts[0]->activeSelf());
  EXPECT_TRUE(bursts[1]->activeSelf());
  EXPECT_EQ(bursts[1]->transform()->position(), Vector3(4, 5, 6));
  engine.RunFor(1.05f);
  EXPECT_FALSE(bursts[0]->activeSelf());
  EXPECT_FALSE(bursts[1]->activeSelf());
}

TEST_F(MarkersTest, ThePulseRunsFromHalfToSixEveryTwoThirdsOfASecond) {
  Build();
  GameObject* go = scene().CreateGameObject("pulse");
  go->SetActive(false);
  auto* pulse = go->AddComponent<Effect_Scale>();
  // The curve has to be in place before the object is activated.
  pulse->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
  go->SetActive(true);
  float smallest = 100.0f, largest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    smallest = std::min(smallest, go->transform()->localScale().x);
    largest = std::max(largest, go->transform()->localScale().x);
  }
  // Frames need not land exactly on the ends of the pulse, so the limits leave room: below 1 for
  // the low end of 0.5 and above 5.5 for the top. Only 6 itself is a hard bound.
  EXPECT_LT(smallest, 1.0f);
  EXPECT_GT(largest, 5.5f);
  EXPECT_LE(largest, 6.0f);
}
