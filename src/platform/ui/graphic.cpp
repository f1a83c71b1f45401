/*
 * Answers visibility from live state and finds the rectangle on demand; a lookup that finds none
 * is repeated on the next call.
 */
#include "platform/ui/graphic.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

RectTransform* Graphic::rectTransform() const {
  if (!rect_ && gameObject()) rect_ = gameObject()->GetComponent<RectTransform>();
  return rect_;
}

bool Graphic::isVisible() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }
