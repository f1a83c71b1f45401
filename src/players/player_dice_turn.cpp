// The dice turn of a cannon: the user's drag (or two-tap aim), by pointer, keys or controller,
// and the bots' own aim and throw.
#include <algorithm>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "meta/ui_manager.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/play_input.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "players/aim_controller.hpp"
#include "players/held_controls.hpp"
#include "players/player.hpp"
#include "players/plus_map.hpp"
#include "players/trajectory.hpp"

namespace {
bool Shopping() { return GameManager::Instance && GameManager::Instance->isShopping; }
bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
// How far past a target's rim a throw meant to miss lands: about two dice (a die is 1.7 units
// on a board of unit spacing), so it cannot bounce or roll back onto the target.
constexpr float kMissClearance = 3.5f;
}  // namespace

void Player::ShowNameLabel() {
  if (nameUI) nameUI->gameObject()->SetActive(true);
}

Vector3 Player::TouchRayCast() {
  if (!Camera::main) return Vec3::zero;
  const Ray ray = Camera::main->ScreenPointToRay(Input::mousePosition());
  auto hit = Physics::Raycast(ray.origin, ray.direction, Physics::kInfinity, layerTouchRaycast);
  if (!hit) return Vec3::zero;
  Vector3 p = hit->point;
  if (CDG && CDG->isMap90) std::swap(p.x, p.z);
  return p;
}

Routine Player::C_Type_Dice() {
  IsDoneDice = false;
  Vector3 startPoint(0.0f), currentPoint(0.0f);
  Transform* hand = CDG ? CDG->Hand : nullptr;
  bool touchDown = false;
  const bool aim = CDG && CDG->isAim;

  if (IsBot) {
    co_await C_BotThrow();
    co_return;
  }

  const bool countryMap = CDG && (CDG->isUSAmap || CDG->isWorldBitmap);
  AimController* aimer = AimController::Instance;
  if (aim && aimer && (isFirstTap || countryMap)) aimer->ActiveAim();

  // A finger going down (a tap), or the keys and the controller standing in for one.
  auto press = [&](const Vector3& at) {
    bool wake = false;
    if (countryMap) {
      isFirstTap = true;
    } else if (!isFirstTap) {
      // In aim mode the first tap of a level only wakes the controls: it brings up the aim.
      // A drag has nothing to wake, and swallowing it would leave the player's first drag of
      // every level without an answer, so that press goes on.
      isFirstTap = true;
      if (aim && aimer) aimer->ActiveAim();
      wake = aim;
    }
    if (wake) return;
    if (UIManager::Instance) UIManager::Instance->HideDradToAim();
    ShowNameLabel();
    touchDown = true;
    startPoint = currentPoint = at;
    if (GameManager::Instance && GameManager::Instance->tutorial) GameManager::Instance->tutorial->SetActive(false);
    if (hand) hand->gameObject()->SetActive(true);
    if (aim && aimer) {
      const bool secondTap = aimer->currentStep == 1;
      Vector3 point(0.0f);
      aimer->NextStep(point);
      if (!IsZero(point)) {
        if (trajectory) trajectory->AimShoot(isMultiDice, point);
        isMultiDice = false;
      } else if (secondTap) {
        // The crossing lay over no surface: the aim starts again rather than leaving the
        // user's turn without a throw.
        aimer->ActiveAim();
      }
    }
  };
  // The finger lifting; true when it threw the die.
  auto release = [&] {
    if (hand) hand->gameObject()->SetActive(false);
    if (!isFirstMoveUp) {
      isFirstMoveUp = true;
      if (UIManager::Instance) UIManager::Instance->ActiveSwipeLeftRightToShoot();
    }
    if (aim) return false;
    if (trajectory) trajectory->Shoot(isMultiDice);
    isMultiDice = false;
    return true;
  };
  // Held keys or the stick drag a finger of their own from wherever it went down; the action
  // key lets go of it (in aim mode the action is the tap).
  bool heldFinger = false;
  const bool map90 = CDG && CDG->isMap90;
  // Longest drag that still adds power (the arc's parameter is the drag's length / 20).
  constexpr float kFullDrag = 20.0f;

  for (;;) {
    if (IsDoneDice) co_return;
    const Vector2 held = HeldControls::Direction();
    const bool holding = held.x != 0.0f || held.y != 0.0f;
    if (Input::GetMouseButtonDown(0) && !Shopping()) {
      heldFinger = false;
      press(TouchRayCast());
    } else if (Input::GetMouseButton(0) && touchDown && !aim) {
      currentPoint = TouchRayCast();
    } else if (Input::GetMouseButtonUp(0) && touchDown && !heldFinger) {
      if (release()) co_return;
    } else if (aim && PlayInput::ActionDown() && !Shopping()) {
      press(Vec3::zero);
      release();
    } else if (!aim && !touchDown && holding && !Shopping()) {
      heldFinger = true;
      press(Vec3::zero);
    } else if (!aim && heldFinger && touchDown) {
      if (PlayInput::ActionDown()) {
        if (release()) co_return;
      } else if (holding) {
        currentPoint += HeldControls::FingerVelocity(held, HeldControls::kAimSpeed, map90) * Time::deltaTime;
        const Vector3 d = currentPoint - startPoint;
        const float length = Vec3::Magnitude(d);
        if (length > kFullDrag) currentPoint = startPoint + d * (kFullDrag / length);
      }
    }

    if (touchDown && !aim && trajectory) {
      const Vector3 d = currentPoint - startPoint;
      if (!IsZero(d)) {
        const Quaternion look = Quat::LookRotation(Vec3::Normalized(d));
        trajectory->transform()->SetRotation(Quat::Lerp(trajectory->transform()->rotation(), look, Time::deltaTime * 12.0f));
      }
      trajectory->RenderTrajectory(Vec3::Magnitude(d) / 20.0f);
    }
    co_await NextFrame{};
  }
}

