#include "scene/autopilot.hpp"
#include "scene/menu_pilot.hpp"

#include <cmath>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/ui_manager.hpp"
#include "modes/pixelart/human.hpp"
#include "modes/pixelart/pixel.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "modes/pixelart/pixel_progress.hpp"
#include "modes/pixelart/storage.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "players/aim_controller.hpp"
#include "players/player.hpp"
#include "players/plus_map.hpp"
#include "players/trajectory.hpp"
#include "services/ad_manager.hpp"

namespace {
CanonDiceGame* Battle() { return GameManager::Instance ? GameManager::Instance->canonDiceGame : nullptr; }

Vector2 ToScreen(const Vector3& world) {
  if (!Camera::main) return Vector2(0.0f);
  const Vector3 s = Camera::main->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

// Height of a resting die's centre above the floor, which the throw is aimed to land at.
constexpr float kRestHeight = 1.4f;
}  // namespace

Player* Autopilot::User() const {
  CanonDiceGame* cdg = Battle();
  return cdg && !cdg->listPlayer.empty() ? cdg->listPlayer[0] : nullptr;
}

// Pointer events fed during Update would reach the game's routines but not the interface, which
// reads the pointer before Update. The first fixed step of a frame runs before both, so the pilot
// acts there, once a frame; in a frame without a fixed step (or while time stands still) it waits.
void Autopilot::FixedUpdate() {
  if (Time::frameCount == lastFrame_) return;
  lastFrame_ = Time::frameCount;
  if (PilotCarrier()) return;
  if (next_ >= count_) {
    count_ = next_ = 0;
    Plan();
  }
  if (next_ < count_) Apply(steps_[static_cast<size_t>(next_++)]);
}

void Autopilot::Update() {}

void Autopilot::Push(Kind kind, const Vector2& screen) {
  if (count_ >= kMaxSteps) return;
  steps_[static_cast<size_t>(count_++)] = Step{kind, screen};
}

void Autopilot::Apply(const Step& step) {
  switch (step.kind) {
    case Kind::Down: Input::PointerDown(step.screen); break;
    case Kind::Move: Input::PointerMove(step.screen); break;
    case Kind::Up: Input::PointerUp(step.screen); break;
    case Kind::Wait: break;
  }
}

void Autopilot::Plan() {
  if (PlanStartTap()) return;
  if (PlanAimTap()) return;
  if (PlanSwipe()) return;
  PlanThrow();
}

bool Autopilot::PlanStartTap() {
  Vector2 at(0.0f);
  if (startButtonScreenPosition) {
    GameManager* gm = GameManager::Instance;
    // A person taps START once the main menu is up and the button no longer says LOADING.
    const UIManager* ui = UIManager::Instance;
    if (!gm || gm->isShowInGameUI || gm->isLoadingMap || MenuPilot::inShop) return false;
    if (ui && ui->MainMenuUI && !ui->MainMenuUI->activeInHierarchy()) return false;
    at = startButtonScreenPosition();
  } else {
    GameObject* go = gameObject()->scene()->Find("StartButton");
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button || !button->IsInteractable() || !go->activeInHierarchy()) return false;
    RectTransform* rect = button->rectTransform();
    if (!rect) return false;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    at = Vector2(corners[0] + corners[2]) * 0.5f;
  }
  Push(Kind::Down, at);
  Push(Kind::Up, at);
  for (int i = 0; i < 30; ++i) Push(Kind::Wait);
  return true;
}

PlusObject* Autopilot::ChooseTarget() {
  CanonDiceGame* cdg = Battle();
  if (!cdg || !cdg->plusMap) return nullptr;
  PlusObject* best = nullptr;
  for (PlusObject* o : cdg->plusMap->listPlusObject) {
    if (!o || !o->gameObject()->activeInHierarchy()) continue;
    if (cdg->phaseBooster == CanonDiceGame::PhaseBooster::Booster) {
      if (o->boosterType != PlusObject::BoosterType::Empty && !o->player) return o;
      continue;
    }
    if (!best || o->Number > best->Number) best = o;
  }
  return best;
}

Vector3 Autopilot::DragToward(const Player& user, const Vector3& point) {
  if (!user.trajectory) return Vec3::zero;
  const Vector3 launch = user.trajectory->transform()->position();
  Vector3 flat = point - launch;
  flat.y = 0.0f;
  const float distance = Vec3::Magnitude(flat);
  const float g = -Physics::gravity().y;
  if (distance <= 0.0f || g <= 0.0f) return Vec3::zero;
  // Range of an arc drawn with t when the die comes down to resting height.
  auto range = [&](float t) {
    const float s = Mathf::Lerp(0.0f, 25.0f, t), w = Mathf::Lerp(10.0f, 30.0f, t);
    const float drop = std::max(0.0f, launch.y - kRestHeight);
    return s * (w + std::sqrt(w * w + 2.0f * g * drop)) / g;
  };
  float lo = 0.0f, hi = 1.0f;
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (lo + hi);
    (range(mid) < distance ? lo : hi) = mid;
  }
  return Vec3::Normalized(flat) * (20.0f * 0.5f * (lo + hi));
}

