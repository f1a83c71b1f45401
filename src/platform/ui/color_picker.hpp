#pragma once
#include <functional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/registry.hpp"

/// A colour picker widget (hue, saturation, value and alpha) filling its RectTransform. It
/// holds the current colour and reports a person's changes; the developer panel layer draws it
/// and feeds it picks. Setting the colour from code reports nothing.
class ColorPicker : public Component {
 public:
  ColorPicker() = default;
  ColorPicker(const ColorPicker&) = delete;
  ColorPicker& operator=(const ColorPicker&) = delete;

  /// Called with the new colour at every change a person makes.
  std::function<void(const Color&)> onValueChanged;

  Color CurrentColor() const { return color_; }
  void SetCurrentColor(const Color& c) { color_ = c; }
  /// A person's change: the colour becomes c (each channel held to 0..1) and is reported.
  void Pick(const Color& c);

  /// Every live picker.
  static const std::vector<ColorPicker*>& All() { return Registry<ColorPicker>::All(); }

 private:
  Color color_ = Color::white();
  Registry<ColorPicker>::Entry registryEntry_{this};
};
