/*
 * Runs a board cube from the moment it is taken until it is hidden under the pool again.
 * GenerateCube resets everything a former use left behind, ChangeColorStart gives the first owner,
 * and ChangeColor takes hits until the health is used up and the owner changes. An owner change
 * sets NumberID first, because the layer, the look and the owner's listCube are all derived from
 * it. The battle must be set before GenerateCube, as most steps read it. Bounce, pop-in, wave and
 * end shrink run as coroutines beside this.
 */
#include "board/cube.hpp"

#include <algorithm>
#include <cassert>

#include "board/battle_layers.hpp"
#include "board/board_battle.hpp"
#include "board/board_looks.hpp"
#include "board/pool_cube.hpp"
#include "game/setting_game.hpp"
#include "maps/country_bit_map.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "players/player.hpp"

namespace {
const Vector3 kBodyPosition{0.0f, -1.5f, 0.0f};
const Vector3 kBodyScale{1.0f, 4.0f, 1.0f};

// Gives nullptr for an index outside the list, including the owner number -1, so callers keep the
// present look instead of reading past the end.
template <typename T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// A designer's curve, or the straight line when the scene has none (so a bare test scene
// still grows its cubes to full size).
float Evaluate(const AnimationCurve* curve, float t) {
  if (!curve || curve->length() == 0) return Mathf::Clamp01(t);
  return curve->Evaluate(t);
}
}  // namespace

const BoardLooks& Cube::Looks() const { return *battle->boardLooks; }

// Also right for a cube without an owner: Colour(-1) is 9 - 1 = 8, which is kNobodyCube.
void Cube::SetLayerByOwner() { gameObject()->SetLayer(BattleLayers::Colour(NumberID)); }

void Cube::SetMainMaterial(const std::shared_ptr<Material>& m) {
  if (rend && m) rend->sharedMaterial = m;
}

void Cube::SetMesh(const std::shared_ptr<Mesh>& m) {
  if (meshFilter && m) meshFilter->mesh = m;
}

void Cube::GenerateCube(Vector3 _position, float _scale, int _defaultTypeIndex, int _skinIndex, bool _animActive,
                        bool _isPixelCube, Color _colorPixel) {
  assert(battle && battle->boardLooks && "a board cube is handed its battle, with the board's looks, when taken");
  const BoardLooks& looks = Looks();
  isTruePixel = false;
  isHardColor = false;
  myPlayer = nullptr;
  SkinTypeIndex = _skinIndex;
  DefaultTypeIndex = _defaultTypeIndex;
  NumberID = -1;
  // The y of a board position is a code, not a height, and it is compared exactly. The cube itself
  // is placed at height 1 further down.
  isLineBang = _position.y == CountryBitMap::kCodeBoardLine;
  SetLayerByOwner();
  SetHealth();
  isPixelCube = _isPixelCube;
  colorPixel = _colorPixel;

  // A cube with an owner code only gets its number here. Layer, look and the owner's list follow
  // in ChangeColorStart, which keeps this number whatever owner it is passed.
  if (_position.y == CountryBitMap::kCodeOwner0) {
    isHardColor = true;
    NumberID = 0;
  } else if (_position.y == CountryBitMap::kCodeOwner1) {
    isHardColor = true;
    NumberID = 1;
  } else if (_position.y == CountryBitMap::kCodeOwner2) {
    isHardColor = true;
    NumberID = 2;
  } else if (_position.y == CountryBitMap::kCodeOwner3) {
    isHardColor = true;
    NumberID = 3;
  }

  // A cube given back in the middle of its end shrink must not go on shrinking once reused.
  Tween::Kill(transform());
  if (const auto* m = At(looks.m_Cube, 0)) SetMainMaterial(*m);
  SetMesh(looks.cubeMesh);
  if (rend) {
    // A bounce cut short by hiding leaves the body lifted, so a reused cube needs its rest
    // position back.
    rend->transform()->SetLocalPosition(kBodyPosition);
    rend->transform()->SetLocalScale(kBodyScale);
  }
  transform()->SetPosition(Vector3(_position.x, 1.0f, _position.z));
  // Must be set before Active_Effect, which reads this scale as the size to grow to.
  transform()->SetLocalScale(Vector3(_scale));

  if (const auto* m = At(looks.m_CubeOutline, 0); m && rendOutline) rendOutline->sharedMaterial = *m;
  // Comes after the general material above, which would otherwise cover the board line's own.
  if (isLineBang)
    if (const auto* m = At(looks.m_CubeOutline, 2)) SetMainMaterial(*m);

  gameObject()->SetActive(true);
  if (_animActive) Active_Effect();

  if (rend) rend->transform()->SetLocalEulerAngles(Vector3(0.0f, battle->isMap90 ? 90.0f : 180.0f, 0.0f));

  // Clears the picture colour a former use may have left on the renderer; it would tint whatever
  // material comes next.
  mpb = MaterialPropertyBlock();
  if (rend) {
    rend->GetPropertyBlock(mpb);
    mpb.Clear();
    rend->SetPropertyBlock(mpb);
  }
  ActiveOutline(false);
}

