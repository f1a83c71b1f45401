#pragma once
#include <array>
#include <vector>

class Button;
class RV_ButtonClaimXGem;
class DataManager;
class GameObject;
class Image;
class RectTransform;
class Scene;
class ShareBarMarks;
class SimulatedPublisher;
class Text;
class Transform;
class UIManager;

/// The game's interface, laid out on the 1080 x 1920 canvas: the six full-screen panels, the
/// settings, ranking, shop and privacy panels, and the labels the game flow drives.
namespace ScreenPrefabs {
struct Interface {
  Text* levelText = nullptr;
  Text* startText = nullptr;
  Text* nameLevelText = nullptr;
  Text* timerGameText = nullptr;
  GameObject* levelBar = nullptr;
  GameObject* shareBar = nullptr;
  GameObject* taptoplay = nullptr;
  GameObject* loadingImg = nullptr;
  GameObject* tutorial = nullptr;
  GameObject* nameGame[2] = {nullptr, nullptr};
  GameObject* vibrationBtn = nullptr;
  /// The settings switches' icons, whose sprites their managers set.
  Image* soundIcon = nullptr;
  Image* vibrationIcon = nullptr;
  GameObject* crossPromo = nullptr;
  Text* abVersion = nullptr;
  /// The owners' marks on the share bar (the colour-blind setting shows them).
  ShareBarMarks* shareBarMarks = nullptr;
  std::vector<RectTransform*> topUI;
  RectTransform* startButton = nullptr;
  /// For the pilot: per end screen, the buttons that lead on, and the video buttons it may try.
  std::vector<Button*> leadOnButtons;
  std::vector<Button*> videoButtons;
  /// The upgrade rows' buttons (dice, earnings, offline).
  std::array<Button*, 3> upgradeButtons{};
  /// The shop: the menu's button, the two tabs (turrets, blocks) and the close button.
  Button* shopButton = nullptr;
  std::array<Button*, 2> shopTabs{};
  Button* shopClose = nullptr;
};

Interface BuildInterface(Scene& scene, UIManager& ui, DataManager& data, SimulatedPublisher* publisher);
/// The level-won reward offer of the pixel-art screen: the multiplier bar over the video button
/// that multiplies the earnings (those its screen shows), and its decline below, from y downwards.
RV_ButtonClaimXGem* LevelWonOffer(Scene& scene, Transform* parent, const int* earnings, float y, Interface& out);
}  // namespace ScreenPrefabs
