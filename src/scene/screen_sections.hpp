#pragma once
#include <vector>

#include "scene/screen_prefabs.hpp"

class GameObject;
class GiftUI;
class OfflineEarningsUI;
class Scene;
class Transform;
class UIManager;

/// The interface's screens and panels, each group built by a file of its own; BuildInterface
/// puts them together.
namespace ScreenPrefabs {
// The end-of-level screens (end_screen_prefabs.cpp).
GameObject* BuildComplete(Scene& scene, Transform* root, UIManager& ui, Interface& out);
void BuildLevelBonusComplete(Scene& scene, Transform* root, UIManager& ui, std::vector<GameObject*>& flights,
                             Interface& out);
void BuildFail(Scene& scene, Transform* root, UIManager& ui, Interface& out);
GiftUI* BuildGift(Scene& scene, Transform* root, UIManager& ui, Interface& out);
// The panels opened over the screens (panel_prefabs.cpp).
OfflineEarningsUI* BuildOfflineEarnings(Scene& scene, Transform* root, UIManager& ui, Interface& out);
void BuildSettings(Scene& scene, Transform* root, UIManager& ui, Interface& out);
GameObject* BuildPrivacyPage(Scene& scene, Transform* root);
void BuildRanking(Scene& scene, Transform* root, UIManager& ui);
void BuildShop(Scene& scene, Transform* root, UIManager& ui, Interface& out);
}  // namespace ScreenPrefabs
