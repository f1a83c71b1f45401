/*
 * Decides whether a button may act and whether a point lies on it, and turns a click into a sound
 * followed by onClick. Nothing here changes state: pressed_ and the public flags are only read.
 */
#include "platform/ui/button.hpp"

#include "platform/audio/audio_service.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

RectTransform* Button::rectTransform() const { return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr; }

Graphic* Button::graphic() const {
  if (targetGraphic) return targetGraphic;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

bool Button::IsInteractable() const { return interactable && enabled && gameObject() && gameObject()->activeInHierarchy(); }

bool Button::HitTest(const Vector2& canvasPoint) const {
  RectTransform* rt = rectTransform();
  if (!rt || !gameObject()->activeInHierarchy()) return false;
  Canvas* c = rt->canvas();
  if (!c || c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) return false;
  // The hit test inverts the Transform, which the layout writes, so the layout is brought up to
  // date first.
  c->UpdateLayout();
  return rt->ContainsScreenPoint(c->CanvasToScreenPoint(canvasPoint));
}

void Button::Click() {
  if (!IsInteractable()) return;
  AudioService::Play(SoundEffect::Button);
  onClick.Invoke();
}

Color Button::stateTint() const {
  // Checked before pressed_, so a button made non-interactable while held shows the disabled
  // colour.
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}
