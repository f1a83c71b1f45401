/*
 * Takes one cannon from activation, through its turns, to its death. ActivePlayer resets and
 * dresses the cannon, switches its object on and starts its coroutines. SetTypePlayer then starts
 * either half of a turn. In the dice half DoneDice marks the dice as settled and UpdateDiceNumber
 * turns them into bulletNumber or currentBoosterType. The shoot half reads those two fields, waits
 * for the shots to run out or plays the booster, and reports through IsDoneShoot. The booster
 * phase of CDG also steers both halves, and isDead closes them.
 */
#include "players/player.hpp"

#include <algorithm>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "board/cube.hpp"
#include "board/number_on_floor.hpp"
#include "game/game_manager.hpp"
#include "meta/data_manager.hpp"
#include "platform/app/trace.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/text_mesh.hpp"
#include "platform/store/player_prefs.hpp"
#include "players/aim_controller.hpp"
#include "players/dice.hpp"
#include "players/trajectory.hpp"

namespace {
// Without a battle this is false, so callers fall back to the ordinary shot turn.
bool IsBoosterTurn(const CanonDiceGame* cdg) {
  return cdg && cdg->phaseBooster == CanonDiceGame::PhaseBooster::Booster;
}
// A cube that still belongs to the dead player after this many hits in a row is left alone, so a
// cube that refuses the hand-over cannot hold the game in the loop.
constexpr int kMaxHitsPerCube = 64;

// An index outside the vector gives null, so lookups by player ID or booster type need just one
// null check.
template <typename T>
T* At(const std::vector<T*>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void Player::Awake() {
  listCube.reserve(1024);
  nameArray.reserve(16);
}

void Player::ActivePlayer(int _ID, const Vector3& _lookPosition, CanonDiceGame* _CDG) {
  Refresh();
  GameManager* gm = GameManager::Instance;
  const bool challenge = gm && gm->isChallengeGame;

  // The order matters. ResetForLevel sets the ID and CDG that later steps read, ScaleForLevel must
  // place the cannon before AimBarrelsAt uses world positions, and ResetCounter sets IsBot for the
  // check further down.
  ResetForLevel(_ID, _CDG);
  PickName(gm);
  ScaleForLevel(gm, challenge);
  PlaceLabels();
  PickTurret();
  ResetCounter();
  ApplyOwnerColours();
  AimBarrelsAt(_lookPosition, challenge);
  FaceLabels(challenge);
  DressCounter();
  if (IsBot) ShowBotFigure();

  // Dead and DisablePlayer leave the object inactive, so it is switched on before its coroutines
  // start.
  gameObject()->SetActive(true);
  StartCoroutine(C_Active_Effect());
  StartCoroutine(C_SetAnimCanon("map4p"));
  StartCoroutine(C_UpdateAutoShoot());
}

void Player::ResetForLevel(int _ID, CanonDiceGame* _CDG) {
  CDG = _CDG;
  currentBoosterType = PlusObject::BoosterType::Empty;
  ID = _ID;
  gameObject()->SetLayer(BattleLayers::Colour(ID));
  // An ID with no entry in layerCubeArray keeps the layerCube it had.
  if (ID >= 0 && ID < static_cast<int>(layerCubeArray.size())) layerCube = layerCubeArray[static_cast<size_t>(ID)];

  const int powerUp = DataManager::LevelPowerUp();
  if (ID == 0)
    OneFaceNumber = Mathf::Clamp(powerUp, 0, 24);
  else
    UpdateOneFaceNumberBot(powerUp);

  targetPlusObject = nullptr;
  isDead = isFirstTap = isProtect = isShootFocus = isFirstMoveUp = false;
  // A level can end while a die is still in the air; its turn flags must not carry into the next
  // level, where a thrown-but-unread die would keep the first dice phase from ever being thrown.
  // A triple throw won at the end of a level is kept for the next throw.
  IsShootDice = IsDoneDice = false;
}

void Player::PickName(const GameManager* gm) {
  // The list from the game manager replaces nameArray only when it has a slot for this ID;
  // otherwise the names already on the cannon are used. If nameArray ends up empty, myName stays
  // as it was.
  if (gm && ID >= 0 && ID < static_cast<int>(gm->listNameBot.size()))
    nameArray = gm->listNameBot[static_cast<size_t>(ID)].nameArray;
  if (!nameArray.empty())
    myName = nameArray[static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(nameArray.size())))];
  if (nameText) nameText->text = myName;
}

