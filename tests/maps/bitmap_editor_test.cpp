/*
 * Runs small pictures, loaded from fixture files or built in memory, through
 * BitmapEditor::Generete and compares the cells, colours and walls that land in a CountryBitMap.
 * Most cases go through Build, which sets the two mode flags on a fresh editor, so nothing carries
 * over from one call to the next. With both flags off a cell's y holds a code for its colour; in
 * the bonus and pixel-hidden cases y is 100 and the colour goes to lists that run parallel to the
 * cells. Order is part of what is checked, for cells and walls alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "maps/bitmap_editor.hpp"
#include "maps/country_bit_map.hpp"
#include "platform/assets/texture2d.hpp"

namespace {

// EXPECT records a failed load but does not stop the test, and ASSERT cannot be used in a function
// that returns a value. Callers therefore have to ASSERT on the returned pointer before they
// dereference it.
std::shared_ptr<Texture2D> Fixture(const std::string& name) {
  std::string error;
  auto tex = Texture2D::Load(std::string(CUBEFRONT_TEST_FIXTURES) + "/maps/" + name, error);
  EXPECT_TRUE(tex) << error;
  return tex;
}

// With both flags false this gives the basic mode; the cases set at most one of them. Generete
// fills the record it is handed, so each call starts from an empty one.
CountryBitMap Build(const Texture2D& tex, bool bonus, bool hidden) {
  BitmapEditor editor;
  editor.isBonus = bonus;
  editor.isPixelHidden = hidden;
  CountryBitMap record;
  editor.Generete(tex, record);
  return record;
}

// One pixel at (0, 0) of a 1 x 1 picture.
Texture2D Pixel(int r, int g, int b, int a) {
  Texture2D t(1, 1);
  t.SetPixel(0, 0, Color::FromBytes(r, g, b, a));
  return t;
}

}  // namespace

// The 3 x 2 picture: bottom row Yellow, Blue, Red; top row black, Green, Green.
TEST(BitmapEditorTest, BasicPictureGivesCodedCellsInRowOrderFromTheBottomRow) {
  auto tex = Fixture("basic_3x2.png");
  ASSERT_TRUE(tex);
  CountryBitMap m = Build(*tex, false, false);
  // A cell is (column, colour code, row). The opaque black pixel at column 0 of the top row makes
  // no cell, so the second row starts at x = 1.
  const std::vector<Vector3> expected = {
      {0, 1000, 0}, {1, 2000, 0}, {2, 3000, 0}, {1, 500, 1}, {2, 500, 1}};
  EXPECT_EQ(m.listCube, expected);
  EXPECT_TRUE(m.listColor.empty());
  EXPECT_TRUE(m.listIsPixelCube.empty());
}

// Bottom row Yellow, Blue, Red; top row transparent, black, Near-white.
TEST(BitmapEditorTest, BonusPictureMakesACellOfEveryPixelWithItsColour) {
  auto tex = Fixture("bonus_3x2.png");
  ASSERT_TRUE(tex);
  CountryBitMap m = Build(*tex, true, false);
  ASSERT_EQ(m.listCube.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    // Works back from the index to the pixel: i = 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so
    // the cell is (1, 100, 1). The division has to stay in integers and be cast afterwards, or the
    // row would become a fraction.
    EXPECT_EQ(m.listCube[i], Vector3(static_cast<float>(i % 3), 100, static_cast<float>(i / 3))) << i;
  }
  // The flag is false for Yellow and Blue only; Red, transparent, black and near-white all give
  // true.
  EXPECT_EQ(m.listIsPixelCube, (std::vector<bool>{false, false, true, true, true, true}));
  ASSERT_EQ(m.listColor.size(), 6u);
  EXPECT_EQ(m.listColor[0], Color::FromBytes(255, 242, 0));
  EXPECT_EQ(m.listColor[2], Color::FromBytes(237, 28, 36));
  // The transparent pixel makes a cell here and keeps its alpha of 0 in the colour list.
  EXPECT_EQ(m.listColor[3], Color::FromBytes(0, 0, 0, 0));
  EXPECT_EQ(m.listColor[4], Color::FromBytes(0, 0, 0));
  EXPECT_EQ(m.listColor[5], Color::FromBytes(254, 254, 254));
}

// Bottom row black, Green, Yellow; top row transparent, Near-white, half-transparent Near-white.
TEST(BitmapEditorTest, PixelHiddenPictureSkipsTransparentAndNearWhitePixels) {
  auto tex = Fixture("hidden_3x2.png");
  ASSERT_TRUE(tex);
  CountryBitMap m = Build(*tex, false, true);
  // The whole top row drops out, the half-transparent near-white pixel included, so three of six
  // pixels remain. The flag and colour lists hold entries for kept cells only, which keeps one
  // index valid across all three lists.
  EXPECT_EQ(m.listCube, (std::vector<Vector3>{{0, 100, 0}, {1, 100, 0}, {2, 100, 0}}));
  EXPECT_EQ(m.listIsPixelCube, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(m.listColor, (std::vector<Color>{Color::FromBytes(0, 0, 0), Color::FromBytes(34, 177, 76),
                                             Color::FromBytes(255, 242, 0)}));
}

// Colours match exactly: green 241 instead of 242 is no longer yellow and falls back to 500. Alpha
// does not matter for yellow, which keeps its code at alpha 1, but it does for black, which is
// left out when opaque and becomes a 500 cell at alpha 128.
TEST(BitmapEditorTest, OnePixelCasesFollowTheColourVocabularyOfEachMode) {
  struct Case {
    const char* what;
    int r, g, b, a;
    int basicCode;  // 0: no cell
    bool hiddenCell;
  };
  const Case cases[] = {
      {"yellow", 255, 242, 0, 255, 1000, true},     {"blue", 0, 162, 232, 255, 2000, true},
      {"red", 237, 28, 36, 255, 3000, true},        {"green", 34, 177, 76, 255, 500, true},
      {"opaque black", 0, 0, 0, 255, 0, true},      {"half-transparent black", 0, 0, 0, 128, 500, true},
      {"transparent", 10, 20, 30, 0, 0, false},     {"near-white", 254, 254, 254, 255, 500, false},
      {"white", 255, 255, 255, 255, 500, true},     {"almost yellow", 255, 241, 0, 255, 500, true},
      {"faint yellow", 255, 242, 0, 1, 1000, true},
  };
  for (const Case& c : cases) {
    Texture2D t = Pixel(c.r, c.g, c.b, c.a);
    CountryBitMap basic = Build(t, false, false);
    if (c.basicCode == 0) {
      EXPECT_TRUE(basic.listCube.empty()) << c.what;
    } else {
      // ASSERT rather than EXPECT, because the next check reads element 0.
      ASSERT_EQ(basic.listCube.size(), 1u) << c.what;
      EXPECT_EQ(basic.listCube[0].y, static_cast<float>(c.basicCode)) << c.what;
    }
    EXPECT_EQ(Build(t, false, true).listCube.size(), c.hiddenCell ? 1u : 0u) << c.what;
    // Bonus mode makes a cell in every case, even for the transparent pixel.
    EXPECT_EQ(Build(t, true, false).listCube.size(), 1u) << c.what;
  }
}

// The same grey pixel gives the fallback code 500 while boardLineColor is unset and 10 once it is
// set to that grey. The editor is used directly here because Build only passes on the mode flags.
TEST(BitmapEditorTest, BoardLineColourIsOnlyReadWhenTheSourceNamesIt) {
  Texture2D t = Pixel(128, 128, 128, 255);
  EXPECT_EQ(Build(t, false, false).listCube.at(0).y, 500.0f);
  BitmapEditor editor;
  editor.boardLineColor = BitmapEditor::Rgb{128, 128, 128};
  CountryBitMap m;
  editor.Generete(t, m);
  EXPECT_EQ(m.listCube.at(0).y, 10.0f);
}

TEST(BitmapEditorTest, AnIsolatedCellGetsFourWallsAndAPairSix) {
  auto single = Fixture("single.png");
  auto pair = Fixture("pair.png");
  ASSERT_TRUE(single && pair);
  CountryBitMap one = Build(*single, false, false);
  ASSERT_EQ(one.listCube, (std::vector<Vector3>{{1, 500, 1}}));
  // Walls come in the order -x, +x, -z, +z around the cell at (1, 1), and their y is 0 whatever
  // the cell's code is.
  EXPECT_EQ(one.listWall, (std::vector<Vector3>{{0, 0, 1}, {2, 0, 1}, {1, 0, 0}, {1, 0, 2}}));

  CountryBitMap two = Build(*pair, false, false);
  ASSERT_EQ(two.listCube.size(), 2u);
  // Each cell skips the side where the other one stands, so 3 + 3 = 6 walls remain, grouped by
  // cell. The pair lies at the picture's edge, which puts some walls at -1; positions outside the
  // picture are kept.
  EXPECT_EQ(two.listWall,
            (std::vector<Vector3>{{-1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {2, 0, 0}, {1, 0, -1}, {1, 0, 1}}));
}

TEST(BitmapEditorTest, TwoCellsFacingTheSameGapEachGetTheirOwnWall) {
  // Cells at x = 0 and x = 2 with the gap between them: the gap is walled twice.
  Texture2D t(3, 1, Color::FromBytes(34, 177, 76));
  t.SetPixel(1, 0, Color::clear());
  CountryBitMap m = Build(t, false, false);
  // Neither cell has a direct neighbour, so each gets all four walls: 2 x 4 = 8, with nothing
  // merged.
  ASSERT_EQ(m.listWall.size(), 8u);
  int atGap = 0;
  for (const Vector3& w : m.listWall) atGap += w == Vector3(1, 0, 0);
  EXPECT_EQ(atGap, 2);
}

TEST(BitmapEditorTest, PixelHiddenWallsStepByTheDistanceOfTheFirstTwoCells) {
  // First two cells two apart: every probe reaches two cells out, as the ray casts did.
  Texture2D t(3, 1, Color::FromBytes(34, 177, 76));
  // Near-white is skipped in pixel-hidden mode, which leaves cells at x = 0 and x = 2 and so a
  // step of 2. From x = 0 the probe to the right lands on the other cell and makes no wall, while
  // the one to the left gives -2.
  t.SetPixel(1, 0, Color::FromBytes(254, 254, 254));
  CountryBitMap m = Build(t, false, true);
  ASSERT_EQ(m.listCube.size(), 2u);
  EXPECT_EQ(m.listWall,
            (std::vector<Vector3>{{-2, 0, 0}, {0, 0, -2}, {0, 0, 2}, {4, 0, 0}, {2, 0, -2}, {2, 0, 2}}));

  // A single cell has no second cell to measure from and steps by one.
  Texture2D lone = Pixel(34, 177, 76, 255);
  EXPECT_EQ(Build(lone, false, true).listWall.size(), 4u);
}

TEST(BitmapEditorTest, TestColorNamesTheVocabularyAndPrintsTheRest) {
  auto tex = Fixture("basic_3x2.png");
  ASSERT_TRUE(tex);
  // One name per pixel, row by row from the bottom. Black has no name in the vocabulary and is
  // printed as its RGBA bytes.
  EXPECT_EQ(BitmapEditor::TestColor(*tex),
            (std::vector<std::string>{"Yellow", "Blue", "Red", "RGBA(0, 0, 0, 255)", "Green", "Green"}));
}
