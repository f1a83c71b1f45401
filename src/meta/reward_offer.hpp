#pragma once
#include <functional>
#include <string>

#include "platform/scene/behaviour.hpp"

class Button;

/// A video button with its decline button, as the end screens offer them: the video button
/// shows a lock while no rewarded video is ready, the decline button comes a second after the
/// offer shows, and a watched video pays through onReward. With no video ready a press changes
/// nothing, so the player leaves through the decline button.
class RewardOffer : public Behaviour {
 public:
  /// The placement name the video is shown for.
  std::string placement;
  GameObject* videoButton = nullptr;
  GameObject* lockLook = nullptr;
  GameObject* declineButton = nullptr;
  std::function<void()> onReward;
  std::function<void()> onDecline;

  void OnClick_Video();
  void OnClick_Decline();

  void OnEnable() override;
  void Update() override;

 private:
  Routine C_Entrance();
  bool waitingForVideo_ = false;
};