void Player::ScaleForLevel(const GameManager* gm, bool challenge) {
  const int level = gm ? gm->levelGame : 0;
  const float ratio = CDG ? CDG->ScaleRatio : 1.0f;
  // Levels 3 to 5 enlarge the board's ratio by 15 percent, so a ratio of 0.8 gives 0.92. A
  // challenge game ignores both and uses 1.5. C_Active_Effect later reads this scale as the size
  // to grow to.
  float scale = ratio * ((level == 3 || level == 4 || level == 5) ? 1.15f : 1.0f);
  if (challenge) scale = 1.5f;
  transform()->SetLocalScale(Vec3::one * scale);
  Vector3 p = transform()->position();
  transform()->SetPosition(Vector3(p.x, 1.0f, p.z));
}

void Player::PlaceLabels() {
  const bool far = ID == 1 || ID == 2;
  if (bulletnumberUI) bulletnumberUI->SetLocalPosition(Vector3(0, 20, far ? 20 : -20) * kCanvasUnit);
  float nameZ = far ? 150.0f : -150.0f;
  // In a three-player game player 2 may stand below the pivot's z; its name then moves to the
  // other side, while its counter keeps the offset chosen above.
  if (ID == 2 && CDG && CDG->is3player && transform()->position().z < CDG->pivotPosition.z) nameZ = -150.0f;
  if (nameUI) {
    nameUI->SetLocalPosition(Vector3(0, 120, nameZ) * kCanvasUnit);
    nameUI->gameObject()->SetActive(true);
  }
}

void Player::PickTurret() {
  // Only player 0 chooses among the skins in TurretArray; for the others the turret is the cannon
  // body itself.
  if (ID != 0)
    CurrentTurret = canonRend ? canonRend->gameObject() : nullptr;
  else
    UpdateTurret(CDG ? CDG->TurretIndex : 0);
}

void Player::ResetCounter() {
  bulletNumber = 0;
  SetCounterText();
  // The counter hides while a turn's number shows on the floor, and a booster turn swaps its
  // number for an icon; a level that ended in either moment must not hand them on.
  if (BulletNumberRect) BulletNumberRect->gameObject()->SetActive(true);
  ActiveNumberText(true);
  // Besides choosing the figure in ActivePlayer, this flag decides whether the dice turn waits for
  // input or throws by itself, and whether Dead checks for a win or a loss.
  IsBot = ID != 0;
  if (trajectory) trajectory->ActiveRenderer(false);
  PowerRatio = 1.0f;
}

void Player::ApplyOwnerColours() {
  if (!CDG) return;
  const size_t id = static_cast<size_t>(std::max(ID, 0));
  // A table with no entry for this player gives null, and the part then keeps the material it
  // already has.
  auto material = [&](const std::vector<std::shared_ptr<Material>>& table) {
    return id < table.size() ? table[id] : nullptr;
  };
  const Color colour = id < CDG->colorPlayers.size() ? CDG->colorPlayers[id] : Color::white();
  for (size_t i = 0; i < rings.size() && i < 2; ++i)
    if (rings[i] && material(CDG->m_Ring)) rings[i]->sharedMaterial = material(CDG->m_Ring);
  if (trajectory && trajectory->lineRendererArray && material(CDG->m_Trajectory))
    trajectory->lineRendererArray->sharedMaterial = material(CDG->m_Trajectory);
  if (trajectory && trajectory->transform()->childCount() > 0)
    if (auto* marker = trajectory->transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>())
      marker->color = ID == 0 ? Color(0.2f, 0.2f, 0.2f, 1.0f) : colour;
  if (outLine) outLine->color = colour;
  if (canonRend && material(CDG->m_Turret)) canonRend->sharedMaterial = material(CDG->m_Turret);
  // The figure copies the cannon body's material, so this has to follow the line that colours the
  // body.
  if (stickMan && stickMan->childCount() > 1 && canonRend)
    if (auto* body = stickMan->GetChild(1)->gameObject()->GetComponent<MeshRenderer>())
      body->sharedMaterial = canonRend->sharedMaterial;
}