void Cube::SetHealth() {
  HealthIndex = 1;
  // One hit is enough when cube health is off or on a bonus level. Otherwise the level decides:
  // level 20 gives 2, level 21 gives 3, and above 30 it stays at 4.
  if (!SettingGame::Instance || !SettingGame::Instance->isCubeHealth || battle->isBonusLevel) return;
  const int level = battle->LevelGame();
  if (level <= 10) HealthIndex = 1;
  else if (level <= 20) HealthIndex = 2;
  else if (level <= 30) HealthIndex = 3;
  else HealthIndex = 4;
}

void Cube::ChangeColorStart(int _numberID, int _skinTypeIndex) {
  if (isHardColor) _numberID = NumberID;
  // Picture cubes of a bonus level start with player 1, so they show as not yet turned until the
  // user takes them.
  if (isPixelCube && battle->isBonusLevel) {
    _numberID = 1;
    _skinTypeIndex = 1;
  }
  SkinTypeIndex = _skinTypeIndex;
  // Only a cube without an owner takes the number; one that already has an owner keeps it.
  if (NumberID == -1) NumberID = _numberID;
  SetLayerByOwner();
  SetSkinType(SkinTypeIndex, true);
  AddCubeToPlayer();
}

// Takes one hit from player _numberID. The bounce plays even when the hit only costs health. With
// health 3 the first two hits return early, and the third brings it to 0, refills it and changes
// the owner.
void Cube::ChangeColor(int _numberID) {
  Hit_Effect(true);
  if (HealthIndex >= 1) {
    HealthIndex -= 1;
    if (HealthIndex > 0) return;
  }
  SetHealth();
  if (_numberID == 0) SkinTypeIndex = battle->skinIndex;
  // Compared before NumberID is overwritten, so hitting one's own cube makes no sound.
  if (NumberID != _numberID) AudioService::Play(SoundEffect::CubeTaken, 0.5f);
  NumberID = _numberID;
  SetLayerByOwner();
  SetSkinType(SkinTypeIndex, false);
  AddCubeToPlayer();
}

void Cube::SetSkinType(int _skinIndex, bool _isStart) {
  if (isPixelCube) {
    ChangeColorPixelCube();
    return;
  }
  // Face skins are for the user's cubes outside bonus levels; any other cube is set back to 0.
  int a = (NumberID == 0 && !battle->isBonusLevel) ? _skinIndex : 0;
  SkinTypeIndex = a;
  if (NumberID == -1 || isLineBang) return;
  // At the start even a skinned cube shows the plain look, but SkinTypeIndex is kept, so a later
  // InitID brings the face out.
  if (a == 0 || _isStart) {
    SetSkinType(SkinType::none);
  } else if (a >= 1 && a <= kFaceCount) {
    SetSkinType(static_cast<SkinType>(a));
  }
}

