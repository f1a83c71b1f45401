#pragma once
#include <memory>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Image;
class Text;
struct Sprite;

/// The floor marker that shows a thrown die's number (or the booster won) in the thrower's colour.
class NumberOnFloor : public Behaviour {
 public:
  Image* frame = nullptr;
  Text* numberText = nullptr;
  /// The booster icon: child 6 of the marker's parent, found in Awake when not set.
  Image* iconImage = nullptr;

  /// Shows _number at _pos in the thrower's frame colour; in a booster turn the booster's icon
  /// (if any) shows instead of the number.
  void Active(Vector3 _pos, int _number, const Color& _frameColour, bool _isBoosterTurn,
              std::shared_ptr<Sprite> _iconBooster);

  void Awake() override;

 private:
  Routine C_Hide();
  RoutineHandle hideRoutine;
};
