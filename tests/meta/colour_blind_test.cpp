#include <gtest/gtest.h>

#include <string>

#include "battle/canon_dice_game.hpp"
#include "board/board_looks.hpp"
#include "board/owner_marks.hpp"
#include "game/game_manager.hpp"
#include "meta/colour_blind_manager.hpp"
#include "meta/share_bar_marks.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/core/colour_vision.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "support/game_fixture.hpp"

namespace {
bool Same(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}
}  // namespace

class ColourBlindTest : public GameSceneTest {
 protected:
  void Restart() {
    engine.UnloadScene();
    Build();
    engine.Step();
  }
  Material& RedCubes() { return *GameManager::Instance->canonDiceGame->boardLooks->m_Cube[2]; }
  Image& RedShare() { return *UIManager::Instance->barPlayers[2]->gameObject()->GetComponent<Image>(); }
  Button* SettingsSwitch() { return scene().Find("Colour-blindButton")->GetComponent<Button>(); }
};

TEST_F(ColourBlindTest, OffForANewPlayerAndTheSwitchRepaintsAndPersistsAcrossARestart) {
  Build();
  engine.Step();
  EXPECT_FALSE(ColourBlindManager::Instance->isColourBlind);
  const Color everyday = RedCubes().color;
  const Color everydayShare = RedShare().color;
  EXPECT_EQ(RedCubes().mainTexture, nullptr);

  UIManager::Instance->OnClick_OpenSettingsUI();
  SettingsSwitch()->Click();
  engine.Step();
  EXPECT_EQ(Keys::colourBlind.Get(), 1);
  EXPECT_EQ(SettingsSwitch()->gameObject()->GetComponentInChildren<Text>()->text, "Colour-blind: On");
  EXPECT_TRUE(Same(RedCubes().color, OwnerMarks::SafeColour(2)));
  ASSERT_NE(RedCubes().mainTexture, nullptr);
  EXPECT_TRUE(Same(RedShare().color, OwnerMarks::SafeColour(2)));

  // A restart paints the board in the stored mode before the first level shows.
  Restart();
  EXPECT_TRUE(ColourBlindManager::Instance->isColourBlind);
  EXPECT_TRUE(Same(RedCubes().color, OwnerMarks::SafeColour(2)));
  ASSERT_NE(RedCubes().mainTexture, nullptr);
  // Each owner has a mark of its own.
  const auto& cubes = GameManager::Instance->canonDiceGame->boardLooks->m_Cube;
  for (size_t a = 0; a < 4; ++a)
    for (size_t b = a + 1; b < 4; ++b) EXPECT_NE(cubes[a]->mainTexture, cubes[b]->mainTexture) << a << "," << b;

  // Off again: every look is the one it was made with.
  ColourBlindManager::Instance->SetColourBlind();
  EXPECT_TRUE(Same(RedCubes().color, everyday));
  EXPECT_TRUE(Same(RedShare().color, everydayShare));
  EXPECT_EQ(RedCubes().mainTexture, nullptr);
  Restart();
  EXPECT_FALSE(ColourBlindManager::Instance->isColourBlind);
  EXPECT_EQ(Keys::colourBlind.Get(), 0);
}

// The share bar's marks alone: bars of cumulative widths, a 36-unit mark per owner.
class ShareBarMarksTest : public SceneTest {
 protected:
  void SetUp() override {
    engine.LoadScene([this](Scene& s) {
      marks = s.CreateGameObject("Marks")->AddComponent<ShareBarMarks>();
      for (size_t i = 0; i < 4; ++i) {
        marks->bars[i] = s.CreateGameObject("Bar")->AddComponent<RectTransform>();
        marks->marks[i] = s.CreateGameObject("Mark")->AddComponent<RectTransform>();
        marks->marks[i]->SetSizeDelta({36.0f, 36.0f});
      }
    });
    marks->shown = true;
  }
  void Widths(float a, float b, float c, float d) {
    const float w[4] = {a, b, c, d};
    for (size_t i = 0; i < 4; ++i) marks->bars[i]->SetSizeDelta({w[i], 200.0f});
    marks->LateUpdate();
  }
  bool Shown(size_t i) { return marks->marks[i]->gameObject()->activeSelf(); }
  float At(size_t i) { return marks->marks[i]->anchoredPosition().x; }
  ShareBarMarks* marks = nullptr;
};

TEST_F(ShareBarMarksTest, EachMarkSitsInItsSegmentAndHidesWhenTheSegmentCannotHoldIt) {
  Widths(200, 200, 500, 776);  // owner 1 owns nothing
  EXPECT_TRUE(Shown(0));
  EXPECT_FLOAT_EQ(At(0), 100.0f);
  EXPECT_FALSE(Shown(1));
  EXPECT_FLOAT_EQ(At(2), 350.0f);
  EXPECT_FLOAT_EQ(At(3), 638.0f);

  // A segment holds its mark with 6 units to spare on each side: 48 wide is the last that fits.
  Widths(48, 95, 776, 776);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));  // 47 wide
  EXPECT_FALSE(Shown(3));  // a two-player battle: the last bars end with the last present one

  marks->shown = false;
  Widths(200, 400, 600, 776);
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Shown(i));
}

TEST(OwnerPaletteTest, TheColourBlindPaletteStaysApartWhereTheEverydayOneDoesNot) {
  using Kind = ColourVision::Kind;
  // The everyday red and green of the board fall together under deuteranopia: the fault.
  const Color red = Color::FromBytes(240, 72, 77), green = Color::FromBytes(56, 196, 110);
  EXPECT_LT(ColourVision::Difference(ColourVision::Simulate(red, Kind::Deuteranopia),
                                     ColourVision::Simulate(green, Kind::Deuteranopia)),
            20.0f);
  for (Kind kind : {Kind::Normal, Kind::Deuteranopia, Kind::Protanopia})
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) {
        const float d = ColourVision::Difference(ColourVision::Simulate(OwnerMarks::SafeColour(a), kind),
                                                 ColourVision::Simulate(OwnerMarks::SafeColour(b), kind));
        EXPECT_GE(d, 40.0f) << ColourVision::Name(kind) << " " << a << "-" << b;
      }
  // Greys look the same to everyone.
  for (Kind kind : ColourVision::kKinds)
    for (float g : {0.0f, 0.5f, 1.0f}) {
      const Color seen = ColourVision::Simulate(Color(g, g, g, 1.0f), kind);
      EXPECT_NEAR(seen.r, g, 2e-3f);
      EXPECT_NEAR(seen.g, g, 2e-3f);
      EXPECT_NEAR(seen.b, g, 2e-3f);
    }
}

TEST(OwnerMarksTest, TheMarksStayApartAtEightPixels) {
  // About the smallest a cube's top is drawn: every pair of marks still differs over a good
  // share of the picture.
  constexpr int kSide = 8;
  Texture2D marks[4];
  for (int id = 0; id < 4; ++id) {
    marks[id] = Texture2D(kSide, kSide, Color::white());
    OwnerMarks::Stamp(marks[id], id);
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      float difference = 0.0f;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) difference += std::abs(marks[a].GetPixel(x, y).r - marks[b].GetPixel(x, y).r);
      const float share = difference / (kSide * kSide * (1.0f - OwnerMarks::kInk));
      EXPECT_GT(share, 0.12f) << a << "-" << b;
    }
}
