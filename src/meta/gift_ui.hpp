#pragma once
#include "platform/scene/behaviour.hpp"

class Image;
class Text;

/// The gift panel between a won level's reward screen and the pixel-art bonus: each showing fills
/// the gift bar by 20 points, a watched fill video adds 20 more and moves on, and every fifth step
/// offers the gift, worth 250 to 549 coins, for a claim video.
class GiftUI : public Behaviour {
 public:
  /// Points one step adds to the bar; the gift opens at 100.
  static constexpr int kStep = 20;
  static constexpr int kGiftMin = 250;
  static constexpr int kGiftMax = 549;

  /// The fill and claim offers (their video and decline buttons).
  GameObject* rv_ButtonFillGift = nullptr;
  GameObject* rv_ButtonClaimGift = nullptr;
  Text* percentText = nullptr;
  Image* strokeImg = nullptr;
  /// Both fill with the bar.
  Image* iconImg = nullptr;
  Image* percentImg = nullptr;
  /// The closed gift, and the coins that fly out when it opens.
  GameObject* giftIcon = nullptr;
  GameObject* gem = nullptr;

  static int PercentUnlockGift();
  static void SetPercentUnlockGift(int value);
  /// The step a showing adds, stored without showing, for a win whose panel never opened (the
  /// game closed first). A step that would fill the gift stops one short, so the next showing
  /// offers it.
  static void StoreStepOfAWin();
  /// The step the bar last reached, held to 0..80.
  static int LastStep();

  /// A watched fill video: the bar runs one more step, then the panel moves on.
  void RewardFillGift();
  /// A watched claim video: the gift opens and pays.
  void RewardClaimGift();
  /// Leaves the panel for the pixel-art bonus.
  void NextPhase();

  void OnEnable() override;
  void Update() override;
  /// A full gift still on offer is kept for the next showing: the bar stores 0 as soon as it is
  /// full, so closing the game at the offer threw the gift away.
  void OnApplicationQuit() override;

 private:
  Routine C_Progress(bool reward);
  Routine C_Claim();
  /// The full gift is offered and has neither paid nor been declined.
  bool fullGiftOnOffer_ = false;
};
