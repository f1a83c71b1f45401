/*
 * Lays out, restores and hides one cell. A restored cell borrows a block from the pool and gives
 * it the cell's picture, so that the block itself reports the filled pixel there.
 */
#include "modes/pixelart/pixel.hpp"

#include "modes/pixelart/pixel_art.hpp"
#include "modes/pixelart/pool_stack.hpp"
#include "modes/pixelart/stack.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh_renderer.hpp"

void Pixel::Active(const Vector3& _position, float _scale, const Color& _mainColor, bool) {
  isFilled = false;
  transform()->SetLocalScale(Vector3(_scale));
  transform()->SetPosition(_position);
  if (rend) {
    rend->enabled = true;
    if (!m_pixel.empty()) rend->sharedMaterial = m_pixel[0];
  }
  mainColor = _mainColor;
  gameObject()->SetActive(true);
}

Vector3 Pixel::StackPosition() const {
  return transform()->position() + Vector3(0.0f, transform()->localScale().y * 0.5f, 0.0f);
}

void Pixel::AutoFill() {
  Stack* stack = PoolStack::Instance ? PoolStack::Instance->GetStackInPool() : nullptr;
  // With no block to be had the cell stays empty, so isFilled is set only once a block is in hand.
  if (!stack) return;
  isFilled = true;
  // Must come before ActiveNoAnim, which counts the pixel through this pointer.
  stack->pixelArt = pixelArt;
  if (pixelArt && pixelArt->art) stack->transform()->SetParent(pixelArt->art->transform(), true);
  stack->ActiveNoAnim(StackPosition(), Vec3::zero, transform()->localScale(), mainColor);
}

void Pixel::Hide() {
  isFilled = false;
  transform()->SetPosition(Vector3(1.0f));
  transform()->SetLocalScale(Vector3(1.0f));
  gameObject()->SetActive(false);
}
