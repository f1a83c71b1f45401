#pragma once
#include <functional>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Animator;
class ColorPicker;
class RectTransform;

/// The shared colour picker of the colour tuning swatches: opened next to a swatch, every change
/// is applied at once through the caller's live callback; accepting keeps the colour, a press
/// outside the panel puts back the colour it was opened with. Nothing is stored.
class ColorPickerPanel : public Behaviour {
 public:
  using ColourAction = std::function<void(const Color&)>;
  static inline ColorPickerPanel* Instance = nullptr;

  /// The picker inside the panel.
  ColorPicker* ColorBrain = nullptr;
  /// The colour the picker shows now.
  Color CurrentColor = Color::white();
  /// The colour when the panel was opened (put back on cancel).
  Color initialColor = Color::white();
  /// The caller's accept and live-update callbacks; ColorChange is empty while no edit runs.
  ColourAction SetColor;
  ColourAction ColorChange;
  Animator* PanelAnimator = nullptr;
  RectTransform* Panel = nullptr;
  RoutineHandle checkMouseClick, changeColorRoutine;

  /// Opens the panel at buttonPosition (its world position) on defaultColor.
  void CallColorPicker(const Color& defaultColor, const Vector3& buttonPosition, ColourAction acceptAction,
                       ColourAction updateAction);
  /// The picker's change: the colour shown now.
  void ChangeColor(const Color& color) { CurrentColor = color; }
  /// The panel's accept button.
  void Accept();
  /// Open, between CallColorPicker and an accept or a press outside.
  bool isOpen() const;

  void Awake() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  Routine C_ChangeColor();
  Routine C_CheckMouseClick();
  void Close();
};