// Every barrel base faces the board; the figure stands behind the cannon.
void Player::AimBarrelsAt(const Vector3& _lookPosition, bool challenge) {
  // The figure uses the direction of the last barrel that has one. A base standing exactly at the
  // look position has no direction and is passed over, which also avoids normalising a zero
  // vector.
  Vector3 lastDirection = Vec3::forward;
  for (Transform* muzzle : canon) {
    Transform* base = muzzle ? muzzle->parent() : nullptr;
    if (!base) continue;
    Vector3 d = _lookPosition - base->position();
    // Dropping the height difference keeps the barrels level.
    d.y = 0.0f;
    base->SetRotation(Quat::LookRotation(d));
    if (Vec3::Magnitude(d) > 0.0f) lastDirection = Vec3::Normalized(d);
  }
  if (stickMan && !canon.empty() && canon[0] && canon[0]->parent()) {
    // Three world units behind the first base, opposite to the aim. A challenge game replaces this
    // position below but keeps the rotation.
    stickMan->SetPosition(canon[0]->parent()->position() - 3.0f * lastDirection);
    stickMan->SetRotation(Quat::LookRotation(lastDirection));
  }
  if (challenge) {
    if (CanvasBulletNumber) CanvasBulletNumber->SetLocalPosition(Vector3(-0.5f, 1.0f, 0.8f));
    if (stickMan) stickMan->SetLocalPosition(Vector3(0.0f, 0.7f, -4.0f));
  }
}

// The labels face the camera's framing; the challenge yard's camera looks straight ahead.
void Player::FaceLabels(bool challenge) {
  if (challenge) {
    if (UI) UI->SetRotation(Quat::identity);
    if (CanvasBulletNumber) CanvasBulletNumber->SetRotation(Quat::identity);
  } else if (CDG && CDG->offsetCamera) {
    // The labels take the view's direction instead of turning toward the camera's position, so the
    // labels of all cannons stay parallel.
    const Quaternion facing = Quat::LookRotation(CDG->offsetCamera->forward());
    if (UI) UI->SetRotation(facing);
    if (CanvasBulletNumber) CanvasBulletNumber->SetRotation(facing);
  }
}

void Player::DressCounter() {
  if (CDG) {
    const size_t id = static_cast<size_t>(std::max(ID, 0));
    const Color frameColour = id < CDG->colorFrameBullet.size() ? CDG->colorFrameBullet[id] : Color::white();
    for (SpriteRenderer* f : frameBulletNumber)
      if (f) f->color = frameColour;
  }
  if ((ID == 0 || ID == 3) && BulletNumberRect) {
    // Pushed back along the view, a near cannon's counter lands right under its own name label,
    // so it moves aside, outward: left of "You" for the user; right of the near right corner's
    // bot, far enough to clear its longer name. (Only two-player boards used to move it, and on
    // larger boards the label hid the count.)
    Vector3 at = Vector3(0, 0, 300) * kCanvasUnit;
    // In local units this is x -2.5 for player 0 and x 4.5 for player 3, both at z 3.
    at.x += (ID == 0 ? -250.0f : 450.0f) * kCanvasUnit;
    BulletNumberRect->SetLocalPosition(at);
  }
}

// Bonus levels are played against ghosts.
void Player::ShowBotFigure() {
  const bool bonus = CDG && CDG->isBonusLevel;
  if (ghostModel) ghostModel->SetActive(bonus);
  if (humanModel) humanModel->SetActive(!bonus);
}

// Each bot is weaker by its ID: with a power-up of 10 player 3 gets 7, and with 2 it gets 0
// because of the clamp.
void Player::UpdateOneFaceNumberBot(int _p1Number) { OneFaceNumber = Mathf::Clamp(_p1Number - ID, 0, 24); }

