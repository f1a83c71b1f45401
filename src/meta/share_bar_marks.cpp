/*
 * Places the marks after the frame's Update calls, taking each segment as the stretch from the
 * furthest bar end so far to the next bar's end.
 */
#include "meta/share_bar_marks.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

void ShareBarMarks::LateUpdate() {
  float from = 0.0f;
  for (size_t j = 0; j < bars.size(); ++j) {
    RectTransform* mark = marks[j];
    if (!bars[j] || !mark) continue;
    const float to = bars[j]->sizeDelta().x;
    // With margin 6, a mark 40 wide needs a segment of at least 52.
    const bool fits = shown && to - from >= mark->sizeDelta().x + 2.0f * margin;
    if (mark->gameObject()->activeSelf() != fits) mark->gameObject()->SetActive(fits);
    if (fits) mark->SetAnchoredPosition(Vector2(0.5f * (from + to), 0.0f));
    if (to > from) from = to;
  }
}
