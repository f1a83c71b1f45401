#include "platform/core/stable_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Item {
  float key;
  int arrival;
};

bool ByKey(const Item& a, const Item& b) { return a.key < b.key; }

std::vector<Item> Numbered(const std::vector<float>& keys) {
  std::vector<Item> out;
  for (size_t i = 0; i < keys.size(); ++i) out.push_back({keys[i], static_cast<int>(i)});
  return out;
}

}  // namespace

// The same order as std::stable_sort, ties in arrival order, for lists around the merge
// widths' edges and with many ties.
TEST(StableSortTest, SortsLikeTheStandardStableSort) {
  std::vector<std::vector<float>> cases = {
      {}, {3}, {2, 1}, {1, 1}, {3, 2, 1}, {1, 2, 3, 4}, {5, 1, 5, 1, 5}, {2, 2, 2, 1, 1, 1, 0, 0},
  };
  for (int n : {15, 16, 17, 31, 32, 33, 1000}) {
    std::vector<float> keys;
    for (int i = 0; i < n; ++i) keys.push_back(static_cast<float>((i * 7919) % 13));
    cases.push_back(keys);
  }
  std::vector<Item> scratch;
  for (const auto& keys : cases) {
    std::vector<Item> mine = Numbered(keys), theirs = Numbered(keys);
    StableSort(mine, scratch, ByKey);
    std::stable_sort(theirs.begin(), theirs.end(), ByKey);
    ASSERT_EQ(mine.size(), theirs.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      EXPECT_EQ(mine[i].key, theirs[i].key) << "list of " << keys.size() << " at " << i;
      EXPECT_EQ(mine[i].arrival, theirs[i].arrival) << "list of " << keys.size() << " at " << i;
    }
  }
}

// Once the scratch list has grown, sorting a list no longer than it leaves both lists' storage
// where it was (nothing is allocated), and a comparison that is no order at all (NaN keys)
// still leaves a permutation of the items.
TEST(StableSortTest, ReusesItsScratchAndSurvivesNaNKeys) {
  std::vector<Item> scratch;
  std::vector<Item> items = Numbered({4, 3, 2, 1, 0, 9, 8, 7});
  StableSort(items, scratch, ByKey);
  const Item* a = items.data();
  const Item* b = scratch.data();
  const std::vector<Item> next = Numbered({1, 0, 3, 2, 5, 4, 7, 6});
  items.assign(next.begin(), next.end());  // into the storage it has
  StableSort(items, scratch, ByKey);
  const std::vector<const Item*> buffers = {items.data(), scratch.data()};
  EXPECT_TRUE((buffers[0] == a && buffers[1] == b) || (buffers[0] == b && buffers[1] == a));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  items = Numbered({nan, 2, nan, 1, 0, nan, 3, nan, nan, 5, 4});
  StableSort(items, scratch, ByKey);
  std::vector<int> arrivals;
  for (const Item& it : items) arrivals.push_back(it.arrival);
  std::sort(arrivals.begin(), arrivals.end());
  for (int i = 0; i < static_cast<int>(arrivals.size()); ++i) EXPECT_EQ(arrivals[static_cast<size_t>(i)], i);
}