void Player::UpdateTurret(int _number) {
  for (GameObject* t : TurretArray)
    if (t) t->SetActive(false);
  // An empty array has no valid index to clamp to, so CurrentTurret is left alone.
  if (TurretArray.empty()) return;
  // An index past the end picks the last skin: with five skins, 9 shows the one at index 4.
  const int n = Mathf::Clamp(_number, 0, static_cast<int>(TurretArray.size()) - 1);
  CurrentTurret = TurretArray[static_cast<size_t>(n)];
  if (CurrentTurret) CurrentTurret->SetActive(true);
}

// A laser routine that was stopped midway never reaches its own clean-up, so the beam is collapsed
// to a point and its muzzle effects are hidden here.
void Player::Refresh() {
  if (lazerRenderer) {
    lazerRenderer->SetPositionCount(2);
    lazerRenderer->SetPosition(0, Vec3::zero);
    lazerRenderer->SetPosition(1, Vec3::zero);
  }
  if (lazerMuzzle) lazerMuzzle->SetActive(false);
  if (lazerEndMuzzle) lazerEndMuzzle->SetActive(false);
}

Routine Player::C_Active_Effect() {
  // The current scale is taken as the final size, so the routine must start while the transform
  // still has its full scale.
  const float target = transform()->localScale().x;
  float t = 0.0f;
  do {
    // The growth takes about 0.83 seconds (1 / 1.2). The last pass runs with t at or above 1, so
    // without a curve the cannon ends exactly at its target size.
    t += Time::deltaTime * 1.2f;
    const AnimationCurve* curve = GameManager::Instance ? &GameManager::Instance->animCurve3 : nullptr;
    const float e = curve && curve->length() > 0 ? curve->Evaluate(t) : Mathf::Clamp01(t);
    transform()->SetLocalScale(Vec3::one * Mathf::Lerp(0.0f, target, e));
    co_await NextFrame{};
  } while (t < 1.0f);
}

void Player::Active_Effect() { StartCoroutine(C_Active_Effect()); }
void Player::SetAnimCanon(const std::string& _triggerName) { StartCoroutine(C_SetAnimCanon(_triggerName)); }
// Unlike SetTypePlayer, the direct starters neither check isDead nor record typePlayer.
void Player::Type_AutoRotate() { StartCoroutine(C_Type_AutoRotate()); }
void Player::Type_Dice() { StartCoroutine(C_Type_Dice()); }
void Player::UpdateAutoShoot() { StartCoroutine(C_UpdateAutoShoot()); }

void Player::SetTypePlayer(TypePlayer _typePlayer) {
  if (isDead) return;
  typePlayer = _typePlayer;
  if (_typePlayer == TypePlayer::Dice)
    StartCoroutine(C_Type_Dice());
  else
    StartCoroutine(C_Type_AutoRotate());
}

bool Player::AllDiceAtRest() const {
  if (!trajectory) return true;
  // A launch still under way counts as moving, even if every die already in the list is done.
  if (trajectory->isLaunching()) return false;
  for (const Dice* d : trajectory->currentListDice)
    if (d && !d->isDone) return false;
  return true;
}

void Player::DoneDice() {
  // With the triple throw the first die to stop does not end the turn: the player's dice are
  // done (and, in a booster turn, read) once the last of them has come to rest.
  if (!AllDiceAtRest()) return;
  // The user's dice routine polls this flag and ends when it is set. Outside a booster turn the
  // dice are not read here, so they count only once UpdateDiceNumber is called separately.
  IsDoneDice = true;
  if (IsBoosterTurn(CDG)) UpdateDiceNumber();
}

void Player::SetCounterText() {
  if (!bulletNumberText) return;
  bulletNumberText->text = std::to_string(bulletNumber);
  // Three digits fill the disc; a longer count shrinks to stay inside it.
  const float digits = static_cast<float>(bulletNumberText->text.size());
  // Four digits give 0.7 x 0.75 = 0.525, while one to three digits keep 0.7. The text always holds
  // at least one character, so the division is sound.
  bulletNumberText->characterSize = kCounterTextSize * std::min(1.0f, 3.0f / digits);
}