bool Autopilot::PlanThrow() {
  CanonDiceGame* cdg = Battle();
  Player* user = User();
  GameManager* gm = GameManager::Instance;
  if (!cdg || !user || !Camera::main || (gm && (gm->isShopping || gm->isComplete))) return false;
  if (cdg->phaseGame != CanonDiceGame::PhaseGame::Dice || cdg->isAim) return false;
  if (cdg->plusMap && !cdg->plusMap->isAciveMap) return false;
  if (user->isDead || user->IsDoneDice || user->IsShootDice || !user->gameObject()->activeInHierarchy()) return false;
  if (!user->trajectory || !user->trajectory->currentListDice.empty()) return false;

  PlusObject* target = ChooseTarget();
  Vector3 aimAt = target ? target->transform()->position() : cdg->pivotNoneFix;
  Vector3 drag = DragToward(*user, aimAt);
  // The touch points come back with x and z exchanged on a 90-degree board, so the finger
  // moves along the exchanged drag for the die to fly along the wanted one.
  if (cdg->isMap90) std::swap(drag.x, drag.z);
  Vector3 start = user->transform()->position();
  start.y = 0.0f;
  const Vector3 end = start + drag;
  Push(Kind::Down, ToScreen(start));
  for (int k = 1; k <= dragFrames; ++k)
    Push(Kind::Move, ToScreen(Vec3::Lerp(start, end, static_cast<float>(k) / static_cast<float>(dragFrames))));
  for (int k = 0; k < holdFrames; ++k) Push(Kind::Move, ToScreen(end));
  Push(Kind::Up, ToScreen(end));
  for (int k = 0; k < 20; ++k) Push(Kind::Wait);
  return true;
}

bool Autopilot::PlanAimTap() {
  CanonDiceGame* cdg = Battle();
  Player* user = User();
  AimController* aim = AimController::Instance;
  if (!cdg || !cdg->isAim || !user || user->isDead || user->IsDoneDice) return false;
  if (cdg->phaseGame != CanonDiceGame::PhaseGame::Dice) return false;
  if (user->trajectory && !user->trajectory->currentListDice.empty()) return false;
  const Vector2 somewhere(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.3f);
  // Until the aim shows, a tap wakes the controls.
  if (!aim || !aim->gameObject()->activeInHierarchy()) {
    if (user->isFirstTap || !cdg->plusMap || !cdg->plusMap->isAciveMap) return false;
    Push(Kind::Down, somewhere);
    Push(Kind::Up, somewhere);
    for (int k = 0; k < 10; ++k) Push(Kind::Wait);
    return true;
  }
  PlusObject* target = ChooseTarget();
  if (!target || !aim->horizontal || !aim->vertical) return false;
  const Vector3 at = target->transform()->position();
  const bool crossing = aim->currentStep == 0 ? std::fabs(aim->horizontal->position().z - at.z) < 0.6f
                                               : std::fabs(aim->vertical->position().x - at.x) < 0.6f;
  if (!crossing) return false;
  Push(Kind::Down, somewhere);
  Push(Kind::Up, somewhere);
  return true;
}

bool Autopilot::PlanSwipe() {
  CanonDiceGame* cdg = Battle();
  Player* user = User();
  GameManager* gm = GameManager::Instance;
  if (!cdg || !user || !Camera::main || (gm && (gm->isShopping || gm->isComplete))) return false;
  if (cdg->phaseGame != CanonDiceGame::PhaseGame::Shoot || user->isDead || !user->gameObject()->activeInHierarchy())
    return false;
  if (swipeCooldown_ > 0) {
    --swipeCooldown_;
    return false;
  }
  // A pause of one to three seconds, then a swipe of one to four floor units to either side,
  // held still a moment before the finger lifts.
  swipeCooldown_ = Random::RangeInclusive(60, 180);
  const float side = Random::value() < 0.5f ? -1.0f : 1.0f;
  const float length = Random::Range(1.0f, 4.0f);
  const int frames = Random::RangeInclusive(8, 14);
  Vector3 start = user->transform()->position() + (cdg->pivotNoneFix - user->transform()->position()) * 0.25f;
  start.y = 0.0f;
  const Vector3 end = start + Vector3(side * length, 0.0f, 0.0f);
  Push(Kind::Down, ToScreen(start));
  for (int k = 1; k <= frames; ++k)
    Push(Kind::Move, ToScreen(Vec3::Lerp(start, end, static_cast<float>(k) / static_cast<float>(frames))));
  for (int k = 0; k < 6; ++k) Push(Kind::Move, ToScreen(end));
  Push(Kind::Up, ToScreen(end));
  return true;
}

