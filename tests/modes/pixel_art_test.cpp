#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/canon_dice_game.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "meta/data_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "modes/pixelart/human.hpp"
#include "modes/pixelart/pixel.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "modes/pixelart/stack.hpp"
#include "modes/pixelart/storage.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/services/simulated_review.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/camera.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/text.hpp"
#include "support/fake_ad_mediation.hpp"
#include "support/game_fixture.hpp"

namespace {
// "1" n times then "0" m times, joined as the store keeps them.
std::string Flags(int filled, int empty) {
  // Flags(2, 1) gives 1-1-0: the dash goes in front of every flag but the first.
  std::string s;
  for (int i = 0; i < filled + empty; ++i) s += std::string(i ? "-" : "") + (i < filled ? "1" : "0");
  return s;
}

std::vector<nlohmann::json> Events(const std::string& captured, const std::string& name) {
  std::vector<nlohmann::json> out;
  std::istringstream in(captured);
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("event", "") == name) out.push_back(j);
  }
  return out;
}
}  // namespace

class PixelArtTest : public GameSceneTest {
 protected:
  PixelArt* art = nullptr;
  Human* human = nullptr;

  void SetUp() override {
    Build();
    // The level set-up clears the bonus scene once, before the main menu shows.
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance && GameManager::Instance->isShopping; }));
    art = GameManager::Instance->canonDiceGame->pixelArt;
    human = art->human;
  }
  // A picture of side x side opaque pixels, with the stored flags given, laid out and played.
  void Play(int side, const std::string& stored) {
    // The flags and the picture index are stored before Show_PixelUI lays the picture out, since a
    // resumed picture takes its filled pixels from them. Index 0 is the single picture put in the
    // array below.
    Keys::DataPixel.Set(stored);
    Keys::CurrentPixelLevel.Set(0);
    art->pixelArtArray = {std::make_shared<Texture2D>(side, side, Color(0.9f, 0.2f, 0.3f, 1.0f))};
    art->Show_PixelUI();
    art->StartPixelArtGamePlay();
    Frames(1);
  }
  void StandAt(const Vector3& p) {
    human->transform()->SetPosition(p);
    Frames(2);
  }
  void StandIn(Storage* s) { StandAt(s->transform()->position()); }
  int Carried() const { return static_cast<int>(human->listStack.size()); }
  int Filled() const {
    int n = 0;
    for (Pixel* p : art->listPixel) n += p->isFilled ? 1 : 0;
    return n;
  }
  // Loads from the storage and walks over empty pixels until the back is empty; true when it
  // placed anything.
  bool CarryOneLoad(Storage* from) {
    // StandIn already runs two frames. With the two below that is time for 8 + 4 + 4 + 4 = 20
    // blocks, more than the 7 a 5 x 5 picture allows.
    StandIn(from);
    Frames(2);
    // Nothing on the back after standing there means the storage gave no block, which is what ends
    // the callers' loops.
    if (Carried() == 0) return false;
    for (Pixel* p : art->listPixel) {
      if (Carried() == 0 || art->isComplete) break;
      if (!p->isFilled) StandAt(p->transform()->position());
    }
    Frames(40);  // the last blocks land
    return true;
  }
  int PileBlocks() const {
    int n = 0;
    // Inactive children are left out, so this counts the blocks still shown, whereas childCount
    // would include them.
    for (Transform* pile : art->stackStorageArray)
      for (Transform* c : pile->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(PixelArtTest, AFreshPictureSplitsItsBlocksPaysTheEarningsAndEndsWithTheNormalStorageAtAbouthalf) {
  const int before = DataManager::Coin();
  Play(5, "");
  ASSERT_EQ(art->PixelCount(), 25);
  EXPECT_EQ(DataManager::Coin() - before, UIManager::Instance->halfCoin);
  art->StartPixelArtGamePlay();  // a second hand-over pays nothing more
  EXPECT_EQ(DataManager::Coin() - before, UIManager::Instance->halfCoin);
  EXPECT_EQ(art->storage->Number, 13);
  EXPECT_EQ(art->storageAds->Number, 12);
  std::vector<int> piles;
  for (Transform* pile : art->stackStorageArray) piles.push_back(static_cast<int>(pile->childCount()));
  EXPECT_EQ(piles, (std::vector<int>{4, 3, 3, 3}));
  EXPECT_EQ(art->limitNumberText->text, "0/7");
  EXPECT_EQ(art->percentText->text, "0%");

  // Stepping on a pixel with nothing carried leaves it empty.
  StandAt(art->listPixel[0]->transform()->position());
  EXPECT_FALSE(art->listPixel[0]->isFilled);

  StandIn(art->storage);
  EXPECT_EQ(Carried(), 7);
  EXPECT_EQ(art->storage->Number, 6);
  EXPECT_EQ(PileBlocks(), 6);
  EXPECT_EQ(art->limitNumberText->text, "7/7");

  int loads = 0;
  while (!art->isComplete && loads < 10 && CarryOneLoad(art->storage)) ++loads;
  ASSERT_TRUE(art->isComplete);
  // The 13 blocks go in loads of 7 and 6. The bonus is then over with 12 pixels empty, because the
  // video storage was never switched on.
  EXPECT_EQ(Filled(), 13);
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance->isComplete; }, 300));
  // Unfinished: the flags are kept and the same picture comes back.
  const std::string stored = Keys::DataPixel.Get();
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '1'), 13);
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '0'), 12);
  EXPECT_EQ(Keys::CurrentPixelLevel.Get(), 0);
  auto events = Events(Trace::TakeCaptured(), "pixel_art");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["phase"], "end");
  EXPECT_EQ(events[1]["filled"], 13);
  EXPECT_EQ(events[1]["total"], 25);
}

