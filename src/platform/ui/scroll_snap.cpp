/*
 * Turns a horizontal drag into a settled page. The state is position_, measured in pages, and
 * Place derives the content offset, page layout and page visibility from it. Update reads the
 * pointer, writes position_ while dragging, passes the release through SnapTarget to GoToScreen,
 * then advances the settling move. target_, from_ and moveT_ describe that move, and moveT_ at 1
 * means nothing is settling.
 */
#include "platform/ui/scroll_snap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace {
// A press that travels this far (canvas units) is a drag, not a tap on an item.
constexpr float kDragStart = 24.0f;
// How far past either end a drag may pull the content, in pages.
constexpr float kOverPull = 0.3f;
}  // namespace

int ScrollSnap::SnapTarget(int startPage, float dragPages, int pageCount, float flickShare) {
  if (pageCount <= 0) return 0;
  const int last = pageCount - 1;
  startPage = std::clamp(startPage, 0, last);
  // With flickShare 0.15, a drag of 0.2 from page 2 rounds back to 2 and the flick rule makes it
  // 3; a drag of -0.6 already rounds to 1 and gets no extra turn.
  int page = static_cast<int>(std::lround(static_cast<float>(startPage) + dragPages));
  if (page == startPage && std::fabs(dragPages) >= flickShare) page += dragPages > 0.0f ? 1 : -1;
  return std::clamp(page, 0, last);
}

int ScrollSnap::pageCount() const { return content ? content->transform()->childCount() : 0; }

void ScrollSnap::GoToScreen(int page, bool instant) {
  const int count = pageCount();
  target_ = count > 0 ? std::clamp(page, 0, count - 1) : 0;
  // The move begins where the content stands now, so a call during a drag or an unfinished move
  // causes no jump.
  from_ = position_;
  moveT_ = instant ? 1.0f : 0.0f;
  if (instant) position_ = static_cast<float>(target_);
  PaintDots();
  Place();
}

void ScrollSnap::NextScreen() {
  if (target_ + 1 < pageCount()) GoToScreen(target_ + 1);
}

void ScrollSnap::PreviousScreen() {
  if (target_ > 0) GoToScreen(target_ - 1);
}

void ScrollSnap::Start() { GoToScreen(target_, true); }

void ScrollSnap::Update() {
  auto* view = gameObject()->GetComponent<RectTransform>();
  Canvas* canvas = view ? view->canvas() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const Vector2 pointer = Input::mousePosition();

  if (Input::GetMouseButtonDown(0) && view && view->ContainsScreenPoint(pointer)) {
    // Only a press that reaches the view (nothing drawn over it) starts a drag.
    GameObject* hit = UIEventSystem::RaycastScreenPoint(pointer);
    pressedInside_ = hit && hit->transform()->IsChildOf(transform());
    pressAt_ = pointer;
    dragStart_ = position_;
  }
  if (pressedInside_ && Input::GetMouseButton(0)) {
    // Pixels become canvas units here: at scale 2, 48 pixels count as 24 units, just enough to
    // start a drag.
    const float moved = (pointer.x - pressAt_.x) / std::max(scale, 1e-6f);
    if (!dragging_ && std::fabs(moved) >= kDragStart) {
      dragging_ = true;
      // The press becomes a drag: the item it started on must not take it as a tap.
      if (UIEventSystem::current) UIEventSystem::current->CancelPress();
    }
    if (dragging_) {
      const float last = static_cast<float>(std::max(0, pageCount() - 1));
      // Dragging left moves to later pages, hence the minus: 450 units left at a page width of 900
      // adds 0.5. Three pages allow -0.3 to 2.3.
      position_ = std::clamp(dragStart_ - moved / pageWidth, -kOverPull, last + kOverPull);
      // Ends any settling move, which would otherwise pull against the pointer after release.
      moveT_ = 1.0f;
    }
  }
  if (pressedInside_ && !Input::GetMouseButton(0)) {
    pressedInside_ = false;
    if (dragging_) {
      dragging_ = false;
      // A press can catch the content between pages, so the start page is the nearest one, while
      // the drag length is taken from the exact position.
      const int start = static_cast<int>(std::lround(dragStart_));
      GoToScreen(SnapTarget(start, position_ - dragStart_, pageCount(), flickShare));
    }
  }

  if (!dragging_ && moveT_ < 1.0f) {
    moveT_ = std::min(1.0f, moveT_ + Time::unscaledDeltaTime / std::max(settleSeconds, 1e-3f));
    // Ease-out: halfway through the time, 0.75 of the way is covered.
    const float e = 1.0f - (1.0f - moveT_) * (1.0f - moveT_);
    position_ = from_ + (static_cast<float>(target_) - from_) * e;
  }
  Place();
}

void ScrollSnap::Place() {
  if (!content) return;
  const int count = pageCount();
  for (int i = 0; i < count; ++i)
    if (auto* page = content->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>())
      page->SetAnchoredPosition(Vector2(static_cast<float>(i) * pageWidth, page->anchoredPosition().y));
  content->SetAnchoredPosition(Vector2(-position_ * pageWidth, content->anchoredPosition().y));
  ShowVisiblePages();
}

void ScrollSnap::ShowVisiblePages() {
  const int count = pageCount();
  for (int i = 0; i < count; ++i) {
    GameObject* page = content->transform()->GetChild(i)->gameObject();
    // The comparison is strict so that at rest on page 2, pages 1 and 3, exactly one away, are
    // hidden; at 1.4, pages 1 and 2 show.
    const bool visible = std::fabs(static_cast<float>(i) - position_) < 1.0f;
    if (page->activeSelf() != visible) page->SetActive(visible);
  }
}

void ScrollSnap::PaintDots() {
  // Four dots give a middle of 1.5, so at spacing 44 they stand at -66, -22, 22 and 66.
  const float middle = (static_cast<float>(dots.size()) - 1.0f) * 0.5f;
  for (size_t i = 0; i < dots.size(); ++i) {
    if (!dots[i]) continue;
    dots[i]->color = static_cast<int>(i) == target_ ? dotOn : dotOff;
    if (auto* rt = dots[i]->rectTransform())
      rt->SetAnchoredPosition(Vector2((static_cast<float>(i) - middle) * dotSpacing, rt->anchoredPosition().y));
  }
}
