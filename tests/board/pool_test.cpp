/*
 * Checks the typed pool, through a small Piece pool, and the general PoolManager. Take returns the
 * lowest free entry and adds one when none is free, but it does not show the entry: the caller
 * must activate it, or the next Take returns it again. An entry counts as free when it is not
 * visible in the hierarchy, so a hidden parent frees it too.
 */
#include <gtest/gtest.h>

#include "board/pool_manager.hpp"
#include "board/typed_pool.hpp"
#include "support/scene_fixture.hpp"

namespace {
struct Piece : Behaviour {};

class PiecePool : public TypedPool<Piece> {
 public:
  // Sets the inherited fillBatch, which paces how many entries a frame adds while the pool fills.
  explicit PiecePool(int batch) { fillBatch = batch; }
};

Prefab PiecePrefab() {
  return [](Scene& s, Transform* parent) {
    GameObject* go = s.CreateGameObject("piece", parent);
    go->AddComponent<Piece>();
    return go;
  };
}
}  // namespace

class PoolTest : public SceneTest {
 protected:
  // The amount and prefab are set after the component is added, which works because the filling
  // begins only with the first frame.
  PiecePool* MakePool(int amount, int batch) {
    GameObject* go = scene().CreateGameObject("pool");
    auto* pool = go->AddComponent<PiecePool>(batch);
    pool->amount = amount;
    pool->templatePrefab = PiecePrefab();
    return pool;
  }
};

TEST_F(PoolTest, TakingTwiceWithoutShowingGivesTheSameEntryAndAnEmptyPoolGrows) {
  PiecePool* pool = MakePool(0, 1);
  // With an amount of 0 the frames add nothing, so the first Take has to create the entry itself.
  Frames(2);
  EXPECT_TRUE(pool->listObject.empty());
  Piece* a = pool->Take();
  Piece* b = pool->Take();
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  a->gameObject()->SetActive(true);
  Piece* c = pool->Take();
  EXPECT_NE(a, c);
  EXPECT_EQ(pool->listObject.size(), 2u);
}

// The first step adds one entry, later frames a batch each, up to the amount: batch 20 for 50
// entries gives 1, 21, 41 and then 50, not 61. A batch of 0 fills the pool in a single frame.
TEST_F(PoolTest, FillsArePacedByTheirBatch) {
  struct Case {
    int batch;
    std::vector<size_t> sizesAfterEachFrame;  // after Start's first step, then each frame
  } cases[] = {
      {1, {1, 2, 3, 4}},
      {20, {1, 21, 41, 50}},
      {0, {50, 50, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.batch);
    // Drops the previous case's pool before a new one is made.
    engine.UnloadScene();
    PiecePool* pool = MakePool(c.batch == 1 ? 4 : 50, c.batch);
    for (size_t expected : c.sizesAfterEachFrame) {
      Frames(1);
      EXPECT_EQ(pool->listObject.size(), expected);
    }
  }
}

TEST_F(PoolTest, AnEntryUnderAHiddenParentCountsAsFree) {
  PiecePool* pool = MakePool(0, 1);
  Piece* a = pool->Take();
  GameObject* holder = scene().CreateGameObject("holder");
  a->transform()->SetParent(holder->transform());
  a->gameObject()->SetActive(true);
  // While the holder is visible the entry is in use. Hiding the holder frees it although its own
  // active flag stays true.
  EXPECT_NE(pool->Take(), a);
  holder->SetActive(false);
  EXPECT_EQ(pool->Take(), a);
}

TEST_F(PoolTest, ATakeGivesTheLowestFreeEntryWhereverEntriesAreFreedOrShownAgain) {
  PiecePool* pool = MakePool(0, 1);
  // Showing each entry at once leaves none free, so the pool grows by one per round to 200.
  for (int i = 0; i < 200; ++i) pool->Take()->gameObject()->SetActive(true);
  ASSERT_EQ(pool->listObject.size(), 200u);
  GameObject* holder = scene().CreateGameObject("holder");
  Piece* late = pool->listObject[130];
  // Entry 130 hangs under the holder, so it can be freed and taken back without touching its own
  // flag.
  late->transform()->SetParent(holder->transform());
  pool->listObject[150]->gameObject()->SetActive(false);
  pool->listObject[63]->gameObject()->SetActive(false);
  pool->listObject[64]->gameObject()->SetActive(false);
  EXPECT_EQ(pool->Take(), pool->listObject[63]);  // the last of the first 64, before the next 64
  pool->listObject[63]->gameObject()->SetActive(true);
  EXPECT_EQ(pool->Take(), pool->listObject[64]);
  pool->listObject[64]->gameObject()->SetActive(true);
  holder->SetActive(false);
  // 130 comes before the free 150. Showing the holder again takes 130 out of the running, and 150
  // is next.
  EXPECT_EQ(pool->Take(), late);
  holder->SetActive(true);
  EXPECT_EQ(pool->Take(), pool->listObject[150]);
  pool->listObject[150]->gameObject()->SetActive(true);
  EXPECT_EQ(pool->Take(), pool->listObject[200]);  // all in use: the pool grows
}

TEST_F(PoolTest, GeneralPoolPicksTheLastRecordOfANameAndRefreshAllHidesEverything) {
  // The records are added inside the prefab function, so they are there before the new manager
  // wakes and fills its lists.
  scene().Instantiate([](Scene& s, Transform*) {
    GameObject* go = s.CreateGameObject("PoolManager");
    auto* pm = go->AddComponent<PoolManager>();
    GameObject* first = s.CreateGameObject("first", go->transform());
    GameObject* second = s.CreateGameObject("second", go->transform());
    pm->ObjectPools.push_back({first, 2, PiecePrefab(), PoolManager::NameObject::Dice, {}});
    pm->ObjectPools.push_back({second, 1, PiecePrefab(), PoolManager::NameObject::Dice, {}});
    return go;
  });
  PoolManager* pm = PoolManager::Instance;
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(pm->ObjectPools[0].listObject.size(), 2u);
  GameObject* dice = pm->GetObject(PoolManager::NameObject::Dice);
  ASSERT_NE(dice, nullptr);
  // Both records carry the name Dice; the parent shows that the entry came from the later one.
  EXPECT_EQ(dice->transform()->parent()->gameObject()->name, "second");
  // A name without a record gives null instead of a new object.
  EXPECT_EQ(pm->GetObject(PoolManager::NameObject::CubeBreak), nullptr);
  dice->SetActive(true);
  pm->RefreshAll();
  EXPECT_FALSE(dice->activeSelf());
}
