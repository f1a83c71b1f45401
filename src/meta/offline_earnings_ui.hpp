#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/behaviour.hpp"

class Text;

/// The offline earnings panel, offered at start-up: a player away for more than an hour gets one
/// coin per minute away, at most 400, or twice that for a watched video. The time away is
/// measured from the last quit, which the screen manager records through RecordQuitTime.
class OfflineEarningsUI : public Behaviour {
 public:
  static constexpr int kMaxCoin = 400;
  /// The panel stays only for an offer above this.
  static constexpr int kShowAbove = 60;

  /// The time away in words (not shown on the panel).
  Text* timeText = nullptr;
  Text* coinText = nullptr;
  /// The offer: coins for the time away.
  int coin = 0;

  static std::string LAST_LOGIN();
  static void SetLAST_LOGIN(const std::string& value);
  /// Stores the local clock's reading as the time of the last quit.
  static void RecordQuitTime();

  /// The offer for a time away in seconds: whole minutes, 0..400 (nothing for a clock set back).
  static int OfferFor(int64_t elapsedSeconds);
  /// "{days} Days {hours} Hours {minutes} Minutes {seconds} Seconds Ago".
  static std::string TimeAwayText(int64_t elapsedSeconds);

  /// A watched video pays the offer twice.
  void Claim_Reward();
  /// Declined: the plain offer.
  void NoThanks();

  void OnEnable() override;
  void Update() override;

 private:
  void Leave(int pay, const char* reason);
};