PlusObject* Player::AI_GetPlusObject() {
  const std::vector<PlusObject*>* list = CDG && CDG->plusMap ? &CDG->plusMap->listPlusObject : nullptr;
  if (!list || list->empty()) return nullptr;
  const int m = static_cast<int>(list->size());
  PlusObject* chosen = nullptr;

  if (CDG->phaseBooster == CanonDiceGame::PhaseBooster::Booster) {
    chosen = (*list)[static_cast<size_t>(Random::RangeExclusive(0, m))];
  } else {
    std::vector<int> numbers;
    numbers.reserve(list->size());
    for (PlusObject* o : *list) numbers.push_back(o->Number);
    std::sort(numbers.begin(), numbers.end());
    int a = shootIndex < m ? shootIndex : 0;
    if (a == m - 1) {
      isMissDice = false;
      if (Random::value() > 0.5f)
        isMissDice = true;
      else
        a = m >= 2 ? Random::RangeInclusive(0, m - 2) : 0;  // with one object there is no smaller one
    }
    for (PlusObject* o : *list)
      if (o->Number == numbers[static_cast<size_t>(a)]) chosen = o;
  }

  const int level = GameManager::Instance ? GameManager::Instance->levelGame : 0;
  if (level <= 4 && Random::value() > 0.8f) isMissDice = false;
  return chosen;
}

Routine Player::C_BotThrow() {
  while (Shopping()) co_await NextFrame{};
  ShowNameLabel();
  const bool booster = CDG && CDG->phaseBooster == CanonDiceGame::PhaseBooster::Booster;
  const float r = Random::Range(1.0f, 2.0f);
  co_await Seconds(booster ? r + 1.0f : r);

  targetPlusObject = AI_GetPlusObject();
  const float v = Random::Range(0.3f, 0.5f);
  float t = 0.0f;
  if (!trajectory) co_return;

  // Without a plus object on the floor the bot throws toward the middle of the board instead:
  // the arc grows until it lands that far away.
  Vector3 aimAt(0.0f);
  if (targetPlusObject) {
    aimAt = targetPlusObject->transform()->position();
  } else if (CDG && !CDG->listPlayer.empty()) {
    for (Player* p : CDG->listPlayer) aimAt += p->transform()->position();
    aimAt /= static_cast<float>(CDG->listPlayer.size());
  }
  Vector3 d = aimAt - transform()->position();
  d.y = 0.0f;
  if (!IsZero(d)) trajectory->transform()->SetRotation(Quat::LookRotation(Vec3::Normalized(d)));
  Vector3 launch = trajectory->transform()->position();
  launch.y = 0.0f;
  Vector3 flatAim = aimAt;
  flatAim.y = 0.0f;
  const float centreDistance = Vec3::Distance(launch, flatAim);
  auto render = [&](bool& lock) {
    trajectory->RenderTrajectory_AI(t, lock, targetPlusObject);
    if (!targetPlusObject) lock = Trajectory::FlatRange(t) >= centreDistance;
  };

  bool lock = false;
  while (t < 1.0f) {
    t += Time::deltaTime * v;
    render(lock);
    if (lock || t >= 1.0f) break;
    co_await NextFrame{};
  }

  // A throw meant to miss keeps lengthening its arc until the landing point lies clearly beyond
  // the target: past its far rim by two dice, so the die cannot bounce or roll back onto it.
  // Leaving as soon as the point is off the rim would let the die roll back in.
  float missDistance = centreDistance;
  if (targetPlusObject) missDistance += targetPlusObject->Radius() + kMissClearance * (CDG ? CDG->ScaleRatio : 1.0f);
  auto clearlyPast = [&] { return Trajectory::FlatRange(t) >= missDistance; };

  float hold = 0.0f;
  const float holdTarget = isMissDice ? 1.0f : Random::Range(0.1f, 0.2f);
  while (hold < holdTarget) {
    t += Time::deltaTime * v;
    render(lock);
    hold += Time::deltaTime;
    if (isMissDice && (clearlyPast() || t >= 1.0f)) hold = holdTarget;
    co_await NextFrame{};
  }

  IsShootDice = true;
  trajectory->Shoot(isMultiDice);
  isMultiDice = false;
}
