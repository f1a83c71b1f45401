/*
 * Stores the clamped pick before reporting it, so a listener reading CurrentColor sees the new
 * colour.
 */
#include "platform/ui/color_picker.hpp"

#include <algorithm>

void ColorPicker::Pick(const Color& c) {
  color_ = Color(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                 std::clamp(c.a, 0.0f, 1.0f));
  if (onValueChanged) onValueChanged(color_);
}