namespace {
// Screen pixels of drag that give the carrier's joystick its full deflection.
float JoystickReach(const PixelArt* art) {
  const Joystick* stick = art->joystick ? art->joystick->GetComponent<Joystick>() : nullptr;
  const RectTransform* rect = art->joystick ? art->joystick->GetComponent<RectTransform>() : nullptr;
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  return (stick ? stick->radius : 100.0f) * (canvas ? canvas->scaleFactor() : 1.0f);
}
}  // namespace

bool Autopilot::PilotCarrier() {
  CanonDiceGame* cdg = Battle();
  PixelArt* art = cdg ? cdg->pixelArt : nullptr;
  Human* human = art ? art->human : nullptr;
  if (!art || !human || !art->isPlaying() || !human->gameObject()->activeInHierarchy()) {
    if (carrierHeld_) {
      Input::PointerUp(carrierAnchor_);
      carrierHeld_ = false;
    }
    pausedForAdvert_ = false;
    return false;
  }
  if (!carrierHeld_ && !pausedForAdvert_) tryVideoStorage_ = (bonusesPlayed_++ % 2) == 1;
  // While an advert is open the finger is off the screen, so the advert plays to its end.
  if ((AdManager::Instance && AdManager::Instance->isShowAd) || Time::timeScale == 0.0f) {
    if (carrierHeld_) Input::PointerUp(carrierAnchor_);
    carrierHeld_ = false;
    pausedForAdvert_ = true;
    return true;
  }
  pausedForAdvert_ = false;
  const Vector3 at = human->transform()->position();
  const int carried = static_cast<int>(human->listStack.size());
  const int limit = PixelProgress::CarryLimit(art->PixelCount());
  auto flat = [&](const Vector3& p) { return Vector2(p.x - at.x, p.z - at.z); };
  auto inside = [&](const Storage* s) { return s && glm::length(flat(s->transform()->position())) < 0.9f; };
  auto gives = [](const Storage* s) {
    return s && s->Number > 0 && (s->storageType == Storage::StorageType::Normal || s->isActiveStorageAds);
  };

  Storage* load = gives(art->storage) ? art->storage : gives(art->storageAds) ? art->storageAds : nullptr;
  Storage* ads = art->storageAds;
  const bool videoOnOffer =
      ads && !ads->isActiveStorageAds && !ads->isShowRewardAds && ads->trigger && ads->trigger->activeSelf();
  bool stay = false;
  Vector2 toward(0.0f);
  if (tryVideoStorage_ && videoOnOffer) {
    // Stand in the video storage until its video is asked for.
    toward = inside(ads) ? Vector2(0.0f) : flat(ads->transform()->position());
    stay = glm::length(toward) == 0.0f;
  } else if (load && inside(load) && carried < limit) {
    stay = true;  // loading: stand still until the back is full or the storage is empty
  } else if (carried == 0) {
    if (load) toward = flat(load->transform()->position());
    stay = glm::length(toward) == 0.0f;
  } else {
    bannedFor_ = std::max(0.0f, bannedFor_ - Time::fixedDeltaTime);
    const Pixel* best = nullptr;
    float bestDistance = 0.0f;
    for (const Pixel* p : art->listPixel) {
      if (p->isFilled || (p == bannedPixel_ && bannedFor_ > 0.0f)) continue;
      const float d = glm::length(flat(p->transform()->position()));
      if (!best || d < bestDistance) {
        best = p;
        bestDistance = d;
      }
    }
    if (best) {
      toward = flat(best->transform()->position());
      if (bestDistance < 0.15f) {
        stuckFor_ = best == stuckPixel_ ? stuckFor_ + Time::fixedDeltaTime : 0.0f;
        stuckPixel_ = best;
        if (stuckFor_ > 0.3f) {
          bannedPixel_ = best;
          bannedFor_ = 2.0f;
          stuckFor_ = 0.0f;
        }
      }
    }
    stay = !best;
  }

  if (!carrierHeld_ || !Input::GetMouseButton()) {
    carrierAnchor_ = Vector2(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.25f);
    Input::PointerDown(carrierAnchor_);
    carrierHeld_ = true;
    return true;
  }
  Vector2 drag(0.0f);
  const float distance = glm::length(toward);
  if (!stay && distance > 0.0f) {
    // Full speed until close, then gently onto the point.
    const float share = std::min(1.0f, distance / 0.4f);
    drag = toward / distance * share * JoystickReach(art);
  }
  Input::PointerMove(carrierAnchor_ + drag);
  return true;
}
