/*
 * Keeps a single focused button and moves it in answer to keyboard and controller input. Each move
 * rebuilds the list of reachable buttons by walking the overlay canvases, then picks a neighbour
 * by list order or by distance on the screen. EarlyUpdate works in a fixed order: it drops a focus
 * that no longer holds, applies the moves, then handles cancel, and last presses whatever is
 * focused by then.
 */
#include "platform/ui/button_focus.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/game_pad.hpp"
#include "platform/input/input.hpp"
#include "platform/input/play_input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace {
Vector2 Centre(const Button* b) {
  RectTransform* rt = b->rectTransform();
  if (!rt) return Vector2(0.0f);
  Vector3 c[4];
  rt->GetWorldCorners(c);
  // Corners 0 and 2 are opposite, so their midpoint is the centre whatever the pivot or rotation.
  return Vector2(c[0] + c[2]) * 0.5f;
}

// Centres closer than this in height (screen pixels) count as one row.
constexpr float kRowTolerance = 12.0f;

std::vector<Canvas*>& Roots() {
  static std::vector<Canvas*> v;
  return v;
}
}  // namespace

ButtonFocus::ButtonFocus() {
  current = this;
  candidates_.reserve(64);
}

ButtonFocus::~ButtonFocus() {
  // An older instance destroyed after a newer one was made must leave the newer one in place.
  if (current == this) current = nullptr;
}

bool ButtonFocus::CanFocus(const Button* b) const {
  // The hit test at the button's own centre is what rules out a covered button: it then returns
  // another button or nullptr.
  return b && b->IsInteractable() && UIEventSystem::ButtonAtScreenPoint(Centre(b)) == b;
}

void ButtonFocus::Collect(Transform* t) {
  GameObject* go = t->gameObject();
  // An inactive object ends the walk here, so its whole subtree is skipped.
  if (!go->activeInHierarchy()) return;
  if (auto* b = go->GetComponent<Button>(); b && CanFocus(b)) candidates_.push_back(b);
  for (Transform* c : t->children()) Collect(c);
}

// The result refers to a member that the next call clears and refills, so don't hold it across
// calls.
const std::vector<Button*>& ButtonFocus::Candidates() {
  candidates_.clear();
  auto& roots = Roots();
  Canvas::RootsInOrder(roots);
  for (Canvas* c : roots) {
    if (c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay || !c->gameObject()->activeInHierarchy()) continue;
    // Collect reads corners and hit-tests centres, so this canvas must be laid out first.
    c->UpdateLayout();
    Collect(c->transform());
  }
  std::stable_sort(candidates_.begin(), candidates_.end(), [](const Button* a, const Button* b) {
    const Vector2 pa = Centre(a), pb = Centre(b);
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return candidates_;
}

void ButtonFocus::MoveFocus(Move move) {
  const std::vector<Button*>& all = Candidates();
  if (all.empty()) {
    focused_ = nullptr;
    return;
  }
  const auto at = std::find(all.begin(), all.end(), focused_);
  if (at == all.end()) {
    // With no focus, or one that has left the list, Previous starts from the last button and the
    // other moves from the first.
    focused_ = move == Move::Previous ? all.back() : all.front();
    return;
  }
  const size_t i = static_cast<size_t>(at - all.begin());
  if (move == Move::Next) {
    focused_ = all[(i + 1) % all.size()];
    return;
  }
  if (move == Move::Previous) {
    // Adding the size first keeps the unsigned index from wrapping below zero: of 3 buttons, index
    // 0 gives (0 + 3 - 1) % 3 = 2.
    focused_ = all[(i + all.size() - 1) % all.size()];
    return;
  }
  // A direction: the nearest button lying that way, sideways distance counting double so the
  // focus keeps to its row or column; none that way, it stays.
  Vector2 dir(0.0f);
  switch (move) {
    case Move::Up: dir = Vector2(0.0f, 1.0f); break;
    case Move::Down: dir = Vector2(0.0f, -1.0f); break;
    case Move::Left: dir = Vector2(-1.0f, 0.0f); break;
    default: dir = Vector2(1.0f, 0.0f); break;
  }
  const Vector2 from = Centre(focused_);
  Button* best = nullptr;
  float bestScore = 0.0f;
  for (Button* b : all) {
    if (b == focused_) continue;
    const Vector2 d = Centre(b) - from;
    const float along = d.x * dir.x + d.y * dir.y;
    // Buttons behind, or no more than a pixel ahead, don't lie that way.
    if (along <= 1.0f) continue;
    const float side = std::fabs(d.x * dir.y - d.y * dir.x);
    // Moving right, a button 100 across and 60 up scores 220 and loses to one 200 straight across.
    const float score = along + 2.0f * side;
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  if (best) focused_ = best;
}

void ButtonFocus::EarlyUpdate() {
  if (Input::GetMouseButtonDown(0)) focused_ = nullptr;
  if (focused_ && !CanFocus(focused_)) focused_ = nullptr;

  // A Shift pressed and let go within the frame (a quick chord) still counts for this frame's Tab.
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ||
                     Input::GetKeyDown(KeyCode::LeftShift) || Input::GetKeyDown(KeyCode::RightShift);
  if (Input::GetKeyDown(KeyCode::Tab)) MoveFocus(shift ? Move::Previous : Move::Next);
  if (GamePad::GetButtonDown(PadButton::DPadUp)) MoveFocus(Move::Up);
  if (GamePad::GetButtonDown(PadButton::DPadDown)) MoveFocus(Move::Down);
  if (GamePad::GetButtonDown(PadButton::DPadLeft)) MoveFocus(Move::Left);
  if (GamePad::GetButtonDown(PadButton::DPadRight)) MoveFocus(Move::Right);

  if (Input::GetKeyDown(KeyCode::Escape) || GamePad::GetButtonDown(PadButton::B)) {
    // Stops at the first match in reading order, so one press clicks one button and the list isn't
    // read after its handlers run.
    for (Button* b : Candidates())
      if (b->cancel) {
        b->Click();
        break;
      }
  }

  if (focused_ && PlayInput::RawActionDown()) {
    // Without a focus the action is left untaken.
    PlayInput::TakeAction();
    focused_->Click();
  }
}