void Cube::SetSkinType(SkinType _skinType) {
  const BoardLooks& looks = Looks();
  skinType = _skinType;
  SetMesh(looks.cubeSkinMesh);
  const int c = NumberID == -1 ? 0 : NumberID;
  if (_skinType == SkinType::none) {
    if (const auto* m = At(looks.m_Cube, NumberID)) SetMainMaterial(*m);
    SetMesh(looks.cubeMesh);
    return;
  }
  // A table the scene left short keeps the look the cube has instead of failing the hit.
  const int face = static_cast<int>(_skinType);
  const auto* skin = At(looks.faceMaterials, c);
  const auto* faceTiles = At(looks.faceTiles, face - 1);
  const auto* textures = faceTiles ? At(*faceTiles, c) : nullptr;
  const std::shared_ptr<Material>* material = skin ? At(*skin, SkinTypeID) : nullptr;
  const std::shared_ptr<Texture2D>* texture = textures ? At(*textures, SkinTypeID) : nullptr;
  if (!material || !*material) return;
  SetMainMaterial(*material);
  // The material is shared, so the texture changes on every cube that wears this player's material
  // for this tile.
  if (texture) (*material)->SetTexture("_MainTex", *texture);
}

// The tile picks the entry in the face tables, so the look has to be applied again once it is
// known.
void Cube::InitID(int _skinID) {
  SkinTypeID = _skinID;
  SetSkinType(SkinTypeIndex, false);
}

void Cube::ChangeColorPixelCube() {
  const BoardLooks& looks = Looks();
  SetMesh(looks.cubeMesh);
  if (NumberID == 0) {
    SetMainMaterial(m_pixel);
    if (rend) {
      mpb.Clear();
      // The colour goes into the cube's own property block, so m_pixel can be shared by cubes of
      // different colours.
      mpb.SetColor("_Color", colorPixel);
      rend->SetPropertyBlock(mpb);
    }
    // Must be set before the call below, which reads the flag on every picture cube, this one
    // included.
    isTruePixel = true;
    battle->CheckWinLevelBonus();
    return;
  }
  if (battle->isPixelHiddenLevel) {
    if (const auto* m = At(looks.m_Cube, 1)) SetMainMaterial(*m);
  } else {
    SetMainMaterial(m_nopixel);
  }
  if (rend) {
    // Without this the picture colour would stay on the cube after the user loses it.
    mpb.Clear();
    rend->SetPropertyBlock(mpb);
  }
  isTruePixel = false;
}

void Cube::AddCubeToPlayer() {
  // Leaving the old list first keeps a cube in one player's list at most, and lets the same owner
  // take it again without a duplicate.
  if (myPlayer) {
    auto& owned = myPlayer->listCube;
    auto it = std::find(owned.begin(), owned.end(), this);
    if (it != owned.end()) owned.erase(it);
  }
  // There are no players to join after the win routine has cleared the list.
  if (battle->listPlayer.empty()) return;
  if (NumberID < 0 || NumberID >= static_cast<int>(battle->listPlayer.size())) {
    myPlayer = nullptr;
    return;
  }
  myPlayer = battle->listPlayer[NumberID];
  myPlayer->listCube.push_back(this);
}

// Sets the look, number and layer of the user for the end effect without touching any player's
// listCube.
void Cube::ChangeColorWin() {
  NumberID = 0;
  if (rend) rend->transform()->SetLocalScale(kBodyScale);
  gameObject()->SetLayer(BattleLayers::Colour(0));
  if (const auto* m = At(Looks().m_Cube, 0)) SetMainMaterial(*m);
  SetMesh(Looks().cubeMesh);
}

void Cube::ActiveOutline(bool _isActive) {
  if (rendOutline) rendOutline->gameObject()->SetActive(_isActive);
}

void Cube::Hit_Effect(bool _isMain) {
  // A second bounce would read the lifted body as its rest position and leave it too high.
  if (isHitAnim) return;
  StartCoroutine(C_Hit_Effect(_isMain));
}

void Cube::Active_Effect() { StartCoroutine(C_Active_Effect()); }

void Cube::End_Effect() {
  StopAllCoroutines();
  // The bounce was stopped before it could clear its own flag.
  isHitAnim = false;
  StartCoroutine(C_End_Effect());
}

void Cube::WaveAnimation() {
  if (!isPixelCube) return;
  StartCoroutine(C_WaveAnimtion());
}