TEST_F(PixelArtTest, WithoutAnyPictureTheBonusPaysTheEarningsAndCompletesTheLevel) {
  art->pixelArtArray.clear();
  const int before = DataManager::Coin();
  art->Show_PixelUI();
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance->isComplete; }, 10));
  EXPECT_EQ(DataManager::Coin() - before, UIManager::Instance->halfCoin);
  // Without this, earnings of zero would satisfy the comparison above.
  EXPECT_GT(UIManager::Instance->halfCoin, 0);
}

TEST_F(PixelArtTest, StandingInAStorageLoadsFourBlocksAFrameUpToTheCarryLimit) {
  Play(10, "");
  ASSERT_EQ(art->storage->Number, 50);
  // The position is set directly because StandAt would let two frames go by before the counting
  // starts.
  human->transform()->SetPosition(art->storage->transform()->position());
  std::vector<int> loads;
  for (int frame = 0, last = 0; frame < 30; ++frame) {
    Frames(1);
    if (Carried() != last) loads.push_back(Carried() - last);
    last = Carried();
  }
  EXPECT_EQ(Carried(), 30);
  EXPECT_EQ(art->storage->Number, 20);
  // Four a pass: the entering frame has two (the touch is noticed before that frame's routines
  // run), every later frame one.
  ASSERT_EQ(loads.size(), 7u);
  // 8, then five times 4, then 2 makes 30 in seven steps. The last is cut short by the carry
  // limit, not by the storage, which still has 20.
  EXPECT_EQ(loads.front(), 8);
  for (size_t i = 1; i + 1 < loads.size(); ++i) EXPECT_EQ(loads[i], 4);
  EXPECT_EQ(loads.back(), 2);
}

TEST_F(PixelArtTest, AResumedPictureShowsItsBlocksAtOnceAndFinishesWhenTheStorageAndTheBackAreEmpty) {
  // The third level's bonus: its end offers the rating prompt and completes the level.
  Keys::levelGame.Set(2);
  // Both the stored level and the running game's copy are set, as the game is already built. The
  // value counts from zero: 2 is the third level, and the event below reports it as 3.
  GameManager::Instance->levelGame = 2;
  auto* review = dynamic_cast<SimulatedReview*>(ReviewService::Instance);
  ASSERT_NE(review, nullptr);
  // Throws away what was traced during the set-up, so that the publisher events counted at the end
  // come from this run.
  Trace::TakeCaptured();
  Play(5, Flags(13, 12));
  EXPECT_EQ(Filled(), 13);
  int placed = 0;
  for (Transform* c : art->art->transform()->children())
    if (Stack* s = c->gameObject()->GetComponent<Stack>()) placed += s->isPlaced() ? 1 : 0;
  EXPECT_EQ(placed, 13);
  EXPECT_EQ(art->percentText->text, "52%");
  // 12 pixels are empty, and the normal storage gets 25 / 2 = 12 because a resumed picture hands
  // out no odd extra.
  EXPECT_EQ(art->storage->Number, 12);
  EXPECT_EQ(art->storageAds->Number, 12);

  while (!art->isComplete && CarryOneLoad(art->storage)) {
    if (!art->isComplete) {
      EXPECT_LT(Filled(), 25);
    }
  }
  ASSERT_TRUE(art->isComplete);
  EXPECT_EQ(art->storage->Number, 0);
  EXPECT_EQ(Carried(), 0);
  EXPECT_EQ(Filled(), 25);
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance->isComplete; }, 300));
  // Finishing clears the flags and moves the index on, where an unfinished picture keeps both.
  EXPECT_EQ(Keys::DataPixel.Get(), "");
  EXPECT_EQ(Keys::CurrentPixelLevel.Get(), 1);
  EXPECT_EQ(art->percentText->text, "100%");
  Frames(10);
  EXPECT_EQ(review->requests, 1);
  EXPECT_EQ(Keys::levelGame.Get(), 3);
  EXPECT_TRUE(UIManager::Instance->CompleteUI->activeSelf());
  auto completed = Events(Trace::TakeCaptured(), "publisher");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["kind"], "Completed");
  EXPECT_EQ(completed[0]["level"], 3);
}

