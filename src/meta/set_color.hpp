#pragma once
#include <memory>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class ColorPicker;
class Image;
class Material;

/// One colour tuning swatch: it stands for a material, shows its colour, and pressed opens the
/// shared colour picker beside it; the material follows the picker live.
class SetColor : public Behaviour {
 public:
  Color initialColor = Color::white();
  Color newColor = Color::white();
  /// A picker of the swatch's own, shown and hidden by OnButtonDown (none when unset).
  ColorPicker* colorDialog = nullptr;
  /// The material edited, and an optional second one that follows it at full opacity.
  std::shared_ptr<Material> chooseMaterial;
  std::shared_ptr<Material> chooseMaterial2;
  bool isWaterColor = false;
  bool isLandColor = false;
  /// The swatch image: first child of the swatch's second child (found at start).
  Image* thisImage = nullptr;
  Vector3 colorPickerPosition{0.0f};

  /// The swatch's press: opens the shared picker on the material's colour.
  void EditColor();
  /// Accept and live change (the same): the material takes c's colour and keeps its own alpha.
  void SetNewColor(const Color& c);
  void ChangeColor(const Color& c) { SetNewColor(c); }
  /// Shows or hides the swatch's own picker.
  void OnButtonDown();

  void Start() override;
  void Update() override;

 private:
  void FindPosition();
};