void Cube::Hide() {
  if (myPlayer) {
    auto& owned = myPlayer->listCube;
    auto it = std::find(owned.begin(), owned.end(), this);
    if (it != owned.end()) owned.erase(it);
  }
  SetMainMaterial(m_nopixel);
  if (PoolCube::Instance) transform()->SetParent(PoolCube::Instance->parentTransform());
  // The win routine drops cubes from its list once they are inactive, so this ends its wait for
  // the cube.
  gameObject()->SetActive(false);
}

void Cube::OnDisable() {
  // Hiding stops the bounce before its end, which is what clears the flag; without this a
  // reused cube would never bounce again.
  isHitAnim = false;
}

void Cube::Test_ChangeMesh(std::shared_ptr<Mesh> _mesh, std::shared_ptr<Material> _mat) {
  SetMesh(_mesh);
  SetMainMaterial(_mat);
}

void Cube::OnTriggerEnter(Collider* other) {
  if (other && other->CompareTag("WaveTrigger")) WaveAnimation();
}

Routine Cube::C_Active_Effect() {
  if (rendOutline) rendOutline->gameObject()->SetActive(false);
  const float to = transform()->localScale().x;
  const AnimationCurve* curve = battle->CubePopInCurve();
  float t = 0.0f;
  for (;;) {
    // At 2.4 per second the growth takes about 0.42 s.
    t += Time::deltaTime * 2.4f;
    transform()->SetLocalScale(Vector3(Mathf::Lerp(0.0f, to, Evaluate(curve, t))));
    co_await NextFrame{};
    if (t >= 1.0f) break;
  }
}

Routine Cube::C_Hit_Effect(bool _isMain) {
  // Runs beside the bounce, so the neighbours start moving while this cube is still in the air.
  StartCoroutine(C_ExtraEffect(_isMain));
  isHitAnim = true;
  if (!rend) {
    isHitAnim = false;
    co_return;
  }
  Transform* body = rend->transform();
  const Vector3 p = body->position();
  const AnimationCurve* curve = battle->CubeHitCurve();
  float t = 0.0f;
  for (;;) {
    t += Time::deltaTime * 2.4f;
    float lift = curve ? curve->Evaluate(t) : 0.0f;
    // A curve value of 1 lifts the body by 2. Nothing puts it back afterwards, so the curve has to
    // end at 0; without a curve the body stays still.
    body->SetPosition(Vector3(p.x, Mathf::Lerp(p.y, p.y + 2.0f, lift), p.z));
    co_await NextFrame{};
    if (t >= 1.0f) break;
  }
  isHitAnim = false;
}

Routine Cube::C_ExtraEffect(bool _isMain) {
  if (!_isMain) co_return;
  static const Vector3 kDirections[4] = {Vec3::forward, Vec3::back, Vec3::left, Vec3::right};
  for (const Vector3& dir : kDirections) {
    co_await Seconds(0.04);
    auto hit = Physics::Raycast(transform()->position(), dir, 1.0f, Physics::kAllLayers);
    if (hit && hit->gameObject && hit->gameObject->CompareTag("Cube"))
      if (Cube* neighbour = hit->gameObject->GetComponent<Cube>()) neighbour->Hit_Effect(false);
  }
}

Routine Cube::C_End_Effect() {
  if (rendOutline)
    if (const auto* m = At(Looks().m_CubeOutline, 1)) rendOutline->sharedMaterial = *m;
  ChangeColorWin();
  Tween::Scale(transform(), 0.0f, 0.6f).SetEase(Ease::InSine);
  // Longer than the 0.6 s shrink, so the cube has vanished before it is hidden.
  co_await Seconds(1.0);
  Hide();
}

Routine Cube::C_WaveAnimtion() {
  const float y0 = transform()->localPosition().y;
  float t = 0.0f;
  while (t < 1.0f) {
    t += Time::deltaTime;
    Vector3 p = transform()->localPosition();
    // Measured from the height at the start, so the steps do not add up: a curve value of 0.5
    // gives y0 + 1.
    p.y = y0 + 2.0f * animCurve.Evaluate(t);
    transform()->SetLocalPosition(p);
    co_await NextFrame{};
  }
}