TEST_F(PixelArtTest, FlagsOfAnotherPictureNeverLeaveABonusThatCannotEnd) {
  struct Case {
    const char* what;
    std::string stored;
    int filledAtStart;
    bool endsAtStart;
  } cases[] = {
      // More flags than pixels, every one filled: nothing to place, the bonus ends at once.
      {"more flags than pixels", Flags(30, 0), 25, true},
      // One empty pixel but twelve blocks: it ends once that pixel has its block.
      {"fewer empty pixels than blocks", Flags(24, 1), 24, false},
      {"a broken text", "1-x-1-1-", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(5, c.stored);
    // In the broken text the pieces 1, x, 1, 1 and an empty one fill pixels 0, 2 and 3, which
    // makes 3.
    EXPECT_EQ(Filled(), c.filledAtStart);
    Frames(2);
    EXPECT_EQ(art->isComplete, c.endsAtStart);
    // A load that places nothing adds 10, which ends the loop instead of letting it spin.
    for (int loads = 0; !art->isComplete && loads < 10;) loads += CarryOneLoad(art->storage) ? 1 : 10;
    EXPECT_TRUE(art->isComplete);
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance->isComplete; }, 400));
    // The scene is used again for the next case, whose wait would otherwise end at once on this
    // flag.
    GameManager::Instance->isComplete = false;
    art->HidePixelArt();
  }
}

TEST_F(PixelArtTest, TheVideoStorageWaitsThreeSecondsOfStandingThenGivesBlocksAndTheBonusFillsThePicture) {
  FakeAdMediation ads;
  Play(5, "");
  Storage* video = art->storageAds;
  Frames(1);
  EXPECT_TRUE(video->lockRewardAdsButton->activeSelf());
  EXPECT_FALSE(video->trigger->activeSelf());
  StandIn(video);
  Frames(60);
  EXPECT_EQ(video->timer, 0.0f);

  ads.available = true;
  Frames(1);
  EXPECT_FALSE(video->lockRewardAdsButton->activeSelf());
  ASSERT_TRUE(video->trigger->activeSelf());
  // Steps out and in again so that the touch begins with the trigger switched on.
  StandAt(Vector3(0.0f, 0.0f, -20.0f));
  StandIn(video);
  Frames(118);
  // StandIn's 2 frames and these 118 make 120, which is 2 seconds at 60 frames a second.
  EXPECT_NEAR(video->timer, 2.0f, 0.05f);
  StandAt(art->storage->transform()->position() + Vector3(0.0f, 0.0f, -3.0f));
  Frames(58);
  // 60 frames away take one second off, so the timer runs back rather than starting over.
  EXPECT_NEAR(video->timer, 1.0f, 0.05f);
  StandIn(video);
  EXPECT_TRUE(ads.shown.empty());
  // With StandIn's 2 frames this adds a little over 2.1 seconds to the 1 left, which passes the 3
  // seconds needed.
  Frames(125);
  ASSERT_EQ(ads.shown, (std::vector<std::string>{"Mulitply_Stack"}));
  // Showing the video is not enough; the storage turns active after Finish(true).
  EXPECT_FALSE(video->isActiveStorageAds);
  ads.Finish(true);
  EXPECT_TRUE(video->isActiveStorageAds);

  // The normal storage's share is placed, yet with the video storage on the bonus goes on.
  while (CarryOneLoad(art->storage)) {
  }
  EXPECT_EQ(art->storage->Number, 0);
  EXPECT_FALSE(art->isComplete);
  StandAt(Vector3(0.0f, 0.0f, -20.0f));
  while (!art->isComplete && CarryOneLoad(video)) {
  }
  EXPECT_TRUE(art->isComplete);
  EXPECT_EQ(Filled(), 25);
}

