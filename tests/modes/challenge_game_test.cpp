/*
 * Tests the challenge level, in which a picture made of cubes is shot down. SetUp swaps the game's
 * pictures for generated ones and waits for the cubes; the tests then call ActivePhysics and Hide
 * in place of bullets and step frames. The first ActivePhysics sheds the cubes above 1,300 into
 * the pool and starts the rest falling in slices, Hide takes a cube off listCubeChallenge, and
 * shooting the last one wins the level. Other cases cover reading picture records from disk and
 * the ordinary level played when there is no picture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/canon_dice_game.hpp"
#include "board/pool_bullet_colour.hpp"
#include "game/game_manager.hpp"
#include "meta/data_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "modes/challenge/challenge_game.hpp"
#include "modes/challenge/cube_challenge.hpp"
#include "modes/challenge/level_data.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "players/bullet.hpp"
#include "scene/challenge_prefabs.hpp"
#include "support/game_fixture.hpp"

namespace fs = std::filesystem;

namespace {
// A picture of n cubes in a block 20 wide, as a record.
std::string Record(int n) {
  LevelData d;
  d.scale = 0.5f;
  for (int i = 0; i < n; ++i) {
    d.posArray.push_back(Vector3((i % 20) * 0.5f - 5.0f, (i / 60) * 0.5f + 0.25f, ((i / 20) % 3) * 0.5f));
    d.colorArray.push_back(Color(0.2f, 0.6f, 1.0f, 1.0f));
  }
  return d.ToJson().dump();
}

// Reads the captured trace as one JSON object a line. The false passed to parse turns exceptions
// off, so a line that is not JSON comes back discarded and is passed over.
int Count(const std::string& captured, const std::string& name) {
  int n = 0;
  std::istringstream in(captured);
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("event", "") == name) ++n;
  }
  return n;
}
}  // namespace

class ChallengeGameTest : public GameSceneTest {
 protected:
  ChallengeGame* game() { return ChallengeGame::Instance; }
  // A challenge level set up on the given pictures, ready to be shot at.
  void SetUp(std::vector<int> pictureSizes, int storedIndex = 0) {
    Keys::levelGame.Set(4);
    Build({{"isChallengeLevel", "true"}});
    game()->datas.clear();
    game()->dataNames.clear();
    std::string error;
    for (size_t k = 0; k < pictureSizes.size(); ++k)
      ASSERT_TRUE(game()->AddPicture("picture" + std::to_string(k), Record(pictureSizes[k]), error)) << error;
    Keys::ChallengeLevel.Set(storedIndex);
    ASSERT_TRUE(RunUntil([&] { return GameManager::Instance->isShopping && !game()->listCubeChallenge.empty(); }));
    ASSERT_TRUE(GameManager::Instance->isChallengeGame);
  }
  // A cube is kinematic, held in its place, until physics is switched on for it.
  int Falling() {
    int n = 0;
    for (CubeChallenge* c : game()->listCubeChallenge) n += c->rigid->isKinematic() ? 0 : 1;
    return n;
  }
};

TEST_F(ChallengeGameTest, TheFirstHitQuietlyRemovesWhatIsAbove1300AndSetsTheRestFallingInSlices) {
  struct Case {
    int cubes, removed;
  } cases[] = {{1500, 200}, {1301, 1}, {1300, 0}, {400, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cubes << " cubes");
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    SetUp({c.cubes});
    ASSERT_EQ(game()->maxCube, c.cubes);
    // A copy, because ActivePhysics takes cubes out of the list; those cubes live on in the pool
    // and can still be asked about.
    const std::vector<CubeChallenge*> built = game()->listCubeChallenge;
    game()->ActivePhysics();
    EXPECT_EQ(game()->currentCube, c.removed);
    EXPECT_EQ(static_cast<int>(game()->listCubeChallenge.size()), c.cubes - c.removed);
    // Only the first 1,000 list positions are ever chosen, and each removal moves the cubes
    // behind it up by one: no cube built past position 1,000 + removed can go.
    int shrinking = 0, beyondReach = 0;
    for (size_t i = 0; i < built.size(); ++i) {
      shrinking += built[i]->isAnimHide ? 1 : 0;
      if (static_cast<int>(i) >= 1000 + c.removed) beyondReach += built[i]->isAnimHide ? 1 : 0;
    }
    EXPECT_EQ(shrinking, c.removed);
    EXPECT_EQ(beyondReach, 0);
    // Physics comes on a slice at a time, not all in one frame.
    Frames(1);
    EXPECT_GT(Falling(), 0);
    EXPECT_LT(Falling(), static_cast<int>(game()->listCubeChallenge.size()));
    // A second contact neither removes more cubes nor starts the slices again.
    game()->ActivePhysics();
    EXPECT_EQ(game()->currentCube, c.removed);
    Frames(170);  // 1,300 cubes at 8 a frame, and the second's shrink
    EXPECT_EQ(Falling(), static_cast<int>(game()->listCubeChallenge.size()));
    int stillShown = 0;
    // A cube that has finished shrinking is switched off, so none may be both marked and active.
    for (CubeChallenge* cube : built) stillShown += cube->isAnimHide && cube->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(stillShown, 0);
  }
}

TEST_F(ChallengeGameTest, AShrinkingCubeIsNeitherBrokenNorSetFallingByAShot) {
  SetUp({1310});
  game()->ActivePhysics();
  // The ten quietly removed cubes have left the list for the pool, where they shrink away.
  CubeChallenge* shrinking = nullptr;
  Transform* pool = game()->cubeChallengePool->transform();
  for (int i = 0; i < pool->childCount() && !shrinking; ++i) {
    auto* c = pool->GetChild(i)->gameObject()->GetComponent<CubeChallenge>();
    if (c && c->isAnimHide && c->gameObject()->activeSelf()) shrinking = c;
  }
  ASSERT_NE(shrinking, nullptr);
  // The shrinking cubes are already counted here, so a Hide that went through would count one of
  // them twice.
  const int removed = game()->currentCube;
  shrinking->Hide();
  shrinking->ActivePhysics();
  EXPECT_TRUE(shrinking->gameObject()->activeSelf());
  EXPECT_TRUE(shrinking->rigid->isKinematic());
  EXPECT_EQ(game()->currentCube, removed);
}

TEST_F(ChallengeGameTest, ShootingTheLastCubeWinsAndTheNextPictureWrapsToTheFirst) {
  // With two pictures the next index is (played + 1) % 2, so playing 1 leads back to 0. A stored
  // number that names no picture plays picture 0; adding one to 2147483647 itself would overflow
  // an int.
  struct Case {
    int stored, played, next;
  } cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 0, 1}, {-1, 0, 1}, {2147483647, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored ChallengeLevel " << c.stored);
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    // Drops what earlier cases traced, so the level_end counted below belongs to this one.
    Trace::TakeCaptured();
    SetUp({30, 40}, c.stored);
    EXPECT_EQ(game()->maxCube, c.played == 0 ? 30 : 40);
    GameManager::Instance->OnClick_StartGame();
    const int coins = DataManager::Coin();
    // Shots touching every cube, as the bullets do.
    while (!game()->listCubeChallenge.empty()) {
      // Only the first call has an effect. Hide takes the front cube off the list, which is what
      // ends the loop.
      game()->ActivePhysics();
      game()->listCubeChallenge.front()->Hide();
    }
    EXPECT_EQ(game()->currentCube, game()->maxCube);
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance->isComplete && Keys::levelGame.Get() == 5; }, 120));
    EXPECT_EQ(Keys::ChallengeLevel.Get(), c.next);
    // No pixel-art bonus paid earnings, so the complete card shows none.
    ASSERT_TRUE(RunUntil([] { return UIManager::Instance->CompleteUI->activeSelf(); }, 10));
    EXPECT_EQ(DataManager::Coin(), coins);
    for (GameObject* go : UIManager::Instance->completeEarningsRow) EXPECT_FALSE(go->activeSelf()) << go->name;
    // The caption comes down into the row's room rather than leaving a gap under it.
    EXPECT_EQ(UIManager::Instance->completeCaption->anchoredPosition(), UIManager::Instance->completeCaptionAlone);
    EXPECT_LT(UIManager::Instance->completeCaptionAlone.y, UIManager::Instance->completeCaptionWithEarnings.y);
    const std::string captured = Trace::TakeCaptured();
    EXPECT_EQ(Count(captured, "level_end"), 1);
  }
}

TEST_F(ChallengeGameTest, ShotsHideThemselvesOnceNoChallengeCubeIsLeft) {
  SetUp({20});
  game()->listCubeChallenge.clear();
  // A shot launched after the picture is gone does not outlive its next frame.
  GameManager::Instance->canonDiceGame->GenerateBullet(0, game()->player, 0, Bullet::TypeBullet::Bullet, 1);
  auto live = [] {
    // Hidden bullets stay in the pool's list, so only the active ones are counted.
    int n = 0;
    for (Bullet* b : PoolBullet_Yellow::Instance->listObject) n += b->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(live(), 1);
  Frames(2);
  EXPECT_EQ(live(), 0);
}

TEST(ChallengePicturesTest, ABrokenOrMissingRecordIsSkippedByNameAndTheOthersKept) {
  // The process id keeps runs going on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("cubefront_challenge_records-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Six names, of which two load: broken stops in mid-record, mismatched has a position but no
  // colour, missing has no file, and ../escape is a path rather than a plain name. Each stream is
  // a temporary, closed at the end of its statement, so the files are complete before LoadPictures
  // reads them.
  std::ofstream(dir / "index.json") << R"({"pictures": ["good", "broken", "mismatched", "missing", "../escape", "second"]})";
  std::ofstream(dir / "good.json") << Record(5);
  std::ofstream(dir / "second.json") << Record(7);
  std::ofstream(dir / "broken.json") << "{\"scale\": 0.5,";
  std::ofstream(dir / "mismatched.json") << R"({"scale": 0.5, "posArray": [{"x":0,"y":0,"z":0}], "colorArray": []})";
  Scene scene;
  ChallengeGame* game = scene.CreateGameObject("c")->AddComponent<ChallengeGame>();
  EXPECT_EQ(ChallengePrefabs::LoadPictures(*game, dir.string()), 2);
  EXPECT_EQ(game->dataNames, (std::vector<std::string>{"good", "second"}));
  fs::remove_all(dir);
  ChallengeGame* none = scene.CreateGameObject("d")->AddComponent<ChallengeGame>();
  EXPECT_EQ(ChallengePrefabs::LoadPictures(*none, (dir / "nowhere").string()), 0);
  EXPECT_FALSE(none->HasPicture());
}

// Uses the plain fixture, because the SetUp above waits for cubes and none come here.
class ChallengeFallbackTest : public GameSceneTest {};

TEST_F(ChallengeFallbackTest, WithNoUsablePictureTheFifthLevelIsAnOrdinaryOne) {
  Keys::levelGame.Set(4);
  Build({{"isChallengeLevel", "true"}});
  // Emptied after Build but before the frames in which the kind of level is settled.
  ChallengeGame::Instance->datas.clear();
  ChallengeGame::Instance->dataNames.clear();
  Trace::TakeCaptured();
  Frames(90);
  EXPECT_FALSE(GameManager::Instance->isChallengeGame);
  EXPECT_GT(GameManager::Instance->canonDiceGame->listPlayer.size(), 1u);
}

TEST_F(ChallengeGameTest, ACubeAsleepOnACubeThatBreaksFallsInsteadOfHangingOutOfReach) {
  // 120 cubes make two layers of 60; cubes 0 and 60 share x and z and are 0.5 apart in height.
  SetUp({120});
  // Two cubes of the picture, one on the other, fallen and gone to sleep.
  CubeChallenge* below = game()->listCubeChallenge[0];
  CubeChallenge* above = game()->listCubeChallenge[60];
  const Vector3 at = below->transform()->position();
  ASSERT_NEAR(above->transform()->position().y - at.y, 0.5f, 1e-4f);
  game()->ActivePhysics();
  // Both have to be asleep first: the physics step does not move a sleeping body, so the upper
  // cube falls only if breaking the lower one wakes it.
  ASSERT_TRUE(RunUntil([&] { return below->rigid->IsSleeping() && above->rigid->IsSleeping(); }, 600));
  below->Hide();
  Frames(30);
  // It started 0.5 above the lower cube's old place, so being less than 0.1 above it means it has
  // dropped into the gap.
  EXPECT_LT(above->transform()->position().y, at.y + 0.1f);
}
