/*
 * Drives the battle's appearance controls and checks what they change: cube skins, turret models,
 * background colours, water and the mesh aid. Each test builds a small board, fills the battle's
 * lists by hand and calls a control directly, so no frames have to run. Choices live as indices on
 * the battle, and what the objects wear follows from them.
 */
#include <gtest/gtest.h>

#include "board/cube.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/ui/text.hpp"
#include "board/board_fixture.hpp"

class SkinsTest : public BoardTest {
 protected:
  // Turret models on the user's cannon, as its template gives them.
  void GiveTurrets(Player* p, int count) {
    for (int k = 0; k < count; ++k) {
      GameObject* t = S().CreateGameObject("Turret" + std::to_string(k), p->transform());
      t->SetActive(false);
      p->TurretArray.push_back(t);
    }
  }
  // Lets tests compare colour values, since the background styles copy colours between separate
  // materials.
  static Color Of(const std::shared_ptr<Material>& m) { return m->GetColor("_Color"); }
};

TEST_F(SkinsTest, ABlockSkinChosenMidBattleDressesOnlyTheUsersCubesAtOnce) {
  Build();
  Cube* mine = NewCube({0, 500, 0});
  Cube* blue = NewCube({1, 500, 0});
  mine->ChangeColorStart(0, 0);
  blue->ChangeColorStart(1, 0);
  cdg->listCube = {mine, blue};
  auto* label = S().CreateGameObject("SkinLabel")->AddComponent<Text>();
  cdg->_skinIndexText = label;

  cdg->UpdateBlockSkin(5);
  EXPECT_EQ(mine->skinType, Cube::SkinType::face5);
  EXPECT_EQ(blue->skinType, Cube::SkinType::none);
  EXPECT_EQ(label->text, "5");
  // A cube the user takes later wears the skin too.
  blue->ChangeColor(0);
  EXPECT_EQ(blue->skinType, Cube::SkinType::face5);

  // Index 0 means no skin and takes the current one off the user's cubes again.
  cdg->UpdateBlockSkin(0);
  EXPECT_EQ(mine->skinType, Cube::SkinType::none);
}

TEST_F(SkinsTest, ATurretChosenBeforeAnyBattleWaitsForTheUsersCannon) {
  Build(0, 0);
  GiveTurrets(cannons[0], 3);
  // With listPlayer still empty, the choice is only stored in TurretIndex and no model is shown.
  cdg->UpdateTurretPlayer(2);
  EXPECT_EQ(cdg->TurretIndex, 2);
  for (GameObject* t : cannons[0]->TurretArray) EXPECT_FALSE(t->activeSelf());

  // Once the battle has its players, a new choice shows on the user's cannon at once.
  cdg->listPlayer.push_back(cannons[0]);
  cdg->UpdateTurretPlayer(1);
  EXPECT_TRUE(cannons[0]->TurretArray[1]->activeSelf());
  // Model 2 was the earlier stored choice, so it must stay hidden when 1 replaces it.
  EXPECT_FALSE(cannons[0]->TurretArray[2]->activeSelf());
  EXPECT_EQ(cannons[0]->CurrentTurret, cannons[0]->TurretArray[1]);
}

TEST_F(SkinsTest, TheCyclingControlsWrapAfterTheirLastValue) {
  Build();
  struct Case {
    // The second field is the expected next index in both tables: cube skins run from 0 to 13,
    // default styles from 0 to 5, and the last value steps back to 0.
    int from, skin;
  } skins[] = {{0, 1}, {12, 13}, {13, 0}};
  for (const Case& c : skins) {
    cdg->skinIndex = c.from;
    cdg->OnClick_NextSkin();
    EXPECT_EQ(cdg->skinIndex, c.skin) << c.from;
  }
  Cube* mine = NewCube({0, 500, 0});
  mine->ChangeColorStart(0, 0);
  cdg->listCube = {mine};
  cdg->skinIndex = 13;
  cdg->OnClick_NextSkin();
  EXPECT_EQ(mine->skinType, Cube::SkinType::none);

  Case styles[] = {{0, 1}, {4, 5}, {5, 0}};
  for (const Case& c : styles) {
    cdg->defaultSkinIndex = c.from;
    cdg->OnClick_NextDefaultSkin();
    EXPECT_EQ(cdg->defaultSkinIndex, c.skin) << c.from;
  }
}

