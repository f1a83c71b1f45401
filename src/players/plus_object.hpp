#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class CanonDiceGame;
class Player;
class SphereCollider;
class SpriteRenderer;
class TextMesh;

/// A floor marker of the dice phase: a multiplier ("x" and its number) or a booster, with a
/// spherical trigger volume that the dice report on.
class PlusObject : public Behaviour {
 public:
  enum class BoosterType {
    Empty = 0,
    Booster_0_Freezing = 1,
    Booster_1_Lazer = 2,
    Booster_2_Rocket = 3,
    Booster_3_Hammer = 4,
    Booster_4_Shield = 5,
    Booster_5_Bomb = 6,
    Booster_6_Dice = 7,
  };
  static constexpr int kBoosterTypeCount = 8;

  int Number = 0;
  TextMesh* numberText = nullptr;
  SphereCollider* sphereCollider = nullptr;
  /// The number look.
  GameObject* main = nullptr;
  /// One look per booster type (entry 0 unused); child 2 of each carries the icon sprite.
  std::vector<GameObject*> boosterObject;
  BoosterType boosterType = BoosterType::Empty;
  /// In a booster turn: the player whose die holds this object.
  Player* player = nullptr;
  SpriteRenderer* frame = nullptr;
  /// The dark fill behind the number.
  SpriteRenderer* numberDisc = nullptr;
  /// Parent of the rim, the number look and the booster looks; placed at each activation so
  /// the looks cover, on screen, where a die that the trigger credits shows.
  Transform* looksRoot = nullptr;
  /// How high the layout places the object above the floor the dice rest on.
  static constexpr float kHeightAboveFloor = 1.0f;
  /// Opacity of the fill behind the number, and while a resting die shows through it.
  static constexpr float kNumberFillAlpha = 0.55f;
  static constexpr float kHeldFillAlpha = 0.15f;
  /// The top of the board's cubes above the floor on a board of unit spacing.
  static constexpr float kCubeTop = 1.5f;

  /// Sets the number and size for this dice phase of battle _CDG and leaves the object hidden;
  /// radius receives the spacing radius (the trigger radius at the new size).
  void ActivePlusObject(const CanonDiceGame& _CDG, int _number, float& radius);
  void SetBooster(BoosterType _b);
  /// The trigger's radius in world units at the object's current size.
  float Radius() const;
  /// A die came to rest inside the trigger, or a resting die left it. While one rests here the
  /// number moves up onto the rim and the fill fades, so the die shows through the marker.
  void AddRestingDie();
  void RemoveRestingDie();

  /// Shown where the layout placed it: the looks go onto the camera's line of sight.
  void OnEnable() override;
  /// The first layout of a level is made while the camera still glides to its play pose: the
  /// looks follow the camera until it rests, so they never float away from their spot.
  void LateUpdate() override;

 private:
  void PlaceVolume();
  void PlaceLooks();
  void ShowHeldLook(bool held);
  /// Height of the board's cube tops, at the board's scale.
  float cubeTop_ = kCubeTop;
  /// Where the camera was when the looks were last placed.
  Vector3 placedFrom_{0.0f};
  int restingDice_ = 0;
};