void Player::SetNumber(int _n) {
  // The argument is a change, not a new total: with 5 shots left, SetNumber(-1) leaves 4.
  bulletNumber += _n;
  SetCounterText();
}

void Player::UpdateDiceNumber() {
  IsShootDice = false;
  if (!trajectory || trajectory->currentListDice.empty()) return;
  const auto& dice = trajectory->currentListDice;
  Dice* last = dice.back();
  // The last die alone decides the type; if it has no plus object, the whole throw counts as
  // shots.
  currentBoosterType = last && last->plusObject ? last->plusObject->boosterType : PlusObject::BoosterType::Empty;

  nlohmann::json faces = nlohmann::json::array(), plus = nlohmann::json::array();
  int sum = 0;
  for (Dice* d : dice) {
    if (!d) continue;
    faces.push_back(d->FaceNumber);
    plus.push_back(d->PlusNumber());
    // Each face is multiplied by its own die's plus number: faces 3 and 5 with plus numbers 2 and
    // 1 give 6 + 5 = 11.
    sum += d->PlusNumber() * d->FaceNumber;
  }
  const int booster = static_cast<int>(currentBoosterType);
  // A player killed while its dice were rolling gets no shots and no floor marker. The dice are
  // removed here because the coroutine that normally does so is not started.
  if (isDead) {
    Trace::Event("dice", {{"player", ID}, {"faces", faces}, {"plus", plus}, {"sum", 0}, {"booster", booster},
                          {"dead", true}});
    trajectory->DisableDice();
    return;
  }
  Trace::Event("dice", {{"player", ID}, {"faces", faces}, {"plus", plus}, {"sum", sum}, {"booster", booster}});

  // A booster replaces the shots: the sum is then not added to bulletNumber, though it is still
  // passed to the floor marker.
  if (currentBoosterType == PlusObject::BoosterType::Empty) {
    SetNumber(sum);
  } else if (ID == 0) {
    AudioService::Play(SoundEffect::Unlock);  // the user's die won a booster
  }
  if (IsBoosterTurn(CDG))
    for (Dice* d : dice)
      if (d && d->plusObject) d->plusObject->gameObject()->SetActive(false);
  StartCoroutine(C_ActiveNumberOnFloor(sum, dice.front() ? dice.front()->plusObject : nullptr));
}

Routine Player::C_ActiveNumberOnFloor(int sum, PlusObject* _plusObject) {
  std::shared_ptr<Sprite> iconSprite;
  if (_plusObject && currentBoosterType != PlusObject::BoosterType::Empty) {
    // The icon is read from the third child of the booster's display object; a missing object,
    // child or renderer leaves it null.
    GameObject* look = At(_plusObject->boosterObject, static_cast<int>(currentBoosterType));
    if (look && look->transform()->childCount() > 2)
      if (auto* s = look->transform()->GetChild(2)->gameObject()->GetComponent<SpriteRenderer>())
        iconSprite = s->sprite;
  }
  Dice* first = trajectory && !trajectory->currentListDice.empty() ? trajectory->currentListDice.front() : nullptr;
  NumberOnFloor* marker = first ? At(CDG->numberOnFloorArray, ID) : nullptr;
  if (marker && ID < static_cast<int>(CDG->colorFrameBullet.size()))
    marker->Active(first->transform()->position(), sum, CDG->colorFrameBullet[ID],
                   CDG->isBooster && IsBoosterTurn(CDG), iconSprite);
  if (BulletNumberRect) BulletNumberRect->gameObject()->SetActive(false);

  // If the coroutine is stopped during this wait, the counter stays hidden until ResetCounter
  // shows it again, and DisablePlayer and StopAction remove the dice themselves.
  co_await Seconds(1.5);

  if (BulletNumberRect) BulletNumberRect->gameObject()->SetActive(true);
  // The phase is read after the wait, so the one in force now decides between icon and number.
  if (IsBoosterTurn(CDG)) {
    if (boostIcon) {
      boostIcon->sprite = iconSprite;
      boostIcon->gameObject()->SetActive(iconSprite != nullptr);
    }
    if (bulletNumberText) bulletNumberText->gameObject()->SetActive(false);
  } else {
    if (boostIcon) boostIcon->gameObject()->SetActive(false);
    if (bulletNumberText) bulletNumberText->gameObject()->SetActive(true);
  }
  if (trajectory) trajectory->DisableDice();
}

