#pragma once
#include "platform/core/animation_curve.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/material.hpp"

class MeshRenderer;
class PixelArt;

/// One block of the pixel-art bonus: in a storage pile or on the carrier's back it shows the
/// start colour; placed on a pixel it takes that pixel's colour. The finish sweep makes it wave.
class Stack : public Behaviour {
 public:
  /// The wave's height over 0..1, as a multiple of the rest height.
  AnimationCurve animCurve;
  Color startColor = Color::white();
  Color pixelColor = Color::white();
  MeshRenderer* rend = nullptr;
  MaterialPropertyBlock mpb;
  /// The bonus the block belongs to, handed over when it is taken.
  PixelArt* pixelArt = nullptr;

  void SetStartColor();
  /// Flies to the pixel and takes its colour; the pixel counts once it has landed.
  void Active(const Vector3& _pos, const Vector3& _rot, const Vector3& _scale, const Color& _pixelColor);
  /// Stands on the pixel at once (a restored picture).
  void ActiveNoAnim(const Vector3& _pos, const Vector3& _rot, const Vector3& _scale, const Color& _pixelColor);
  void Hide();
  /// The block has landed on its pixel (or was placed without flying).
  bool isPlaced() const { return placed_; }

  void OnTriggerEnter(Collider* other) override;
  void OnDisable() override;

 private:
  Routine C_Active(Vector3 _pos, Vector3 _rot, Vector3 _scale);
  Routine C_Wave();
  void SetColor(const Color& c);
  bool placed_ = false;
};