TEST_F(PixelArtTest, TheCarrierWalksWithTheKeysOrADragAndStaysWithinItsLimits) {
  Play(8, "");
  const Vector3 limit = art->limitPosition;
  ASSERT_GT(limit.x, 0.0f);
  // With the developer keys on, D walks right here instead of erasing the store.
  DeveloperKeys::enabled = true;
  const int coins = DataManager::Coin();
  struct Case {
    KeyCode key;
    int axis;
    // The walkable area is even about zero in x but not in z: it reaches 3 + limit.z one way and 6
    // + limit.z the other.
    float end;
  } cases[] = {{KeyCode::RightArrow, 0, limit.x + 3.0f}, {KeyCode::A, 0, -3.0f - limit.x},
               {KeyCode::UpArrow, 2, limit.z + 3.0f},    {KeyCode::S, 2, -6.0f - limit.z},
               {KeyCode::D, 0, limit.x + 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    human->transform()->SetPosition(Vec3::zero);
    Input::KeyDown(c.key);
    Frames(300);
    EXPECT_EQ(human->anim->lastTrigger(), "IsRun");
    Input::KeyUp(c.key);
    Frames(5);
    EXPECT_EQ(human->anim->lastTrigger(), "IsIdle");
    EXPECT_FLOAT_EQ(human->transform()->position()[c.axis], c.end);
  }
  DeveloperKeys::enabled = false;
  EXPECT_EQ(DataManager::Coin(), coins);
  // An erased store would show up as changed coins, which needs a starting amount above zero.
  EXPECT_GT(coins, 0);
  // A press anywhere and a drag to the right walks to the right.
  human->transform()->SetPosition(Vec3::zero);
  Input::PointerDown(Vector2(300.0f, 300.0f));
  Frames(1);
  Input::PointerMove(Vector2(600.0f, 300.0f));
  Frames(30);
  Input::PointerUp(Vector2(600.0f, 300.0f));
  EXPECT_GT(human->transform()->position().x, 1.0f);
  EXPECT_NEAR(human->transform()->position().z, 0.0f, 1e-3f);
}

// The camera looks down from just behind the carrier, and the blocks pile up on its back: on
// screen, a full load must stay below the carrier's head, leaving the picture ahead in view.
TEST_F(PixelArtTest, AFullLoadOnTheCarriersBackLeavesThePictureInView) {
  Play(12, "");
  StandIn(art->storage);
  Frames(30);
  ASSERT_EQ(Carried(), 43);
  const Camera* cam = Camera::main;
  const Transform* top = human->listStack.back()->transform();
  const Vector3 pileTop = cam->WorldToScreenPoint(top->position() + Vec3::up * (0.5f * top->lossyScale().y));
  const Vector3 head = cam->WorldToScreenPoint(human->transform()->position() + Vec3::up * 1.9f);
  EXPECT_GT(pileTop.z, 0.0f);
  EXPECT_LT(pileTop.y, head.y) << "the pile stands over the picture ahead";
}

// The walking hint shows as a bonus starts and goes once the carrier has walked a moment, so it
// no longer stands over the storages' counts; the next bonus shows it again.
TEST_F(PixelArtTest, TheWalkingHintGoesOnceTheCarrierHasWalked) {
  Play(4, "");
  ASSERT_NE(human->walkHint, nullptr);
  EXPECT_TRUE(human->walkHint->activeInHierarchy());
  Frames(120);  // standing still keeps it
  EXPECT_TRUE(human->walkHint->activeInHierarchy());
  Input::KeyDown(KeyCode::LeftArrow);
  engine.RunFor(Human::kHintWalkSeconds * 0.5f);
  EXPECT_TRUE(human->walkHint->activeSelf());
  engine.RunFor(Human::kHintWalkSeconds * 0.6f);
  Input::KeyUp(KeyCode::LeftArrow);
  EXPECT_FALSE(human->walkHint->activeSelf());
  Play(4, "");
  EXPECT_TRUE(human->walkHint->activeSelf());
}

// The blocks set down are stored only at the bonus's end; closing the game during the carrying
// game keeps them for the next bonus as that end would.
TEST_F(PixelArtTest, BlocksSetDownBeforeTheGameClosesAreKeptForTheNextBonus) {
  Play(5, "");
  ASSERT_TRUE(CarryOneLoad(art->storage));
  ASSERT_FALSE(art->isComplete);
  const int filled = Filled();
  ASSERT_GT(filled, 0);
  EXPECT_EQ(Keys::DataPixel.Get(), "");
  engine.UnloadScene();  // the window closed
  const std::string stored = Keys::DataPixel.Get();
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '1'), filled);
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '0'), 25 - filled);
}
