#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/scene.hpp"

class Animator;
class Button;
class Image;
class Text;
class Ingredient;
class ScrollSnap;
class UnlockIngredient;
struct Sprite;
namespace Keys {
struct ShopKeys;
}

/// One page of the shop: the turret skins (shop name "skin") or the block skins ("block"). Items
/// sit nine to a page in a paged view; one button spends 300 coins on a random item not owned
/// yet, a popup shows it, the view pages over to it and it lights up. The selected item is stored
/// and handed to the battle, which dresses the user's cannon or cubes in it.
class UI : public Behaviour {
 public:
  static constexpr int kItemsPerPage = 9;
  /// Price of one random unlock.
  static constexpr int kUnlockPrice = 300;

  /// Shop name, "skin" or "block"; prefix of the shop's stored keys.
  std::string nameItem;
  /// The items in item-number order, made at start-up.
  std::vector<Ingredient*> listItem;
  /// One icon per item; its length is the number of items.
  std::vector<std::shared_ptr<Sprite>> listData;
  /// Turret shop: shows the selected skin's icon.
  Image* headerImage = nullptr;
  ScrollSnap* pageView_Ingredient = nullptr;
  ::UnlockIngredient* unlockIngredientScript = nullptr;
  Animator* btnBuyCoinAnimator = nullptr;
  /// The coin unlock and its caption: once nothing is left to unlock it says so and takes no press.
  Button* buyButton = nullptr;
  Text* buyCaption = nullptr;
  GameObject* buyCoin = nullptr;
  /// A coin unlock is being revealed.
  bool justBuy = false;
  GameObject* ingredientTab = nullptr;
  /// Item, page and page-dot templates; a page's first child holds its items.
  Prefab ingredientPrefab, pageIngredientPrefab, dotPrefab;
  Transform* pageIngredientParent = nullptr;
  Transform* paginationIngredientParent = nullptr;
  /// The page move planned by a coin unlock.
  int currentPage = 0, targetPage = 0, step = 0;
  bool isNext = false;

  /// Stored (Keys::ShopKeys::last): the item bought last (-1 after the first start).
  int LastIngredient() const;
  void SetLastIngredient(int number);
  /// Stored (Keys::ShopKeys::current): the selected item.
  int CurrentSkinPlayer() const;
  void SetCurrentSkinPlayer(int number);
  /// Stores the item as owned (Keys::ShopKeys::item).
  void SetIngredient(int number);
  int GetIngredientNumber(int number) const;
  bool IsOwned(int number) const { return GetIngredientNumber(number) == 1; }
  /// Items the coin unlock never draws: the turret progress grants the turret ones.
  bool IsReserved(int number) const;
  /// The note a locked item shows under its mark: how a reserved item is had, else nothing.
  std::string LockNote(int number) const;
  int itemCount() const { return static_cast<int>(listData.size()); }

  void OnStart();
  void GenerateIngredientFromData();
  void UnlockIngredientBase();
  void UpdateShop();
  void SelectSkinPlayer(int number);
  void OnClick_UnlockCoin();
  /// True while some item is neither owned nor reserved.
  bool CanUnlock();
  /// The same, without CanUnlock's log line.
  bool HasItemsToUnlock() const;
  /// The coin unlock as it should look now: its price, or "ALL UNLOCKED" and no press.
  void UpdateBuyButton();
  /// Grants a random item that is neither owned nor reserved (nothing when there is none).
  void UnlockIngredient();
  void MoveToTargetPage();

  void Update() override;

 private:
  Routine C_MoveToTargetPage();
  /// The shop's stored keys, named after nameItem.
  Keys::ShopKeys keys() const;
  bool pageWasShown_ = false;
};
