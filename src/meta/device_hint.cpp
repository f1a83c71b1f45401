#include "meta/device_hint.hpp"

#include "platform/input/play_input.hpp"
#include "platform/ui/text.hpp"

void DeviceHint::ShowWords() {
  const std::string& words = PlayInput::keysInUse() ? keysText : pointerText;
  // Written only when it changes: no new string in the frames between.
  if (label && label->text != words) label->text = words;
}
