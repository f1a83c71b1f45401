#pragma once
// Shortcuts for the pieces the scene wires into a behaviour: a piece a scene (or a test) leaves
// out is skipped instead of dereferenced.
#include <string>

#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"

/// Shows or hides go; nothing without one.
inline void Show(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

/// Writes the label's text; nothing without a label. An unchanged text is not assigned again.
inline void SetText(Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}
