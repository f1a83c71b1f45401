/*
 * Moves a block onto its cell, either in an animated jump or at once for a restored picture, and
 * reports the landing to the picture. placed_ is true only while the block stands on a cell, and
 * it decides whether the finishing wave lifts it.
 */
#include "modes/pixelart/stack.hpp"

#include "modes/pixelart/pixel_art.hpp"
#include "modes/pixelart/pool_stack.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/tween/tween.hpp"

void Stack::SetColor(const Color& c) {
  mpb = MaterialPropertyBlock();
  mpb.SetColor("_Color", c);
  if (rend) rend->SetPropertyBlock(mpb);
}

void Stack::SetStartColor() {
  placed_ = false;
  SetColor(startColor);
}

void Stack::Active(const Vector3& _pos, const Vector3& _rot, const Vector3& _scale, const Color& _pixelColor) {
  pixelColor = _pixelColor;
  placed_ = false;
  StartCoroutine(C_Active(_pos, _rot, _scale));
}

Routine Stack::C_Active(Vector3 _pos, Vector3 _rot, Vector3 _scale) {
  const Vector3 r0 = transform()->eulerAngles();
  // The block keeps its own thickness; only the width and depth are taken from the cell.
  _scale.y = transform()->localScale().y;
  Tween::Jump(transform(), _pos, 4.0f, 1, 0.5f).SetEase(Ease::Flash);
  Tween::Scale(transform(), _scale, 0.8f).SetEase(Ease::Flash);
  float t = 0.0f;
  for (;;) {
    // Gains 2 per second, so turn and colour finish in half a second, together with the jump; the
    // scaling runs on to 0.8.
    t += 2.0f * Time::deltaTime;
    transform()->SetEulerAngles(Vector3(Mathf::Lerp(r0.x, _rot.x, t), Mathf::Lerp(r0.y, _rot.y, t),
                                        Mathf::Lerp(r0.z, _rot.z, t)));
    SetColor(Color::Lerp(startColor, pixelColor, t));
    if (t >= 1.0f) break;
    co_await NextFrame{};
  }
  placed_ = true;
  if (pixelArt) {
    // Counts first, because CheckWin may compare that count with the number of pixels.
    pixelArt->UpdatePixelIndex();
    pixelArt->CheckWin();
  }
}

void Stack::ActiveNoAnim(const Vector3& _pos, const Vector3& _rot, const Vector3& _scale, const Color& _pixelColor) {
  gameObject()->SetActive(true);
  transform()->SetPosition(_pos);
  transform()->SetLocalScale(Vector3(_scale.x, transform()->localScale().y, _scale.z));
  transform()->SetEulerAngles(_rot);
  pixelColor = _pixelColor;
  SetColor(pixelColor);
  placed_ = true;
  // Only counts, with no CheckWin: restoring happens before play starts.
  if (pixelArt) pixelArt->UpdatePixelIndex();
}

void Stack::Hide() {
  placed_ = false;
  if (PoolStack::Instance) transform()->SetParent(PoolStack::Instance->parentTransform(), true);
  gameObject()->SetActive(false);
}

void Stack::OnTriggerEnter(Collider* other) {
  if (other && other->CompareTag("WaveTrigger") && placed_) StartCoroutine(C_Wave());
}

Routine Stack::C_Wave() {
  const float y0 = transform()->localPosition().y;
  float t = 0.0f;
  while (t < 1.0f) {
    t += Time::deltaTime;
    Vector3 p = transform()->localPosition();
    // Scales the starting height by the curve: a value of 0.5 gives y0 again, and 1 gives twice
    // y0.
    p.y = 2.0f * animCurve.Evaluate(t) * y0;
    transform()->SetLocalPosition(p);
    co_await NextFrame{};
  }
}

// A block hidden in flight (the bonus left early) must not land later. A placed block keeps its
// place while the picture is hidden before play.
void Stack::OnDisable() { Tween::Kill(transform()); }