TEST_F(SkinsTest, BackgroundStylesCopyTheirSourcesIntoTheSharedLooksAndTheThirdShowsWater) {
  Build();
  auto paint = [](Color c) { return std::make_shared<Material>(c); };
  const Color bang1(0.1f, 0.2f, 0.3f, 1.0f), bang2(0.4f, 0.5f, 0.6f, 1.0f);
  const Color vien1(0.7f, 0.7f, 0.1f, 1.0f), vien2(0.2f, 0.9f, 0.2f, 1.0f), start(1, 0, 1, 1);
  // Slot 0 of each list is the live look and begins with a colour that no source has, so a copy
  // that fails to happen shows up. Slots 1 and 2 are the sources.
  cdg->m_bang = {paint(start), paint(bang1), paint(bang2)};
  cdg->m_vienbang = {paint(start), paint(vien1), paint(vien2)};
  cdg->m_CubeOutline = {paint(start)};
  cdg->waterObject = S().CreateGameObject("Water");
  cdg->waterObject->SetActive(false);

  cdg->CurrentBGIndex = 0;
  // Stepping from 0 to 1 copies slot 2 into slot 0, and wrapping from 2 to 0 copies slot 1. The
  // outline takes its colour from m_vienbang.
  cdg->OnClick_NextBackGround();
  EXPECT_EQ(cdg->CurrentBGIndex, 1);
  EXPECT_EQ(Of(cdg->m_bang[0]), bang2);
  EXPECT_EQ(Of(cdg->m_vienbang[0]), vien2);
  EXPECT_EQ(Of(cdg->m_CubeOutline[0]), vien2);
  EXPECT_FALSE(cdg->waterObject->activeSelf());

  cdg->OnClick_NextBackGround();
  EXPECT_EQ(cdg->CurrentBGIndex, 2);
  EXPECT_TRUE(cdg->waterObject->activeSelf());
  // Index 2 keeps the colours of index 1 and adds the water.
  EXPECT_EQ(Of(cdg->m_bang[0]), bang2);

  cdg->OnClick_NextBackGround();
  EXPECT_EQ(cdg->CurrentBGIndex, 0);
  EXPECT_FALSE(cdg->waterObject->activeSelf());
  EXPECT_EQ(Of(cdg->m_bang[0]), bang1);
  EXPECT_EQ(Of(cdg->m_vienbang[0]), vien1);
  EXPECT_EQ(Of(cdg->m_CubeOutline[0]), vien1);
  // The sources themselves never change.
  EXPECT_EQ(Of(cdg->m_bang[2]), bang2);
}

TEST_F(SkinsTest, TheMeshAidReadsGrandchildrenInOrderAndCyclesThemOverTheCubes) {
  Build();
  GameObject* parent = S().CreateGameObject("ParentMesh");
  std::vector<std::shared_ptr<Mesh>> meshes;
  for (int g = 0; g < 2; ++g) {
    GameObject* group = S().CreateGameObject("G", parent->transform());
    for (int k = 0; k < 2; ++k) {
      GameObject* shape = S().CreateGameObject("S", group->transform());
      meshes.push_back(Mesh::CreateCylinder(6 + g * 2 + k));
      shape->AddComponent<MeshFilter>(meshes.back());
      shape->AddComponent<MeshRenderer>(std::make_shared<Material>(Color::white()));
    }
  }
  cdg->parentMesh = parent->transform();
  cdg->GetAllMeshFromParentMesh();
  // Shared pointers compare by identity, so this proves that the meshes are not copied and that
  // the first group's pair comes before the second's.
  ASSERT_EQ(cdg->Test_AllMesh, meshes);
  ASSERT_EQ(cdg->Test_AllMaterial.size(), 4u);

  Cube* board = NewCube({0, 500, 0});
  Cube* test = NewCube({1, 500, 0});
  cdg->listCube = {board};
  cdg->listCubeTest = {test};
  // Index 3 is the last of four: it is applied first, then the index wraps to 0 for the next call.
  cdg->Test_MeshIndex = 3;
  cdg->Test_ChangeMeshCube();
  EXPECT_EQ(board->meshFilter->mesh, meshes[3]);
  EXPECT_EQ(test->meshFilter->mesh, meshes[3]);
  EXPECT_EQ(test->rend->sharedMaterial, cdg->Test_AllMaterial[3]);
  EXPECT_EQ(cdg->Test_MeshIndex, 0);

  const float before = board->rend->transform()->localEulerAngles().y;
  cdg->Test_RotateCube90();
  // Euler angles may wrap, so the difference is taken modulo 360: going from 300 to 30 degrees
  // gives 30 - 300 + 360 = 90.
  EXPECT_NEAR(std::fmod(board->rend->transform()->localEulerAngles().y - before + 360.0f, 360.0f), 90.0f, 0.01f);
}
