#pragma once
#include <functional>

#include "platform/scene/behaviour.hpp"

/// The colour-blind switch of the settings panel (off for a new player): with it on, every
/// owner's cubes, shots, cannon ring and share-bar segment carry the owner's mark as well as a
/// colour from the colour-blind palette. It stores the choice; the scene repaints the looks.
class ColourBlindManager : public Behaviour {
 public:
  static inline ColourBlindManager* Instance = nullptr;

  bool isColourBlind = false;
  /// Repaints the owners' looks; called at start with the stored choice and at every flip.
  std::function<void(bool)> onChanged;

  /// Flips the switch, stores it and repaints.
  void SetColourBlind();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
