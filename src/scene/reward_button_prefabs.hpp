#pragma once
#include <functional>
#include <string>

#include "platform/core/math.hpp"

class Button;
class RV_ButtonBase;
class Scene;
class Transform;

/// The look every reward button shares, for whichever screen places one.
namespace RewardButtonPrefabs {
/// The video button (centred at pos on its parent) with the lock look laid over it while no
/// video is ready; fills the reward button's rv_button and rv_lockButton. Presses still reach
/// the button under the lock, which then changes nothing.
Button* VideoButton(Scene& scene, Transform* parent, RV_ButtonBase& rv, const std::string& name,
                    const std::string& caption, const Vector2& pos, const Vector2& size, std::function<void()> press);
}  // namespace RewardButtonPrefabs
