/*
 * Tests the item shops at two levels. ShopTest wires one UI to bare objects: Build makes the
 * scene, Start sets the shop up, and the tests then call its methods and step frames by hand.
 * GameShopTest brings the whole game up to its menu and drives the turret and block shops with
 * taps, drags and direct calls, checking that the worn item reaches CanonDiceGame. Ownership, the
 * worn item and coins live in PlayerPrefs, which outlasts an unloaded scene, so a test that
 * rebuilds the scene has to clear that store or expect its earlier values. The settling rule of
 * ScrollSnap is checked apart, on plain numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/complete_ui.hpp"
#include "meta/data_manager.hpp"
#include "meta/ingredient.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui.hpp"
#include "meta/ui_manager.hpp"
#include "meta/unlock_ingredient.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/audio/audio_service.hpp"
#include "players/player.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_snap.hpp"
#include "platform/ui/text.hpp"
#include "scene/menu_pilot.hpp"
#include "support/game_fixture.hpp"

namespace {
GameObject* Looks(Scene& s, Transform* parent, const char* name) {
  GameObject* go = s.CreateGameObject(name, parent);
  go->AddComponent<RectTransform>();
  return go;
}
}  // namespace

// One shop on its own: bare templates, its page view and its popup; no battle to dress.
class ShopTest : public SceneTest {
 protected:
  // The store is reopened in memory before and after, so what one test buys or wears cannot reach
  // the next, and the first Start finds a new player.
  ShopTest() { PlayerPrefs::store().OpenInMemory(); }
  ~ShopTest() override { PlayerPrefs::store().OpenInMemory(); }

  // The name picks the stored keys, such as Current_block and block0 for "block", and with them
  // which items are reserved. Build only wires up the fields; pages, dots and items come from
  // Start.
  void Build(const std::string& name, int items) {
    engine.LoadScene([&](Scene& s) {
      shop = s.CreateGameObject("Shop")->AddComponent<UI>();
      shop->nameItem = name;
      shop->listData.assign(static_cast<size_t>(items), nullptr);
      GameObject* view = Looks(s, nullptr, "View");
      snap = view->AddComponent<ScrollSnap>();
      snap->content = Looks(s, view->transform(), "Content")->GetComponent<RectTransform>();
      shop->pageView_Ingredient = snap;
      shop->pageIngredientParent = snap->content->transform();
      shop->paginationIngredientParent = Looks(s, nullptr, "Dots")->transform();
      // A template is a callable that builds a fresh object under the given parent. Grid has to be
      // the page's first child: the page test counts the items under GetChild(0).
      shop->pageIngredientPrefab = [](Scene& sc, Transform* parent) {
        GameObject* page = Looks(sc, parent, "Page");
        Looks(sc, page->transform(), "Grid");
        return page;
      };
      shop->dotPrefab = [](Scene& sc, Transform* parent) {
        GameObject* dot = Looks(sc, parent, "Dot");
        dot->AddComponent<Image>();
        return dot;
      };
      // The parts are bare objects, enough to read an item's state from which of them is active
      // and from how often its outline was triggered.
      shop->ingredientPrefab = [](Scene& sc, Transform* parent) {
        GameObject* root = Looks(sc, parent, "Item");
        auto* item = root->AddComponent<Ingredient>();
        item->lockObject = Looks(sc, root->transform(), "Lock");
        item->unlockObject = Looks(sc, root->transform(), "Owned");
        item->selectObject = Looks(sc, root->transform(), "Selected");
        item->outlineAnimator = Looks(sc, root->transform(), "Outline")->AddComponent<Animator>();
        return root;
      };
      GameObject* popup = Looks(s, nullptr, "Popup");
      // Starts hidden, so finding it active later shows that a purchase opened it.
      popup->SetActive(false);
      shop->unlockIngredientScript = popup->AddComponent<UnlockIngredient>();
      shop->btnBuyCoinAnimator = Looks(s, nullptr, "Buy")->AddComponent<Animator>();
    });
  }
  void Start() {
    shop->OnStart();
    Frames(1);
  }
  // Owns every item but the ones listed (reserved items stay as they are).
  void OwnAllBut(std::set<int> left) {
    // SetIngredient grants an item without wearing it; one UpdateShop after the loop refreshes the
    // looks.
    for (int id = 0; id < shop->itemCount(); ++id)
      if (!left.count(id) && !shop->IsReserved(id)) shop->SetIngredient(id);
    shop->UpdateShop();
  }
  // The popup's OK, then the reveal of the new item.
  void AcceptAndReveal() {
    // 40 frames outlast both the page step and the reveal's delay, so the next purchase starts
    // from rest.
    shop->unlockIngredientScript->Onclick_OK();
    Frames(40);
  }
  int Bubbles() const { return shop->btnBuyCoinAnimator->TriggerCount("Bubble"); }
  bool Shown(GameObject* go) const { return go->activeSelf(); }

  UI* shop = nullptr;
  ScrollSnap* snap = nullptr;
};

TEST_F(ShopTest, ItemsFillPagesOfNineWithADotEach) {
  // The page count is the item count divided by nine, rounded up: 19 items make 3 pages holding 9,
  // 9 and 1, and 0 items make no page.
  struct Case {
    int items, pages;
  } cases[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {18, 2}, {19, 3}, {20, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    Build("skin", c.items);
    Start();
    ASSERT_EQ(snap->pageCount(), c.pages);
    EXPECT_EQ(shop->paginationIngredientParent->childCount(), c.pages);
    EXPECT_EQ(snap->dots.size(), static_cast<size_t>(c.pages));
    ASSERT_EQ(shop->listItem.size(), static_cast<size_t>(c.items));
    for (int p = 0; p < c.pages; ++p)
      EXPECT_EQ(snap->content->transform()->GetChild(p)->GetChild(0)->childCount(), std::min(9, c.items - 9 * p));
    // IDs run on across the pages, so an item's ID is also its index in listItem.
    for (int id = 0; id < c.items; ++id) EXPECT_EQ(shop->listItem[static_cast<size_t>(id)]->ID, id);
    engine.UnloadScene();
  }
}

TEST_F(ShopTest, ANewPlayerOwnsAndWearsItemZeroAndHasBoughtNothing) {
  Build("block", 14);
  Start();
  // Saved games hold these names.
  EXPECT_EQ(PlayerPrefs::GetInt("FirstInit_block", 0), 1);
  // The default passed to GetInt differs from the value expected, so a key that was never written
  // fails here too.
  EXPECT_EQ(PlayerPrefs::GetInt("last_block", 0), -1);
  EXPECT_TRUE(PlayerPrefs::HasKey("Current_block"));
  EXPECT_EQ(PlayerPrefs::GetInt("block0", 0), 1);
  // -1 means nothing bought yet; item 0 is a gift and does not count as a purchase.
  EXPECT_EQ(shop->LastIngredient(), -1);
  EXPECT_EQ(shop->CurrentSkinPlayer(), 0);
  EXPECT_TRUE(shop->IsOwned(0));
  Ingredient* first = shop->listItem[0];
  EXPECT_TRUE(Shown(first->selectObject));
  EXPECT_FALSE(Shown(first->lockObject));
  Ingredient* locked = shop->listItem[1];
  EXPECT_TRUE(Shown(locked->lockObject));
  EXPECT_FALSE(Shown(locked->selectObject));

  // A later start keeps what the first one set up.
  shop->SetLastIngredient(4);
  engine.UnloadScene();
  Build("block", 14);
  Start();
  EXPECT_EQ(shop->LastIngredient(), 4);
}

TEST_F(ShopTest, TheRandomUnlockNeverDrawsReservedBlocksAndEndsWhenNothingIsLeft) {
  Build("block", 14);
  Start();
  DataManager::SetCoin(10000, "test");
  // The draw is made on the press, so LastIngredient can be read before the popup is accepted. A
  // set drops repeats: ten presses giving ten members means that no item came twice.
  std::set<int> drawn;
  for (int i = 0; i < 10; ++i) {
    shop->OnClick_UnlockCoin();
    drawn.insert(shop->LastIngredient());
    AcceptAndReveal();
  }
  // Of the 14 blocks, item 0 is owned from the start and 5, 6 and 7 are reserved, which leaves ten
  // to draw.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(DataManager::Coin(), 10000 - 10 * UI::kUnlockPrice);
  EXPECT_FALSE(shop->CanUnlock());

  // Nothing left: the button only bubbles, and a direct unlock grants nothing (and returns).
  const int bubbles = Bubbles();
  shop->OnClick_UnlockCoin();
  // Called without the button: a draw that kept trying until it hit a free item would never return
  // here.
  shop->UnlockIngredient();
  EXPECT_EQ(Bubbles(), bubbles + 1);
  EXPECT_EQ(DataManager::Coin(), 10000 - 10 * UI::kUnlockPrice);
  EXPECT_FALSE(shop->justBuy);
  for (int reserved : {5, 6, 7}) EXPECT_FALSE(shop->IsOwned(reserved)) << reserved;
}

TEST_F(ShopTest, ATurretShopWithOnlyReservedSkinsLeftSellsNothing) {
  Build("skin", 10);
  Start();
  // With 0 owned from the start, these three leave only reserved skins among the ten: 2, 3, 5, 6,
  // 8 and 9. The 1000 coins cover the price, so a lack of coins cannot explain the refusal.
  for (int id : {1, 4, 7}) shop->SetIngredient(id);
  DataManager::SetCoin(1000, "test");
  shop->OnClick_UnlockCoin();
  EXPECT_EQ(Bubbles(), 1);
  EXPECT_EQ(DataManager::Coin(), 1000);
  EXPECT_FALSE(Shown(shop->unlockIngredientScript->gameObject()));
  EXPECT_EQ(shop->LastIngredient(), -1);
}

TEST_F(ShopTest, OneUnlockCostsExactlyThePrice) {
  // One coin either side of the price: 299 buys nothing, 300 leaves 0 and 301 leaves 1.
  struct Case {
    int balance;
    bool bought;
  } cases[] = {{299, false}, {300, true}, {301, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    Build("skin", 10);
    Start();
    DataManager::SetCoin(c.balance, "test");
    // Read before the press and compared as a difference, so chimes requested earlier do not
    // count.
    const int chimes = AudioService::stats().requested[static_cast<size_t>(SoundEffect::Unlock)];
    shop->OnClick_UnlockCoin();
    EXPECT_EQ(DataManager::Coin(), c.bought ? c.balance - 300 : c.balance);
    EXPECT_EQ(shop->LastIngredient() != -1, c.bought);
    // A new look sounds its chime.
    EXPECT_EQ(AudioService::stats().requested[static_cast<size_t>(SoundEffect::Unlock)], chimes + (c.bought ? 1 : 0));
    // The button bubbles on a press whether or not it buys.
    EXPECT_EQ(Bubbles(), 1);
    engine.UnloadScene();
    // Without this the next case would start with a last bought item already stored, and its check
    // for a purchase would pass by itself.
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(ShopTest, AnItemOnTheNextPageIsWornAtOncePagedToAndRevealedAfterTheMove) {
  Build("block", 14);
  Start();
  // With 13 the only item left to pick, the random draw is forced. Its page is 13 / 9 = 1 while
  // page 0 is in view, so step is 1 and isNext is true.
  OwnAllBut({13});
  DataManager::SetCoin(300, "test");
  shop->OnClick_UnlockCoin();
  EXPECT_EQ(shop->LastIngredient(), 13);
  EXPECT_EQ(shop->CurrentSkinPlayer(), 13);
  EXPECT_EQ(shop->step, 1);
  EXPECT_TRUE(shop->isNext);
  EXPECT_TRUE(Shown(shop->unlockIngredientScript->gameObject()));
  Ingredient* item = shop->listItem[13];
  EXPECT_TRUE(Shown(item->selectObject));
  // The item is owned and worn by now; justBuy stays set until its reveal has played.
  EXPECT_TRUE(shop->justBuy);

  shop->unlockIngredientScript->Onclick_OK();
  EXPECT_FALSE(Shown(shop->unlockIngredientScript->gameObject()));
  EXPECT_EQ(snap->CurrentTarget(), 1);
  // One page step (0.1 s), then the reveal 0.2 s later.
  Frames(15);
  EXPECT_TRUE(shop->justBuy);
  EXPECT_EQ(item->outlineAnimator->TriggerCount("Active"), 0);
  Frames(6);
  EXPECT_FALSE(shop->justBuy);
  EXPECT_EQ(item->outlineAnimator->TriggerCount("Active"), 1);
  EXPECT_TRUE(Shown(item->unlockObject));
  EXPECT_TRUE(Shown(item->selectObject));
  EXPECT_FALSE(Shown(item->lockObject));
}

TEST_F(ShopTest, AnItemOnThePageInViewIsRevealedWithoutAMove) {
  Build("skin", 10);
  Start();
  // Item 4 is on page 4 / 9 = 0, already in view, so no page step comes first and the reveal falls
  // between the third and the eighth frame after OK.
  OwnAllBut({4});
  DataManager::SetCoin(300, "test");
  shop->OnClick_UnlockCoin();
  ASSERT_EQ(shop->LastIngredient(), 4);
  EXPECT_EQ(shop->step, 0);
  shop->unlockIngredientScript->Onclick_OK();
  Frames(3);
  EXPECT_TRUE(shop->justBuy);
  Frames(5);
  EXPECT_FALSE(shop->justBuy);
  EXPECT_EQ(snap->CurrentTarget(), 0);
}

TEST(ScrollSnapTest, ADragSettlesOnTheNearestPageAndAFlickTurnsOne) {
  // Drags are measured in pages, positive towards later ones. From 0.15 of a page a drag turns one
  // page even though the start is nearer; longer ones round, so 1.49 gives page 1 and 1.5 gives
  // page 2. The result is held within the pages: 1 - 1.6 = -0.6 gives 0, a start of 5 gives the
  // last page, 2, and with no pages the answer is 0.
  struct Case {
    int start;
    float drag;
    int pages, target;
  } cases[] = {
      {0, 0.0f, 3, 0},  {0, 0.14f, 3, 0}, {0, 0.15f, 3, 1},  {1, -0.15f, 3, 0}, {1, -0.14f, 3, 1},
      {0, 0.5f, 3, 1},  {0, 1.49f, 3, 1}, {0, 1.5f, 3, 2},   {2, 0.3f, 3, 2},   {0, -0.3f, 3, 0},
      {0, 0.9f, 1, 0},  {0, 0.4f, 0, 0},  {1, -1.6f, 3, 0},  {5, 0.0f, 3, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollSnap::SnapTarget(c.start, c.drag, c.pages, 0.15f), c.target)
        << c.start << " " << c.drag << " " << c.pages;
}

// The shops in the whole game: the stored choices reach the battle and the screens' buttons.
class GameShopTest : public GameSceneTest {
 protected:
  // Takes the pointers only once the menu is up. They belong to this scene, so a test that unloads
  // it calls this again before using ui or cdg. An ASSERT macro returns from the function it
  // stands in, which is why this one is void.
  void BuildMenu() {
    Build();
    ASSERT_TRUE(RunUntil([] {
      return GameManager::Instance && GameManager::Instance->isShopping && UIManager::Instance->MainMenuUI->activeSelf();
    }));
    ui = UIManager::Instance;
    cdg = GameManager::Instance->canonDiceGame;
  }
  UI* Turrets() { return ui->skinblockUI[0]; }
  UI* Blocks() { return ui->skinblockUI[1]; }
  // Asked for anew before a tap, since an item's place on the screen moves with the page view.
  Vector2 At(Ingredient* item) { return ScreenCenterOf(item->gameObject()->GetComponent<RectTransform>()); }
  // The pointer stays still while it is down, so the press cannot pass for a drag, and one more
  // frame runs after the release before the test looks.
  void Tap(Vector2 at) {
    Input::PointerDown(at);
    Frames(3);
    Input::PointerUp(at);
    Frames(1);
  }
  UIManager* ui = nullptr;
  CanonDiceGame* cdg = nullptr;
};

TEST_F(GameShopTest, StoredChoicesReachTheBattleAndOnesThatNameNoItemFallBackToItemZero) {
  // 17 and 13 are the last items of the two shops, 18 and 14 are one past the end, and -1 lies
  // before the start. The test grants none of these items, so what decides is whether the number
  // names an item.
  struct Case {
    int skin, block;
    int wornSkin, wornBlock;
  } cases[] = {{17, 13, 17, 13}, {18, 14, 0, 0}, {-1, -1, 0, 0}, {3, 7, 3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skin) + " " + std::to_string(c.block));
    PlayerPrefs::SetInt("Current_skin", c.skin);
    PlayerPrefs::SetInt("Current_block", c.block);
    BuildMenu();
    EXPECT_EQ(Turrets()->CurrentSkinPlayer(), c.wornSkin);
    EXPECT_EQ(Blocks()->CurrentSkinPlayer(), c.wornBlock);
    EXPECT_EQ(cdg->TurretIndex, c.wornSkin);
    EXPECT_EQ(cdg->skinIndex, c.wornBlock);
    // The first board is built behind the menu, so the user's cannon already wears the choice.
    ASSERT_FALSE(cdg->listPlayer.empty());
    ASSERT_TRUE(RunUntil([&] { return cdg->listPlayer[0]->CurrentTurret != nullptr; }, 600));
    EXPECT_EQ(cdg->listPlayer[0]->CurrentTurret, cdg->listPlayer[0]->TurretArray[static_cast<size_t>(c.wornSkin)]);
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(GameShopTest, ALockedItemTakesNoTapAndAnOwnedOneIsWornOnTap) {
  BuildMenu();
  ui->OnClick_OpenShop();
  Frames(1);
  Tap(At(Turrets()->listItem[1]));
  EXPECT_EQ(Turrets()->CurrentSkinPlayer(), 0);
  Turrets()->SetIngredient(1);
  Turrets()->UpdateShop();
  Frames(1);
  Tap(At(Turrets()->listItem[1]));
  EXPECT_EQ(Turrets()->CurrentSkinPlayer(), 1);
  EXPECT_EQ(cdg->TurretIndex, 1);
}

// A locked item says how it is had only when the coin unlock never picks it: the turrets the level
// complete screen's bar grants, and the blocks nothing grants. It never reads "LEVEL" and a number,
// which told a player UNLOCK could not buy it.
TEST_F(GameShopTest, OnlyTheItemsTheUnlockNeverPicksCarryANoteOnTheirLock) {
  BuildMenu();
  for (UI* shop : {Turrets(), Blocks()}) {
    SCOPED_TRACE(shop->nameItem);
    const std::string note = shop == Turrets() ? "LEVEL\nREWARD" : "COMING\nSOON";
    ASSERT_FALSE(shop->listItem.empty());
    for (Ingredient* item : shop->listItem) {
      SCOPED_TRACE(item->ID);
      ASSERT_NE(item->lockNote, nullptr);
      EXPECT_EQ(item->lockNote->text, shop->IsReserved(item->ID) ? note : "");
      std::vector<Text*> texts;
      item->lockObject->GetComponentsInChildren<Text>(texts, true);
      for (Text* t : texts) {
        if (t != item->lockNote) {
          EXPECT_EQ(t->text.find("LEVEL"), std::string::npos) << t->text;
        }
      }
    }
  }
}

// The page dots are buttons to their pages, for a click or a framed dot's Enter (a swipe
// was the only way to another page).
TEST_F(GameShopTest, APageDotTakesTheViewToItsPage) {
  BuildMenu();
  ui->OnClick_OpenShop();
  Frames(1);
  ScrollSnap* view = Turrets()->pageView_Ingredient;
  ASSERT_GE(view->dots.size(), 2u);
  ASSERT_EQ(view->CurrentTarget(), 0);
  Tap(ScreenCenterOf(view->dots[1]->rectTransform()));
  EXPECT_EQ(view->CurrentTarget(), 1);
  Button* first = view->dots[0]->gameObject()->GetComponent<Button>();
  ASSERT_NE(first, nullptr);
  first->Click();
  EXPECT_EQ(view->CurrentTarget(), 0);
}

TEST_F(GameShopTest, ADragAcrossThePagesTurnsThePageAndWearsNothing) {
  BuildMenu();
  ui->OnClick_OpenShop();
  Frames(1);
  ScrollSnap* view = Turrets()->pageView_Ingredient;
  const Vector2 from = At(Turrets()->listItem[0]);
  Input::PointerDown(from);
  Frames(1);
  auto* canvas = view->gameObject()->GetComponent<RectTransform>()->canvas();
  // Pointer positions are in screen pixels and the steps in canvas units, so each step is
  // multiplied by the scale factor and the drag covers the same share of a page at other screen
  // sizes.
  const float units = canvas ? canvas->scaleFactor() : 1.0f;
  for (int i = 1; i <= 10; ++i) {
    Input::PointerMove(from - Vector2(30.0f * i * units, 0.0f));
    Frames(1);
  }
  Input::PointerUp(from - Vector2(300.0f * units, 0.0f));
  Frames(30);
  EXPECT_EQ(view->CurrentTarget(), 1);
  EXPECT_NEAR(view->position(), 1.0f, 1e-3f);
  EXPECT_EQ(Turrets()->CurrentSkinPlayer(), 0);

  // A drag that comes back and ends on the owned item it started on is still no tap.
  view->GoToScreen(0, true);
  // Item 1 is granted but not worn, so a tap read into the drag would show as 1 in
  // CurrentSkinPlayer.
  Turrets()->SetIngredient(1);
  Turrets()->UpdateShop();
  Frames(1);
  const Vector2 owned = At(Turrets()->listItem[1]);
  Input::PointerDown(owned);
  Frames(1);
  // Out to 3 * 40 = 120 units and back to 0. The pointer is released where it went down, so only
  // the way out tells this drag from a tap.
  for (int i : {1, 2, 3, 2, 1, 0}) {
    Input::PointerMove(owned - Vector2(40.0f * i * units, 0.0f));
    Frames(1);
  }
  Input::PointerUp(owned);
  Frames(30);
  EXPECT_EQ(view->CurrentTarget(), 0);
  EXPECT_EQ(Turrets()->CurrentSkinPlayer(), 0);
}

TEST_F(GameShopTest, TheTurretClaimOfTheCompleteScreenOwnsAndWearsTheSkin) {
  BuildMenu();
  // The stored 3 is not a skin number: a claim with it grants skin 5.
  Keys::CurrentUnlockTurret.Set(3);
  ui->CompleteUI->GetComponent<CompleteUI>()->Reward_Claim();
  EXPECT_TRUE(Turrets()->IsOwned(5));
  EXPECT_EQ(Turrets()->CurrentSkinPlayer(), 5);
  EXPECT_EQ(cdg->TurretIndex, 5);
}

// Once every item the unlock can pick is owned, the unlock says so and takes no press: it stayed
// lit at its price, and a press did nothing and said nothing.
TEST_F(GameShopTest, TheUnlockSaysAllUnlockedOnceNothingIsLeftToPick) {
  // Stored before the game comes up, under the name the coin balance is kept by. Even 18 turrets
  // at 300 would cost only 5,400, so coins never run short here.
  PlayerPrefs::SetInt("Coin", 100000);
  BuildMenu();
  UI* shop = Turrets();
  ui->OnClick_OpenShop();
  Frames(2);
  EXPECT_TRUE(shop->buyButton->interactable);
  EXPECT_EQ(shop->buyCaption->text, "UNLOCK 300");
  // Counted from the shop itself, adding 1 for an item that is neither owned nor reserved, so the
  // test does not depend on how many turrets there are.
  int left = 0;
  for (int id = 0; id < shop->itemCount(); ++id) left += !shop->IsOwned(id) && !shop->IsReserved(id);
  // With fewer than two left, the loop below would press nothing and the check after it would not
  // follow a purchase.
  ASSERT_GT(left, 1);
  // The popup is not accepted in between: a press buys by itself, as the coin sum below confirms.
  for (int k = 0; k < left - 1; ++k) shop->OnClick_UnlockCoin();
  EXPECT_TRUE(shop->buyButton->interactable) << "one item is still to be had";
  shop->OnClick_UnlockCoin();
  EXPECT_FALSE(shop->buyButton->interactable);
  EXPECT_EQ(shop->buyCaption->text, "ALL UNLOCKED");
  EXPECT_FALSE(shop->buyCoin->activeSelf());
  EXPECT_EQ(DataManager::Coin(), 100000 - 300 * left);

  // A shop already complete when the game starts says so when it is first shown.
  engine.UnloadScene();
  BuildMenu();
  ui->OnClick_OpenShop();
  Frames(2);
  EXPECT_EQ(Turrets()->buyCaption->text, "ALL UNLOCKED");
}