void Player::ActiveNumberText(bool _active) {
  if (boostIcon) {
    boostIcon->sprite = nullptr;
    boostIcon->gameObject()->SetActive(false);
  }
  if (bulletNumberText) bulletNumberText->gameObject()->SetActive(_active);
}

Routine Player::C_Type_AutoRotate() {
  using B = PlusObject::BoosterType;
  // Set for the whole turn by default, which holds the automatic fire back while a booster plays.
  isBooster = true;
  IsDoneShoot = false;
  switch (currentBoosterType) {
    case B::Empty:
      // A booster turn that won nothing has no shots to wait for, so it ends after one frame.
      if (IsBoosterTurn(CDG)) {
        co_await NextFrame{};
      } else {
        // Clearing the flag lets the automatic fire spend the shots. The loop below fires nothing
        // itself; it only waits for bulletNumber to reach zero.
        isBooster = false;
        while (bulletNumber > 0) co_await NextFrame{};
      }
      break;
    case B::Booster_0_Freezing: co_await C_Booster_0_Freezing(); break;
    case B::Booster_1_Lazer: co_await C_Booster_1_Lazer(); break;
    case B::Booster_2_Rocket: co_await C_Booster_2_Rocket(); break;
    case B::Booster_3_Hammer: co_await C_Booster_3_Hammer(); break;
    case B::Booster_4_Shield: co_await C_Booster_4_Shield(); break;
    case B::Booster_5_Bomb: co_await C_Booster_5_Bomb(); break;
    case B::Booster_6_Dice: co_await C_Booster_6_Dice(); break;
  }
  isBooster = false;
  if (boostIcon) boostIcon->gameObject()->SetActive(false);
  // Raised last, after the booster routine has returned. currentBoosterType is not cleared here;
  // it lasts until the next dice are read or the next level starts.
  IsDoneShoot = true;
}

void Player::Dead() {
  if (isDead) return;
  // Set before anything else runs, so a second hit returns at once, and SetTypePlayer and
  // UpdateDiceNumber already treat the player as dead during the win or loss check.
  isDead = true;
  AudioService::Play(SoundEffect::CannonBreak);
  if (IsBot) {
    if (CDG) CDG->CheckWin();
  } else {
    if (CDG && CDG->isAim && AimController::Instance) AimController::Instance->Hide();
    if (CDG) CDG->CheckLose();
  }
  if (CDG) CDG->CubeBreakEffect(this);
  gameObject()->SetActive(false);
}

void Player::ChangeCubeToWinPlayer(int _ID) {
  if (GameManager::Instance && GameManager::Instance->isComplete) return;
  // Giving cubes to their present owner would never empty the list.
  if (_ID == ID) return;
  Cube* current = nullptr;
  int hits = 0;
  while (!listCube.empty()) {
    // The loop does not remove a converted cube itself: it relies on ChangeColor taking the cube
    // out of listCube, and so works on the front entry until that changes.
    Cube* c = listCube.front();
    // A different cube at the front means the previous one has gone, so the count starts again.
    if (c != current) {
      current = c;
      hits = 0;
    }
    // Hits 1 to 64 reach ChangeColor; the 65th pass drops the cube from the list instead, so the
    // loop always moves on.
    if (++hits > kMaxHitsPerCube) {
      Log::Warning("A cube of the dead player would not pass to its killer; it is left where it is.");
      listCube.erase(listCube.begin());
      current = nullptr;
      continue;
    }
    c->ChangeColor(_ID);
  }
}

void Player::DisablePlayer() {
  StopAllCoroutines();
  if (trajectory) trajectory->DisableDice();
  gameObject()->SetActive(false);
}

// Unlike DisablePlayer, this leaves the cannon visible on the board.
void Player::StopAction() {
  if (trajectory) trajectory->DisableDice();
  StopAllCoroutines();
}
