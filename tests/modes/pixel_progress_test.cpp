/*
 * Works through the arithmetic behind the pixel picture bonus with tables of inputs and results.
 * Pixel counts lead to the shares of the two storages and the carry limit, a storage's blocks are
 * spread over the piles, and the flags of filled pixels are turned into text and back.
 */
#include <gtest/gtest.h>

#include "modes/pixelart/pixel_progress.hpp"

using namespace PixelProgress;

TEST(PixelProgressTest, StoragesShareThePixelsAndOnlyAFreshOddPictureGivesTheNormalOneTheExtra) {
  struct Case {
    int pixels;
    bool fresh;
    int normal, ads;
  } cases[] = {{25, true, 13, 12}, {24, true, 12, 12}, {25, false, 12, 12}, {24, false, 12, 12},
               {1, true, 1, 0},    {1, false, 0, 0},   {2, true, 1, 1},     {0, true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels << (c.fresh ? " fresh" : " resumed"));
    // A resumed 25 gives 12 and 12, one short of the pixels, while a fresh 25 gives the normal
    // storage the odd one.
    EXPECT_EQ(NormalStorage(c.pixels, c.fresh), c.normal);
    EXPECT_EQ(AdsStorage(c.pixels, c.fresh), c.ads);
  }
}

TEST(PixelProgressTest, PilesShareTheBlocksInQuartersWithTheRestOnTheFirst) {
  struct Case {
    int sum;
    int piles[4];
  } cases[] = {{13, {4, 3, 3, 3}}, {12, {3, 3, 3, 3}}, {3, {3, 0, 0, 0}}, {4, {1, 1, 1, 1}}, {7, {4, 1, 1, 1}},
               {0, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sum);
    // For 7 blocks each pile gets 7 / 4 = 1, and the 3 left over bring the first to 4.
    for (int i = 0; i < kPileCount; ++i) EXPECT_EQ(PileCount(c.sum, i), c.piles[i]) << "pile " << i;
    EXPECT_EQ(PileCount(c.sum, kPileCount), 0);
  }
}

TEST(PixelProgressTest, CarryLimitIsThreeTenthsOfThePixelsTruncated) {
  struct Case {
    int pixels, limit;
  } cases[] = {{25, 7}, {40, 12}, {10, 3}, {9, 2}, {3, 0}, {4, 1}, {576, 172}, {0, 0}};
  // 576 pixels give 172.8 and so 172; 3 pixels give 0.9 and so a limit of 0.
  for (const Case& c : cases) EXPECT_EQ(CarryLimit(c.pixels), c.limit) << c.pixels << " pixels";
}

TEST(PixelProgressTest, PercentageShowsTwoDecimalsAtMostAndNoTrailingZeros) {
  struct Case {
    int filled, total;
    const char* text;
  } cases[] = {{1, 3, "33.33%"}, {1, 8, "12.5%"}, {8, 8, "100%"}, {13, 25, "52%"},
               {2, 3, "66.67%"}, {1, 16, "6.25%"}, {1, 200, "0.5%"}, {0, 25, "0%"}, {0, 0, "0%"}};
  // A total of 0 reads 0% instead of dividing by zero.
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.filled, c.total), c.text) << c.filled << " of " << c.total;
}

TEST(PixelProgressTest, FlagsRoundTripAndAForeignOrBrokenTextRestoresOnlyWhatFits) {
  EXPECT_EQ(Encode({true, true, false, false, false}), "1-1-0-0-0");
  EXPECT_EQ(Encode({}), "");
  const std::vector<bool> flags = {true, false, true, true, false, false, true};
  EXPECT_EQ(Decode(Encode(flags), flags.size()), flags);

  using V = std::vector<bool>;
  struct Case {
    const char* text;
    size_t pixels;
    V filled;
  } cases[] = {
      {"1-1", 5, {true, true, false, false, false}},  // fewer flags: the rest are empty
      {"1-0-1-1-1-1", 3, {true, false, true}},         // more flags: never past the picture
      {"x-1--1", 4, {false, true, false, true}},       // anything but "1" is empty
      {"11-1-", 3, {false, true, false}},
      {"", 2, {false, false}},
      {"1-1-1", 0, {}},
  };
  // Splitting 11-1- at the dashes gives 11, 1 and an empty piece, so just the middle pixel is
  // filled.
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text, c.pixels), c.filled) << '"' << c.text << '"';
}
