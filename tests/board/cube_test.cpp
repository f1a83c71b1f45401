/*
 * Checks how a cube takes its owner, health, look and bounce, and how it goes back to its pool.
 * Most tests get a cube through NewCube, may give it a first owner with ChangeColorStart and then
 * hit it with ChangeColor. Owner 0 is the user, and a cube's layer is 9 plus its owner's number.
 * An owner's listCube must stay in step with the cube's NumberID and myPlayer, except during the
 * end effect.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/cube.hpp"
#include "board/face_skins.hpp"
#include "maps/country_bit_map.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "board_fixture.hpp"

class CubeTest : public BoardTest {
 protected:
  // Gives the position and not just membership, since the order within listCube is part of what
  // the tests check; -1 means absent.
  int ListIndex(Player* p, Cube* c) {
    auto it = std::find(p->listCube.begin(), p->listCube.end(), c);
    return it == p->listCube.end() ? -1 : static_cast<int>(it - p->listCube.begin());
  }
};

TEST_F(CubeTest, HealthFollowsTheLevelUnlessSwitchedOffOrOnABonusLevel) {
  Build();
  // The levels sit on both sides of each step: health rises by one after levels 10, 20 and 30. The
  // bonus flag or a switched-off health setting brings it down to 1, as at level 40, which lies
  // past the last step.
  struct Case {
    int level;
    bool healthSwitch;
    bool bonus;
    int health;
  } cases[] = {{0, true, false, 1},  {10, true, false, 1}, {11, true, false, 2}, {20, true, false, 2},
               {21, true, false, 3}, {30, true, false, 3}, {31, true, false, 4}, {99, true, true, 1},
               {40, false, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Level, switch and bonus flag go in before NewCube, because the health is read right after
    // the cube is generated.
    gm->levelGame = c.level;
    settings->isCubeHealth = c.healthSwitch;
    cdg->isBonusLevel = c.bonus;
    Cube* cube = NewCube({0, 500, 0});
    EXPECT_EQ(cube->HealthIndex, c.health);
    cube->Hide();
  }
}

TEST_F(CubeTest, AThreeHealthCubeChangesOwnerOnTheThirdHitAndRefills) {
  // Level 25 lies in the 21 to 30 band, which gives 3 health.
  Build(25);
  Cube* cube = NewCube({0, 500, 0});
  cube->ChangeColorStart(1, 0);
  ASSERT_EQ(cube->HealthIndex, 3);
  cube->ChangeColor(0);
  cube->ChangeColor(0);
  // Two hits are used up without a change of owner, so number and layer (9 + 1) still belong to
  // owner 1. The third hit hands the cube over and restores the full 3.
  EXPECT_EQ(cube->NumberID, 1);
  EXPECT_EQ(cube->gameObject()->layer(), 10);
  cube->ChangeColor(0);
  EXPECT_EQ(cube->NumberID, 0);
  EXPECT_EQ(cube->HealthIndex, 3);
  EXPECT_EQ(cube->gameObject()->layer(), 9);
  EXPECT_EQ(ListIndex(cannons[1], cube), -1);
  EXPECT_EQ(ListIndex(cannons[0], cube), 0);
  EXPECT_EQ(cube->myPlayer, cannons[0]);
}

// With a and b in the list, a hit on a by its own owner turns [a, b] into [b, a]. The size stays
// 2, so the cube is moved and not added a second time.
TEST_F(CubeTest, AnOwnersHitMovesTheCubeToTheEndOfItsList) {
  Build();
  Cube* a = NewCube({0, 500, 0});
  Cube* b = NewCube({1, 500, 0});
  a->ChangeColorStart(0, 0);
  b->ChangeColorStart(0, 0);
  ASSERT_EQ(ListIndex(cannons[0], a), 0);
  a->ChangeColor(0);
  EXPECT_EQ(a->NumberID, 0);
  EXPECT_EQ(ListIndex(cannons[0], a), 1);
  EXPECT_EQ(cannons[0]->listCube.size(), 2u);
}

TEST_F(CubeTest, TheUsersSkinShowsAfterAHitOrTheSweepButNotAtTheStart) {
  Build();
  cdg->skinIndex = 5;
  Cube* cube = NewCube({0, 500, 0});
  // SkinTypeID selects which of the 16 tiles of a face this cube carries; the same 6 returns as
  // the tile index below.
  cube->SkinTypeID = 6;
  cube->ChangeColorStart(0, cdg->skinIndex);
  EXPECT_EQ(cube->skinType, Cube::SkinType::none);
  EXPECT_EQ(cube->rend->sharedMaterial, cdg->boardLooks->m_Cube[0]);
  EXPECT_EQ(cube->meshFilter->mesh, cdg->boardLooks->cubeMesh);

  cube->InitID(6);
  EXPECT_EQ(cube->skinType, Cube::SkinType::face5);
  EXPECT_EQ(cube->rend->sharedMaterial, cdg->boardLooks->faceMaterials[0][6]);
  // Faces count from 1 but the tile table from 0, so face 5 is found at index 4.
  EXPECT_EQ(cube->rend->sharedMaterial->mainTexture, cdg->boardLooks->faceTiles[4][0][6]);
  EXPECT_EQ(cube->meshFilter->mesh, cdg->boardLooks->cubeSkinMesh);

  // A hit by another owner must undo both parts of the skin, the material and the mesh; the user's
  // next hit brings the face back.
  cube->ChangeColor(2);
  EXPECT_EQ(cube->skinType, Cube::SkinType::none);
  EXPECT_EQ(cube->rend->sharedMaterial, cdg->boardLooks->m_Cube[2]);
  EXPECT_EQ(cube->meshFilter->mesh, cdg->boardLooks->cubeMesh);
  cube->ChangeColor(0);
  EXPECT_EQ(cube->skinType, Cube::SkinType::face5);

  // A skin number past the faces is recorded but changes nothing.
  cdg->skinIndex = 20;
  cube->ChangeColor(2);
  cube->ChangeColor(0);
  EXPECT_EQ(cube->SkinTypeIndex, 20);
  EXPECT_EQ(cube->rend->sharedMaterial, cdg->boardLooks->m_Cube[2]);
}

TEST_F(CubeTest, HeightCodesFixTheStartOwnerAndMarkTheBoardLine) {
  Build(0, 4);
  // The y passed to GenerateCube can carry a code. This one overrides the owner 0 asked for below
  // and starts the cube with owner 2, on layer 9 + 2 = 11.
  Cube* red = NewCube({0, CountryBitMap::kCodeOwner2, 0});
  red->ChangeColorStart(0, 0);
  EXPECT_TRUE(red->isHardColor);
  EXPECT_EQ(red->NumberID, 2);
  EXPECT_EQ(red->gameObject()->layer(), 11);
  EXPECT_EQ(red->myPlayer, cannons[2]);
  // The code fixes only the start: an ordinary hit still changes the owner.
  red->ChangeColor(1);
  EXPECT_EQ(red->NumberID, 1);

  Cube* line = NewCube({1, CountryBitMap::kCodeBoardLine, 0});
  line->ChangeColorStart(3, 0);
  EXPECT_TRUE(line->isLineBang);
  line->ChangeColor(0);
  EXPECT_EQ(line->NumberID, 0);
  EXPECT_EQ(line->gameObject()->layer(), 9);
  // A board line cube owned by the user wears an outline material instead of the plain m_Cube[0].
  EXPECT_EQ(line->rend->sharedMaterial, cdg->boardLooks->m_CubeOutline[2]);
}

TEST_F(CubeTest, BonusPictureCubesStartBlueAndTakeTheirColourFromTheUser) {
  Build();
  cdg->isBonusLevel = true;
  // Generated by hand because NewCube passes false for the picture flag and black for the colour.
  Cube* cube = pieces.poolCube->GetCubeInPool();
  cube->battle = cdg;
  const Color picture = Color::FromBytes(200, 40, 180);
  cube->GenerateCube({0, 100, 0}, 1.0f, 0, 0, false, true, picture);
  // Owner 0 is asked for, yet on a bonus level a picture cube starts with owner 1.
  cube->ChangeColorStart(0, 0);
  EXPECT_EQ(cube->NumberID, 1);
  EXPECT_EQ(cube->rend->sharedMaterial, cube->m_nopixel);
  EXPECT_FALSE(cube->isTruePixel);
  cube->ChangeColor(0);
  EXPECT_TRUE(cube->isTruePixel);
  EXPECT_EQ(cube->rend->sharedMaterial, cube->m_pixel);
  // The picture colour is a per-renderer override on top of the shared m_pixel material, so losing
  // the cube to owner 1 has to clear it as well.
  EXPECT_EQ(cube->rend->drawColor(), picture);
  cube->ChangeColor(1);
  EXPECT_FALSE(cube->isTruePixel);
  EXPECT_FALSE(cube->rend->hasColorOverride());
}

TEST_F(CubeTest, NoPlayersOrAnOwnerWithoutAPlayerLeavesTheCubeInNoList) {
  // Three players get the IDs 0 to 2. Owner 3 has a cannon but no entry in listPlayer, so the cube
  // keeps the number 3 while myPlayer stays null.
  Build(0, 3);
  Cube* cube = NewCube({0, 500, 0});
  cube->ChangeColorStart(3, 0);
  EXPECT_EQ(cube->NumberID, 3);
  EXPECT_EQ(cube->myPlayer, nullptr);
  for (IdlePlayer* p : cannons) EXPECT_EQ(ListIndex(p, cube), -1);
  cube->Hide();
  EXPECT_FALSE(cube->gameObject()->activeSelf());
  EXPECT_EQ(cube->transform()->parent(), pieces.poolCube->parentTransform());
}

TEST_F(CubeTest, ABounceSpreadsToNeighboursWithinOneUnitAlongTheAxes) {
  Build();
  Cube* hit = NewCube({0, 500, 0});
  Cube* near = NewCube({1, 500, 0});    // face 0.5 from the centre
  Cube* far = NewCube({0, 500, 1.6f});  // face 1.1 from the centre
  // This cube spans 0.5 to 1.5 on both x and z, so a line from the centre along either axis passes
  // it by.
  Cube* diagonal = NewCube({1, 500, 1});
  hit->ChangeColor(0);
  EXPECT_TRUE(hit->isHitAnim);
  bool nearBounced = false, others = false;
  // The spread comes some frames after the hit and a bounce ends by itself, so the flags are
  // gathered over all 30 frames instead of read once at the end.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    nearBounced = nearBounced || near->isHitAnim;
    others = others || far->isHitAnim || diagonal->isHitAnim;
  }
  EXPECT_TRUE(nearBounced);
  EXPECT_FALSE(others);
  Frames(30);
  EXPECT_FALSE(hit->isHitAnim);
  EXPECT_FLOAT_EQ(hit->rend->transform()->localPosition().y, -1.5f);
}

// Hides the cube in mid-bounce. The pool then hands out the same object, which the ASSERT_EQ
// confirms, so the last hit lands on a reused cube.
TEST_F(CubeTest, AHiddenCubeBouncesAgainOnceReused) {
  Build();
  Cube* cube = NewCube({0, 500, 0});
  cube->ChangeColor(0);
  ASSERT_TRUE(cube->isHitAnim);
  cube->Hide();
  Cube* again = NewCube({0, 500, 0});
  ASSERT_EQ(again, cube);
  again->ChangeColor(1);
  EXPECT_TRUE(again->isHitAnim);
}

TEST_F(CubeTest, PopInGrowsToTheCubesScaleAndTheEndShrinksItBackToThePool) {
  Build();
  Cube* cube = pieces.poolCube->GetCubeInPool();
  cube->battle = cdg;
  // The first flag turns on the pop-in, which NewCube leaves off; the scale starts below 1.5 and
  // reaches it within 30 frames.
  cube->GenerateCube({0, 500, 0}, 1.5f, 0, 0, true, false, Color::black());
  EXPECT_LT(cube->transform()->localScale().x, 1.5f);
  Frames(30);
  EXPECT_FLOAT_EQ(cube->transform()->localScale().x, 1.5f);

  cube->ChangeColorStart(1, 0);
  cube->End_Effect();
  EXPECT_EQ(cube->NumberID, 0);
  EXPECT_EQ(cube->rendOutline->sharedMaterial, cdg->boardLooks->m_CubeOutline[1]);
  EXPECT_EQ(cannons[1]->listCube.size(), 1u);  // the end effect leaves the lists alone
  // The shrink and the return to the pool are separate steps. After 45 frames the scale is 0 but
  // the object is still active; by frame 65 it is hidden and gone from owner 1's list.
  Frames(45);
  EXPECT_NEAR(cube->transform()->localScale().x, 0.0f, 1e-4f);
  EXPECT_TRUE(cube->gameObject()->activeSelf());
  Frames(20);
  EXPECT_FALSE(cube->gameObject()->activeSelf());
  EXPECT_TRUE(cannons[1]->listCube.empty());
}

TEST(FaceSkinsTest, EveryFaceIsSixteenTilesThatReassembleThePicture) {
  const Color base = BoardPrefabs::PlayerColor(1);
  for (int face = 1; face <= FaceSkins::kFaces; ++face) {
    SCOPED_TRACE(face);
    auto picture = FaceSkins::Picture(face, base);
    auto tiles = FaceSkins::Tiles(face, base);
    ASSERT_EQ(tiles.size(), 16u);
    // Tile 1 is the second tile of the top row, turned half a turn.
    const int n = FaceSkins::kTileSize;
    // The picture is 4 by 4 tiles with y pointing up, so tile 1 starts at (n, 3n). Its pixel (3,
    // 5) is picture pixel (n + 3, 3n + 5), and the half turn moves it to (n - 4, n - 6) within the
    // tile.
    EXPECT_EQ(tiles[1]->GetPixel(n - 1 - 3, n - 1 - 5), picture->GetPixel(n + 3, 3 * n + 5));
    // Counts sampled pixels that differ from the corner pixel; a flat picture would give 0.
    int distinct = 0;
    for (int y = 0; y < picture->height(); y += 2)
      for (int x = 0; x < picture->width(); x += 2) distinct += picture->GetPixel(x, y) == picture->GetPixel(0, 0) ? 0 : 1;
    EXPECT_GT(distinct, 0) << "face " << face << " is a flat colour";
  }
}

TEST_F(CubeTest, ACubesVolumeReachesTheHeightShotsFlyAt) {
  Build();
  for (float scale : {1.0f, 1.5f, 0.6f}) {
    SCOPED_TRACE(scale);
    Cube* cube = NewCube({0, 500, 0}, scale);
    // Muzzles stand 1.5 cube sizes above the cube roots (which stand at height 1).
    const float shotHeight = 1.0f + 1.5f * scale;
    // The ray starts at x = -5 and runs 10 units, so it crosses the cube at x = 0. Scales 1, 1.5
    // and 0.6 put it at heights 2.5, 3.25 and 1.9.
    auto hit = Physics::Raycast({-5, shotHeight, 0}, Vec3::right, 10.0f, cdg->layerCube);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, cube->gameObject());
    // Hidden so that the next, differently scaled cube is the one the ray meets at this spot.
    cube->Hide();
  }
}
