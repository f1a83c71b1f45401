#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Button;
class RectTransform;
class Transform;
class UI;

/// The centre of a widget on the screen, in pixels from the bottom-left.
Vector2 ScreenCenterOf(const RectTransform* rect);

/// With --autoplay, works the screens as a person would: on the main menu, while the start
/// button still says LOADING, it buys the cheaper of the dice and earnings upgrades when the
/// balance affords it; on an end screen
/// it reads for a moment, on every second screen first tries the video button (with no video
/// ready that changes nothing), then taps the button that leads on; a claim that a video brought
/// up on the same screen it takes by video too. Of the rewarded videos it
/// starts, it watches two to the end and closes every third one early (no reward). Every other
/// main menu (the first included) that finds 300 coins and something left to buy, it opens the
/// shop, buys a random item on one of its pages (turns about) and closes the shop again.
class MenuPilot : public Behaviour {
 public:
  /// Buttons that lead on from an end screen (claims, declines, next).
  std::vector<Button*> buttons;
  /// Video buttons of the end screens.
  std::vector<Button*> videoButtons;
  /// The upgrade rows (dice, earnings, offline).
  std::vector<Button*> upgradeButtons;
  /// The shop's buttons, per page (0 turrets, 1 blocks) where there are two, and its two shops.
  struct ShopControls {
    Button* open = nullptr;
    std::array<Button*, 2> tabs{};
    Button* close = nullptr;
    std::array<Button*, 2> buy{};
    std::array<Button*, 2> ok{};
    std::array<UI*, 2> shops{};
  };
  ShopControls shop;
  /// Set while the pilot is in the shop: the battle's pilot leaves the start button alone.
  static inline bool inShop = false;
  /// Seconds a screen shows before the pilot taps it (a person reads it first).
  float readSeconds = 1.0f;
  /// The advert panel's close button, and the seconds left of the rewarded video on screen
  /// (negative when none is).
  Button* advertClose = nullptr;
  std::function<float()> advertSecondsLeft;
  /// Real seconds of a video the pilot watches before it closes one early.
  float closeEarlyAfter = 1.5f;

  /// Presses are fed in a fixed step, before the frame's interface reads the pointer (input fed
  /// in Update would be cleared at the end of the frame before anything saw it).
  void FixedUpdate() override;
  /// The advert panel stops game time, so no fixed step runs while it is up: its close button is
  /// pressed from here, through presses queued for the next frame.
  void Update() override;

 private:
  bool TryUpgrade();
  bool TryShop();
  /// A page of the shop that has something left to buy (-1 when none), trying first from.
  int BuyablePage(int first) const;
  void Tap(Button* button);
  Button* waitingOn_ = nullptr;
  float shownFor_ = 0.0f;
  int releaseIn_ = -1;
  Vector2 tapAt_{0.0f};
  int screensSeen_ = 0;
  /// The panel of the buttons on screen.
  const Transform* panel_ = nullptr;
  bool onScreen_ = false;
  bool tryVideo_ = false;
  /// The video button pressed on the screen now shown, if any.
  Button* watchedOn_ = nullptr;
  float upgradeWait_ = 0.0f;
  int videosSeen_ = 0;
  bool videoOpen_ = false, closeEarly_ = false, closeQueued_ = false;
  float videoWatched_ = 0.0f;
  // The shop visit: which step comes next, on which page, and the pause before it.
  int shopStep_ = 0;
  int shopPage_ = 0;
  float shopWait_ = 0.0f;
  int menusSeen_ = 0;
  bool wasLoading_ = false;
  bool visited_ = false;

 public:
  void OnDestroy() override { inShop = false; }
};
