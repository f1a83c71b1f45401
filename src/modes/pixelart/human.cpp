/*
 * Moves the carrier, loads blocks onto its back and hands them to pixels. Each physics step turns
 * the joystick into a clamped walk, while trigger volumes decide when loading runs: entering a
 * storage starts the C_GetStack routine and leaving stops it. The parts share listStack, bottom
 * block first, so loading appends to it and filling a pixel takes from its end. Changes to it are
 * passed to PixelArt, which updates the carried count on screen.
 */
#include "modes/pixelart/human.hpp"

#include <algorithm>

#include "modes/pixelart/pixel.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "modes/pixelart/pixel_progress.hpp"
#include "modes/pixelart/pool_stack.hpp"
#include "modes/pixelart/stack.hpp"
#include "modes/pixelart/storage.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/joystick.hpp"
#include "services/velmora_manager.hpp"

namespace {
// Blocks loaded per frame while standing in a storage.
constexpr int kLoadsPerFrame = 4;

// The volume is a child of its storage, so the Storage is looked up on the parent's object.
// Without one the callers do nothing.
Storage* StorageOf(Collider* volume) {
  Transform* parent = volume->transform()->parent();
  return parent ? parent->gameObject()->GetComponent<Storage>() : nullptr;
}
}  // namespace

void Human::Awake() { listStack.reserve(256); }

void Human::Active(const Vector3& _pos, const Vector3& _limitPosition) {
  limitPosition = _limitPosition;
  transform()->SetPosition(_pos);
  transform()->SetRotation(Quat::identity);
  gameObject()->SetActive(true);
  if (anim) anim->SetTrigger("IsIdle");
  walkedSeconds_ = 0.0f;
  if (walkHint) walkHint->SetActive(true);
}

void Human::UpdateMovement() {
  const Vector2 d = joystick ? joystick->Direction() : Vector2(0.0f);
  const Vector3 v(d.x, 0.0f, d.y);
  velocity = v * moveSpeed;
  rotateDirection = v;
  Transform* t = transform();
  const bool moving = Vec3::Magnitude(v) > 0.0f;
  // Turns only while moving, since a zero vector has no direction to look along; at rest the last
  // facing stays.
  if (moving) t->SetRotation(Quat::Lerp(t->rotation(), Quat::LookRotation(v), Time::fixedDeltaTime * 10.0f));
  if (moving) {
    if (stateAnimation == StateAnimation::Idle) {
      stateAnimation = StateAnimation::Run;
      if (anim) anim->SetTrigger("IsRun");
    }
    if (VelmoraManager::Instance) VelmoraManager::Instance->SetCrossPromoVisible(false);
    // Once the player has found how to walk, the hint goes: it stood over the storages' counts.
    walkedSeconds_ += Time::fixedDeltaTime;
    if (walkHint && walkedSeconds_ >= kHintWalkSeconds) walkHint->SetActive(false);
  } else if (stateAnimation == StateAnimation::Run) {
    stateAnimation = StateAnimation::Idle;
    if (anim) anim->SetTrigger("IsIdle");
  }
  // The body is kinematic, so the step's walk is applied here, then held inside the limits.
  Vector3 p = t->position() + velocity * Time::fixedDeltaTime;
  // With limits of 5.75, x stays within -8.75 to 8.75 and z within -11.75 to 8.75. The low z side
  // reaches further because the storages stand there.
  p.x = std::clamp(p.x, -3.0f - limitPosition.x, limitPosition.x + 3.0f);
  p.z = std::clamp(p.z, -6.0f - limitPosition.z, limitPosition.z + 3.0f);
  t->SetPosition(p);
}

void Human::LateUpdate() {
  if (offsetCamera) offsetCamera->SetPosition(transform()->position());
}

void Human::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (other->CompareTag("StackTrigger")) {
    if (Storage* s = StorageOf(other)) StartGetStack(s);
  } else if (other->CompareTag("StackAdsTrigger")) {
    if (Storage* s = StorageOf(other)) HitStackAdsTrigger(false, s);
  }
}

void Human::OnTriggerExit(Collider* other) {
  if (!other) return;
  if (other->CompareTag("StackTrigger")) {
    StopGetStack();
  } else if (other->CompareTag("StackAdsTrigger")) {
    if (Storage* s = StorageOf(other)) HitStackAdsTrigger(true, s);
  }
}

void Human::HitStackAdsTrigger(bool _isExit, Storage* _Storage) {
  // Until the ad storage is unlocked, entering and leaving only notify it; afterwards it loads
  // blocks like the normal one.
  if (!_Storage->isActiveStorageAds) {
    if (_isExit) _Storage->OnPlayerExit();
    else _Storage->OnPlayerEnter();
    return;
  }
  if (_isExit) StopGetStack();
  else StartGetStack(_Storage);
}

void Human::StartGetStack(Storage* _storage) {
  // Stops any earlier routine first, so that two loading routines never run side by side.
  StopGetStack();
  C2_GetStack = StartCoroutine(C_GetStack(_storage));
}

void Human::StopGetStack() {
  if (C2_GetStack) StopCoroutine(C2_GetStack);
  C2_GetStack = {};
}

Routine Human::C_GetStack(Storage* _storage) {
  const int maxStack = PixelProgress::CarryLimit(pixelArt ? pixelArt->PixelCount() : 0);
  for (;;) {
    for (int k = 0; k < kLoadsPerFrame; ++k) {
      // Tested again for each block, as a load changes both sides: with Number at 2, the third and
      // fourth passes do nothing.
      if (_storage->Number >= 1 && static_cast<int>(listStack.size()) < maxStack) {
        GetStack();
        _storage->UpdateNumber(_storage->Number - 1);
      }
    }
    co_await NextFrame{};
  }
}

void Human::GetStack() {
  Stack* stack = PoolStack::Instance ? PoolStack::Instance->GetStackInPool() : nullptr;
  if (!stack) return;
  stack->pixelArt = pixelArt;
  Transform* t = stack->transform();
  t->SetParent(stackParent, false);
  // The new block is not in listStack yet, so the size is the number of blocks below it: with
  // blocks 0.2 high, the third sits at 0.4.
  t->SetLocalPosition(Vector3(0.0f, t->localScale().y * static_cast<float>(listStack.size()), 0.0f));
  t->SetLocalRotation(Quat::identity);
  stack->gameObject()->SetActive(true);
  stack->SetStartColor();
  listStack.push_back(stack);
  if (pixelArt) {
    pixelArt->UpdateLimitNumber();
    pixelArt->RemoveStackStorage();
  }
}

Stack* Human::GetStackFromMy() {
  if (listStack.empty()) return nullptr;
  Stack* top = listStack.back();
  listStack.pop_back();
  if (pixelArt) pixelArt->UpdateLimitNumber();
  return top;
}

void Human::FillStackToPixel(Pixel* _pixel) {
  Stack* stack = GetStackFromMy();
  if (!stack) return;
  // Marked only once a block was taken, so a pixel touched with nothing carried stays empty.
  _pixel->isFilled = true;
  AudioService::Play(SoundEffect::Place, 0.7f);
  if (pixelArt && pixelArt->art) stack->transform()->SetParent(pixelArt->art->transform(), true);
  stack->Active(_pixel->StackPosition(), Vec3::zero, _pixel->transform()->localScale(), _pixel->mainColor);
}
