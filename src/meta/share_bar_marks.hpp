#pragma once
#include <array>

#include "platform/scene/behaviour.hpp"

class RectTransform;

/// The owners' marks on the share bar (with the colour-blind setting): each sits in the middle
/// of its owner's visible segment, and hides while that segment is too short to hold it.
class ShareBarMarks : public Behaviour {
 public:
  /// The share bar's bars, bar j spanning the shares of owners 0..j (UIManager.barPlayers).
  std::array<RectTransform*, 4> bars{};
  /// One mark per owner, anchored at the bar's left end in the bars' units.
  std::array<RectTransform*, 4> marks{};
  bool shown = false;
  /// Room a segment needs around its mark.
  float margin = 6.0f;

  void LateUpdate() override;
};
