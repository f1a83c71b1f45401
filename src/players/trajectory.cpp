/*
 * Predicts a die's flight from one strength value and throws dice along it. ComputeArc turns the
 * strength into initalVelocity and the arc's points, and Launch later hands that stored velocity
 * to a pooled die, so an arc has to be computed before a throw along it. Dice thrown are kept in
 * currentListDice until DisableDice hides them.
 */
#include "players/trajectory.hpp"

#include "battle/canon_dice_game.hpp"
#include "board/pool_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/app/trace.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "players/dice.hpp"
#include "players/player.hpp"
#include "players/plus_object.hpp"
#include "players/trajectory_3d.hpp"

namespace {
float HorizontalSpeed(float t) { return Mathf::Lerp(0.0f, 25.0f, t); }
float VerticalSpeed(float t) { return Mathf::Lerp(10.0f, 30.0f, t); }
}  // namespace

// The thrower's battle: none before the thrower has joined one.
CanonDiceGame* Trajectory::Battle() const { return player ? player->CDG : nullptr; }

void Trajectory::Awake() {
  currentListDice.reserve(6);
  if (lineRendererArray) lineRendererArray->SetPositionCount(kPointCount);
}

float Trajectory::FlatRange(float _t) {
  const float g = -Physics::gravity().y;
  if (g <= 0.0f) return 0.0f;
  return HorizontalSpeed(_t) * 2.0f * VerticalSpeed(_t) / g;
}

void Trajectory::ComputeArc(float _t) {
  const float s = HorizontalSpeed(_t);
  const float w = VerticalSpeed(_t);
  const Vector3 gravity = Physics::gravity();
  const float g = gravity.y;
  const Vector3 p = transform()->position();
  Vector3 f = transform()->forward();
  if (lineRendererArray) {
    Transform* line = lineRendererArray->transform();
    line->SetPosition(p);
    line->SetRotation(Quat::LookRotation(transform()->forward()));
    f = line->forward();
  }
  // The y of the forward direction is dropped; the climb comes from the vertical speed alone.
  initalVelocity = Vector3(f.x * s, w, f.z * s);
  // The points cover the first 39/40 of the flight back to the launch height.
  const float flight = g < 0.0f ? (-w / g) * 2.0f : 0.0f;
  for (int i = 0; i < kPointCount; ++i) {
    const float ti = flight * static_cast<float>(i) / static_cast<float>(kPointCount);
    points_[static_cast<size_t>(i)] = p + initalVelocity * ti + 0.5f * gravity * ti * ti;
  }
  if (lineRendererArray) lineRendererArray->SetPositions(points_.data(), kPointCount);
  // The last point lies slightly above launch height: with gravity 10 and a vertical speed of 20
  // it is reached after 3.9 of 4 seconds, 1.95 units up.
  if (target) target->SetPosition(points_[kPointCount - 1]);
}

void Trajectory::RenderTrajectory(float _t) {
  ComputeArc(_t);
  CanonDiceGame* cdg = Battle();
  if (cdg && cdg->Hand && target) cdg->Hand->SetPosition(target->position());
  ActiveRenderer(true);
}

void Trajectory::RenderTrajectory_AI(float _t, bool& isLock, PlusObject* _targetPlusObject) {
  ComputeArc(_t);
  ActiveRenderer(true);
  // Cleared first, so each early return below reports no lock.
  isLock = false;
  if (!target) return;
  // The ray starts 10 units above the marker and ends 10 below it, so it finds objects on either
  // side of the arc's end.
  auto hit = Physics::Raycast(target->position() + Vector3(0, 10, 0), Vec3::down, 20.0f, layerDice);
  if (!hit || !hit->gameObject || !hit->gameObject->CompareTag("PlusObject")) return;
  if (!_targetPlusObject) {
    isLock = true;
    return;
  }
  isLock = hit->gameObject->GetComponentInParent<PlusObject>() == _targetPlusObject;
}

Dice* Trajectory::Launch(bool _isAim, const Vector3& _point) {
  GameObject* go = PoolManager::Instance ? PoolManager::Instance->GetObject(PoolManager::NameObject::Dice) : nullptr;
  Dice* dice = go ? go->GetComponent<Dice>() : nullptr;
  if (!dice || !player) return nullptr;
  dice->ActiveDice(player->ID, transform()->position(), initalVelocity, player, _isAim, _point);
  currentListDice.push_back(dice);
  Trace::Event("throw", {{"player", player->ID}});
  ActiveRenderer(false);
  return dice;
}

void Trajectory::Shoot(bool _isMulti) {
  if (player) player->IsShootDice = true;
  if (_isMulti) {
    StartCoroutine(C_Multi(false, Vec3::zero));
    return;
  }
  Launch(false, Vec3::zero);
}

void Trajectory::AimShoot(bool _isMulti, const Vector3& _point) {
  if (_isMulti) {
    StartCoroutine(C_Multi(true, _point));
    return;
  }
  Launch(true, _point);
}

// _point is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle between dice.
Routine Trajectory::C_Multi(bool _isAim, Vector3 _point) {
  launching_ = true;
  for (int i = 0; i < 3; ++i) {
    Launch(_isAim, _point);
    // Cleared as the third die leaves, not after the last pause, so isLaunching turns false
    // without a further 0.2 seconds.
    if (i == 2) launching_ = false;
    co_await Seconds(0.2);
  }
}

// Hiding wins over showing while the battle is in aim mode.
void Trajectory::ActiveRenderer(bool _isActive) {
  CanonDiceGame* cdg = Battle();
  const bool shown = _isActive && !(cdg && cdg->isAim);
  if (lineRendererArray) lineRendererArray->enabled = shown;
  SpriteRenderer* marker = target ? target->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
  if (target) target->gameObject()->SetActive(shown);
  if (marker) marker->enabled = shown;
  // The tube is a single shared instance for the user's arc, so bots return before they can redraw
  // or hide it.
  if (!player || player->IsBot) return;
  Trajectory3D* tube = Trajectory3D::Instance;
  if (SettingGame::Instance && SettingGame::Instance->isTrajectory3D) {
    // The flat line is only switched off, not emptied: its positions, set by ComputeArc, are what
    // the tube is built from.
    if (lineRendererArray) lineRendererArray->enabled = false;
    if (marker) marker->enabled = false;
    if (shown) {
      if (ringObject) ringObject->SetActive(true);
      if (tube) tube->UpdateStep(lineRendererArray);
      return;
    }
  }
  if (tube) tube->Hide();
  if (ringObject) ringObject->SetActive(false);
}

void Trajectory::DisableDice() {
  for (Dice* d : currentListDice)
    if (d) d->gameObject()->SetActive(false);
  currentListDice.clear();
  launching_ = false;
  ActiveRenderer(false);
}
