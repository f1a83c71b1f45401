#pragma once
#include <array>
#include <memory>
#include <vector>

class Button;
class Scene;
class UIManager;
struct Sprite;

/// The shop panel's two pages: the turret skins and the block skins, each a paged grid of items
/// with page dots, a buy button, a header and the popup that shows a new item.
namespace ShopPrefabs {
/// What the pilot presses in a shop, per page (0 turrets, 1 blocks).
struct ShopButtons {
  std::array<Button*, 2> buy{};
  std::array<Button*, 2> popupOk{};
};

/// Builds both shops into the manager's shop pages (tabs: the pages' tab buttons) and sets its
/// skinblockUI; they run their start-up with the manager's.
ShopButtons BuildShops(Scene& scene, UIManager& ui, const std::array<Button*, 2>& tabs,
                       std::vector<std::shared_ptr<Sprite>> turretIcons, std::vector<std::shared_ptr<Sprite>> blockIcons);

/// One icon per block skin: 0 the plain user's cube, then the 13 face pictures.
std::vector<std::shared_ptr<Sprite>> BlockShopIcons();
}  // namespace ShopPrefabs
