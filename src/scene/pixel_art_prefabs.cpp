#include "scene/pixel_art_prefabs.hpp"

#include <filesystem>

#include "board/battle_layers.hpp"
#include "meta/gift_ui.hpp"
#include "meta/ui_manager.hpp"
#include "modes/pixelart/human.hpp"
#include "modes/pixelart/human_figure.hpp"
#include "modes/pixelart/human_trigger.hpp"
#include "modes/pixelart/pixel.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "modes/pixelart/pool_pixel.hpp"
#include "modes/pixelart/pool_stack.hpp"
#include "modes/pixelart/stack.hpp"
#include "modes/pixelart/storage.hpp"
#include "platform/assets/content.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/text_mesh.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scene/picture_index.hpp"
#include "scene/prefab_helpers.hpp"
#include "scene/screen_prefabs.hpp"
#include "scene/ui_builder.hpp"
#include "services/rv_button_claim_x_gem.hpp"

namespace fs = std::filesystem;

namespace PixelArtPrefabs {
namespace {
using namespace UIBuilder;

// The place of the gift panel in a scene without one: as soon as it is shown it hands on to the
// carrying game, as the gift panel's last step does.
class PixelArtHandOver : public Behaviour {
 public:
  // The game to start; while it is null the object merely hides itself again.
  PixelArt* pixelArt = nullptr;
  void Update() override {
    // Hides itself before starting the game, so one showing leads to one start and not to one per
    // frame.
    gameObject()->SetActive(false);
    if (pixelArt) pixelArt->StartPixelArtGamePlay();
  }
};

// Blocks are slabs this tall, whatever cell they cover: thin enough that a full load, piled on
// the carrier's back under the close camera, stays below its head instead of hiding the picture.
constexpr float kStackHeight = 0.06f;
// A block in a storage pile or on the back.
constexpr float kStackSide = 0.55f;
// The colour every block is given as its starting colour, a warm off-white.
const Color kStartColor = Color::FromBytes(246, 238, 220);

// Adds a box that reports what enters it but blocks nothing. The carrier can therefore walk
// through pixels, blocks and storages.
BoxCollider* Volume(GameObject* go, const Vector3& size, const Vector3& centre = Vector3(0.0f)) {
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(centre);
  box->SetIsTrigger(true);
  return box;
}

Prefab PixelTemplate() {
  // Greyer than white, so a white pixel of the picture, once placed, reads as filled.
  auto empty = Paint(Color::FromBytes(206, 213, 228), "Empty pixel");
  auto mesh = Mesh::BuiltIn(Mesh::Primitive::Cube);
  return [empty, mesh](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Pixel", parent);
    root->tag = "Pixel";
    root->SetLayer(BattleLayers::kPixelArt);
    // The tile is a little smaller than its cell, so the board between shows the grid.
    GameObject* tile = scene.CreateGameObject("Tile", root->transform());
    tile->transform()->SetLocalScale(Vector3(0.9f, 1.0f, 0.9f));
    tile->AddComponent<MeshFilter>(mesh);
    auto* rend = tile->AddComponent<MeshRenderer>(empty);
    rend->castShadows = false;
    // A little inside the cell, so the feet step on one pixel at a time.
    Volume(root, Vector3(0.8f, 1.0f, 0.8f));
    auto* pixel = root->AddComponent<Pixel>();
    pixel->rend = rend;
    pixel->m_pixel = {empty};
    return root;
  };
}

// The same scheme as the pixel's template, but here the mesh sits on the root itself, which
// carries the scale. The paint, mesh and curve are captured by value, so they outlive this call.
Prefab StackTemplate() {
  auto paint = Paint(Color::white(), "Block");
  auto mesh = Mesh::BuiltIn(Mesh::Primitive::Cube);
  // The wave: from the rest height up to three times it and back.
  AnimationCurve wave({{0.0f, 0.5f, 0.0f, 4.0f}, {0.35f, 1.5f, 0.0f, 0.0f}, {1.0f, 0.5f, -1.0f, 0.0f}});
  return [paint, mesh, wave](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Stack", parent);
    root->tag = "Stack";
    root->SetLayer(BattleLayers::kPixelStack);
    root->transform()->SetLocalScale(Vector3(kStackSide, kStackHeight, kStackSide));
    root->AddComponent<MeshFilter>(mesh);
    auto* rend = root->AddComponent<MeshRenderer>(paint);
    Volume(root, Vector3(1.0f));
    auto* stack = root->AddComponent<Stack>();
    stack->rend = rend;
    stack->animCurve = wave;
    stack->startColor = kStartColor;
    return root;
  };
}

// Our carrier: a round-shouldered little worker in overalls, built from boxes, with legs and
// arms on pivots at the hips and shoulders so its clips can swing them.
Human* BuildCarrier(Scene& scene, Transform* parent) {
  // The root's origin is on the ground between the feet; all heights below count up from there.
  GameObject* root = scene.CreateGameObject("Human", parent);
  root->SetLayer(BattleLayers::kPixelArt);
  auto* body = root->AddComponent<Rigidbody>();
  // Kinematic, so code moves the carrier and neither forces nor gravity do.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  // Centred at 0.9 and 1.8 high, so it reaches from the ground to about the top of the head.
  Volume(root, Vector3(0.9f, 1.8f, 0.9f), Vector3(0.0f, 0.9f, 0.0f));
  auto* human = root->AddComponent<Human>();
  human->rigid = body;
  human->anim = root->AddComponent<Animator>();
  // The clips do nothing of their own: their callback is empty and they last a hundredth of a
  // second. They give the animator the two names, and the figure below shares that animator.
  for (const char* clip : {"IsIdle", "IsRun"}) human->anim->AddClip(clip, {0.01f, [](Animator&, float) {}});
  auto* figure = root->AddComponent<HumanFigure>();
  figure->anim = human->anim;

  auto skin = Paint(Color::FromBytes(244, 200, 160), "Carrier skin");
  auto shirt = Paint(Color::FromBytes(250, 250, 246), "Carrier shirt");
  auto overalls = Paint(Color::FromBytes(60, 110, 200), "Carrier overalls");
  auto cap = Paint(Color::FromBytes(238, 84, 60), "Carrier cap");
  auto dark = Paint(Color::FromBytes(50, 44, 52), "Carrier boots");

  GameObject* torso = scene.CreateGameObject("Body", root->transform());
  torso->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
  Transform* t = torso->transform();
  Block(scene, "Chest", t, Vector3(0.0f, 1.05f, 0.0f), Vector3(0.62f, 0.55f, 0.4f), shirt);
  Block(scene, "Belly", t, Vector3(0.0f, 0.72f, 0.0f), Vector3(0.64f, 0.3f, 0.42f), overalls);
  // The chest's front face is at 0.2 and the belly's at 0.21. The bib reaches to 0.215, so it
  // shows in front of both.
  Block(scene, "Bib", t, Vector3(0.0f, 1.0f, 0.205f), Vector3(0.36f, 0.36f, 0.02f), overalls);
  Block(scene, "Head", t, Vector3(0.0f, 1.6f, 0.0f), Vector3(0.46f, 0.44f, 0.44f), skin);
  Block(scene, "Cap", t, Vector3(0.0f, 1.86f, -0.02f), Vector3(0.5f, 0.12f, 0.5f), cap);
  Block(scene, "Peak", t, Vector3(0.0f, 1.81f, 0.3f), Vector3(0.42f, 0.05f, 0.22f), cap);
  // The eyes span 0.215 to 0.235 while the face ends at 0.22, so they stand out a little instead
  // of lying in the same plane.
  Block(scene, "EyeL", t, Vector3(-0.1f, 1.64f, 0.225f), Vector3(0.07f, 0.09f, 0.02f), dark);
  Block(scene, "EyeR", t, Vector3(0.1f, 1.64f, 0.225f), Vector3(0.07f, 0.09f, 0.02f), dark);
  // The carrying frame on the back, where the blocks pile up.
  Block(scene, "Frame", t, Vector3(0.0f, 0.98f, -0.26f), Vector3(0.5f, 0.6f, 0.1f), dark);
  GameObject* stackParent = scene.CreateGameObject("StackParent", t);
  // A block is 0.55 deep, so one centred here reaches forward to -0.6 + 0.275 = -0.325. The
  // frame's back is at -0.31, so the pile just clears it.
  stackParent->transform()->SetLocalPosition(Vector3(0.0f, 0.75f, -0.6f));
  human->stackParent = stackParent->transform();

  for (int k = 0; k < 2; ++k) {
    // Index 0 is the left side and 1 the right, for legs and arms alike; the sign mirrors the
    // pivots.
    const float side = k == 0 ? -1.0f : 1.0f;
    GameObject* hip = scene.CreateGameObject(k == 0 ? "LegL" : "LegR", t);
    hip->transform()->SetLocalPosition(Vector3(side * 0.16f, 0.6f, 0.0f));
    // Hangs below its pivot, so turning the hip swings the whole leg. The leg ends 0.5 below the
    // hip and the boot 0.6 below it. With the hip at 0.6 the sole rests exactly on the ground.
    Block(scene, "Leg", hip->transform(), Vector3(0.0f, -0.26f, 0.0f), Vector3(0.22f, 0.48f, 0.26f), overalls);
    Block(scene, "Boot", hip->transform(), Vector3(0.0f, -0.54f, 0.04f), Vector3(0.24f, 0.12f, 0.34f), dark);
    figure->legs[k] = hip->transform();
    GameObject* shoulder = scene.CreateGameObject(k == 0 ? "ArmL" : "ArmR", t);
    shoulder->transform()->SetLocalPosition(Vector3(side * 0.4f, 1.26f, 0.0f));
    // The sleeve ends 0.29 below the shoulder, right where the hand begins, so no gap shows when
    // the arm swings.
    Block(scene, "Sleeve", shoulder->transform(), Vector3(0.0f, -0.14f, 0.0f), Vector3(0.18f, 0.3f, 0.2f), shirt);
    Block(scene, "Hand", shoulder->transform(), Vector3(0.0f, -0.4f, 0.0f), Vector3(0.15f, 0.22f, 0.17f), skin);
    figure->arms[k] = shoulder->transform();
  }
  // The figure gets the torso and not the root. Both volumes hang from the root, so moving the
  // torso leaves them where they are.
  figure->body = t;

  GameObject* feet = scene.CreateGameObject("Feet", root->transform());
  feet->SetLayer(BattleLayers::kPixelArt);
  // Much narrower than the body's 0.9, so what the carrier steps on is judged by the feet and not
  // by the whole body. It is centred on the ground and reaches 0.3 up and down.
  Volume(feet, Vector3(0.35f, 0.6f, 0.35f));
  feet->AddComponent<HumanTrigger>()->human = human;
  root->SetActive(false);
  return human;
}

Storage* BuildStorage(Scene& scene, Transform* parent, Storage::StorageType type, PixelArt& pixelArt) {
  const bool ads = type == Storage::StorageType::Ads;
  GameObject* root = scene.CreateGameObject(ads ? "StorageAds" : "Storage", parent);
  auto* storage = root->AddComponent<Storage>();
  storage->storageType = type;
  Transform* t = root->transform();
  auto pad = Paint(ads ? Color::FromBytes(150, 110, 230) : Color::FromBytes(255, 196, 60), "Storage pad");
  auto rim = Paint(ads ? Color::FromBytes(96, 64, 170) : Color::FromBytes(214, 140, 30), "Storage rim");
  Block(scene, "Rim", t, Vector3(0.0f, 0.03f, 0.0f), Vector3(3.2f, 0.06f, 3.2f), rim)->GetComponent<MeshRenderer>()->castShadows = false;
  Block(scene, "Pad", t, Vector3(0.0f, 0.05f, 0.0f), Vector3(2.8f, 0.06f, 2.8f), pad)->GetComponent<MeshRenderer>()->castShadows = false;

  GameObject* volume = scene.CreateGameObject(ads ? "StackAdsTrigger" : "StackTrigger", t);
  volume->tag = ads ? "StackAdsTrigger" : "StackTrigger";
  volume->SetLayer(BattleLayers::kPixelArt);
  Volume(volume, Vector3(2.4f, 2.0f, 2.4f), Vector3(0.0f, 1.0f, 0.0f));

  GameObject* label = scene.CreateGameObject("Number", t);
  // At the pad's far edge, turned to the camera.
  label->transform()->SetLocalPosition(Vector3(0.0f, 0.3f, 2.1f));
  label->transform()->SetLocalEulerAngles(Vector3(70.0f, 0.0f, 0.0f));
  auto* text = label->AddComponent<TextMesh>("0");
  text->characterSize = 0.55f;
  text->bold = true;
  text->outlineWidth = 0.05f;
  storage->numberText = text;

  if (!ads) {
    // Four piles on the pad, front and back, left and right.
    const Vector3 piles[4] = {{-0.6f, 0.1f, -0.6f}, {0.6f, 0.1f, -0.6f}, {-0.6f, 0.1f, 0.6f}, {0.6f, 0.1f, 0.6f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* pile = scene.CreateGameObject("Pile" + std::to_string(i), t);
      pile->transform()->SetLocalPosition(piles[i]);
      pixelArt.stackStorageArray.push_back(pile->transform());
    }
  } else {
    storage->trigger = volume;
    // A padlock stands on the pad while no video is ready.
    auto steel = Paint(Color::FromBytes(120, 124, 140), "Padlock");
    GameObject* lock = scene.CreateGameObject("Lock", t);
    Block(scene, "LockBody", lock->transform(), Vector3(0.0f, 0.45f, 0.0f), Vector3(0.8f, 0.7f, 0.3f), steel);
    Block(scene, "LockBowL", lock->transform(), Vector3(-0.25f, 0.95f, 0.0f), Vector3(0.1f, 0.4f, 0.1f), steel);
    Block(scene, "LockBowR", lock->transform(), Vector3(0.25f, 0.95f, 0.0f), Vector3(0.1f, 0.4f, 0.1f), steel);
    Block(scene, "LockBowTop", lock->transform(), Vector3(0.0f, 1.15f, 0.0f), Vector3(0.6f, 0.1f, 0.1f), steel);
    storage->lockRewardAdsButton = lock;
    GameObject* sign = scene.CreateGameObject("VideoSign", t);
    // Painted on the pad, near its front.
    sign->transform()->SetLocalPosition(Vector3(0.0f, 0.09f, -0.9f));
    sign->transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    auto* signText = sign->AddComponent<TextMesh>("VIDEO");
    signText->characterSize = 0.42f;
    signText->bold = true;
    signText->outlineWidth = 0.05f;
  }
  root->SetActive(false);
  return storage;
}

}  // namespace

// Everything hangs below the game's own transform. Calling it again would build a second set and
// add piles and pictures to the lists already filled.
void BuildScene(Scene& scene, PixelArt& pixelArt, Transform* cameraMain, Transform* offsetCamera) {
  Transform* root = pixelArt.transform();
  pixelArt.cameraMain = cameraMain;
  pixelArt.offsetCamera = offsetCamera;

  GameObject* pools = scene.CreateGameObject("PixelArtPools", root);
  GameObject* pixelPoolGo = scene.CreateGameObject("PoolPixel", pools->transform());
  auto* pixelPool = pixelPoolGo->AddComponent<PoolPixel>();
  // The number of objects each pool is set up for, the same for pixels and blocks.
  pixelPool->amount = 300;
  pixelPool->templatePrefab = PixelTemplate();
  GameObject* stackPoolGo = scene.CreateGameObject("PoolStack", pools->transform());
  auto* stackPool = stackPoolGo->AddComponent<PoolStack>();
  stackPool->amount = 300;
  stackPool->templatePrefab = StackTemplate();

  pixelArt.art = scene.CreateGameObject("Art", root);
  // The floor under the picture: a meadow, with a paler board under the cells.
  pixelArt.bg = scene.CreateGameObject("Background", root);
  // The meadow's top is at -0.01 and the board's at 0, so the board lies on the grass and the two
  // surfaces do not flicker through each other.
  Block(scene, "Meadow", pixelArt.bg->transform(), Vector3(0.0f, -0.06f, 0.0f), Vector3(120.0f, 0.1f, 120.0f),
        Paint(Color::FromBytes(124, 196, 120), "Meadow"))->GetComponent<MeshRenderer>()->castShadows = false;
  Block(scene, "Board", pixelArt.bg->transform(), Vector3(0.0f, -0.03f, 0.0f), Vector3(13.2f, 0.06f, 13.2f),
        Paint(Color::FromBytes(150, 160, 178), "Picture board"))->GetComponent<MeshRenderer>()->castShadows = false;

  pixelArt.art->SetActive(false);
  pixelArt.bg->SetActive(false);
  pixelArt.human = BuildCarrier(scene, root);
  // The carrier needs these links before it is first shown; its joystick follows in BuildScreens.
  pixelArt.human->offsetCamera = offsetCamera;
  pixelArt.human->pixelArt = &pixelArt;
  pixelArt.storage = BuildStorage(scene, root, Storage::StorageType::Normal, pixelArt);
  pixelArt.storageAds = BuildStorage(scene, root, Storage::StorageType::Ads, pixelArt);

  // The finish sweep: a wide, invisible slab moved over the picture diagonally.
  GameObject* wave = scene.CreateGameObject("WaveTrigger", root);
  wave->tag = "WaveTrigger";
  // A layer of its own, apart from the one the carrier, pixels and storages use.
  wave->SetLayer(BattleLayers::kPixelWave);
  auto* body = wave->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  // The board is 13.2 a side, about 18.7 across its diagonal, so a slab 40 wide covers it at any
  // angle. At 0.6 thick it reaches the picture strip by strip.
  Volume(wave, Vector3(40.0f, 4.0f, 0.6f));
  wave->SetActive(false);
  pixelArt.waveTrigger = wave;

  // Comes last and may find nothing: the scene is then complete but has no pictures to play.
  LoadPictures(pixelArt, (fs::path(Content::GeneratedRoot()) / "pixelart").string());
}

void BuildScreens(Scene& scene, PixelArt& pixelArt, Transform* canvas, ScreenPrefabs::Interface& out) {
  const Vector2 kCentre(0.5f, 0.5f), kTop(0.5f, 1.0f), kBottom(0.5f, 0.0f);
  const Color muted{0.46f, 0.49f, 0.57f, 1.0f};
  const Color ink{0.20f, 0.22f, 0.30f, 1.0f};

  // The reward panel: the level's earnings, then the lead-on.
  GameObject* panel = Panel(scene, canvas, "PixelUI", Palette::Shade);
  Transform* t = panel->transform();
  Box(scene, t, "PixelUICard", kCentre, Vector2(0, 20), Vector2(960, 1060), Palette::Paper, 60);
  Label(scene, t, "PixelUICaption", "LEVEL WON", kCentre, Vector2(0, 450), Vector2(860, 130), 84, Palette::Good);
  Text* you = Label(scene, t, "YouStole", "You took their land and won", kCentre, Vector2(0, 340), Vector2(860, 70), 44, muted);
  pixelArt.youStole = you->gameObject();
  Image* coinRim = Box(scene, t, "EarnCoin", kCentre, Vector2(-130, 230), Vector2(84), Palette::AccentDark, 42);
  Box(scene, coinRim->transform(), "EarnCoinFace", kCentre, Vector2(0.0f), Vector2(62), Palette::Accent, 31);
  pixelArt.coinEarnText = Label(scene, t, "CoinEarn", "0", kCentre, Vector2(90, 230), Vector2(320, 110), 84,
                                Palette::AccentDark, Text::Alignment::MiddleLeft);
  pixelArt.stackText = Label(scene, t, "StackText", "0", kCentre, Vector2(-210, 120), Vector2(160, 90), 64, ink,
                             Text::Alignment::MiddleRight);
  Label(scene, t, "StackCaption", "blocks to place", kCentre, Vector2(100, 120), Vector2(420, 90), 44, muted,
        Text::Alignment::MiddleLeft);
  // The level-won multiplier with its video and decline shows a moment after the panel.
  GameObject* bonus = scene.CreateGameObject("BonusX", t);
  bonus->AddComponent<RectTransform>()->Stretch();
  pixelArt.rv_BonusX = bonus;
  RV_ButtonClaimXGem* offer = ScreenPrefabs::LevelWonOffer(scene, bonus->transform(), &pixelArt.earnedCoins(), -20, out);
  offer->pixelUI = panel;
  // The gift panel follows; its last step starts the carrying game. A scene without one hands
  // straight on.
  if (UIManager::Instance && UIManager::Instance->giftUI) {
    offer->giftUI = UIManager::Instance->giftUI->gameObject();
  } else {
    GameObject* handOver = scene.CreateGameObject("GiftPanelPlace", canvas);
    handOver->AddComponent<PixelArtHandOver>()->pixelArt = &pixelArt;
    handOver->SetActive(false);
    offer->giftUI = handOver;
  }
  panel->SetActive(false);
  pixelArt.pixelUI = panel;

  // The in-play display: the picture's progress at the top, the load at the bottom.
  GameObject* inGame = Panel(scene, canvas, "PixelInGameUI", Color::clear());
  Transform* g = inGame->transform();
  // Nearly opaque: the carrier walks the camera anywhere, and a world label passing under the
  // bar read as part of its percent.
  constexpr Color kSolidShade{Palette::Shade.r, Palette::Shade.g, Palette::Shade.b, 0.92f};
  Image* frame = Box(scene, g, "PercentFrame", kTop, Vector2(0, -200), Vector2(800, 70), kSolidShade, 35);
  frame->raycastTarget = false;
  Image* fill = Box(scene, frame->transform(), "PercentFill", kCentre, Vector2(0.0f), Vector2(780, 50), Palette::Good, 25);
  fill->raycastTarget = false;
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::Left;
  fill->fillAmount = 0.0f;
  pixelArt.percentImg = fill;
  pixelArt.percentText = Label(scene, frame->transform(), "PercentText", "0%", kCentre, Vector2(0.0f), Vector2(400, 70),
                               46, Palette::Paper);
  Outline(pixelArt.percentText);
  pixelArt.limitNumberText = Label(scene, g, "LimitNumber", "0/0", kBottom, Vector2(0, 250), Vector2(500, 100), 70,
                                   Palette::Paper);
  Outline(pixelArt.limitNumberText);
  Text* hint = Label(scene, g, "WalkHint", "Drag anywhere or use the arrow keys to walk", kBottom, Vector2(0, 150),
                     Vector2(1000, 70), 40, Palette::Paper, Text::Alignment::MiddleCenter, false);
  Outline(hint);
  for (Text* label : {pixelArt.percentText, pixelArt.limitNumberText, hint}) label->raycastTarget = false;
  // The video storage's wait, shown while the carrier stands in it.
  Image* waitFrame = Box(scene, g, "VideoWait", kBottom, Vector2(0, 360), Vector2(500, 36), Palette::Shade, 18);
  waitFrame->raycastTarget = false;
  Image* wait = Box(scene, waitFrame->transform(), "VideoWaitFill", kCentre, Vector2(0.0f), Vector2(490, 26),
                    Color{0.55f, 0.36f, 0.92f, 1.0f}, 13);
  wait->raycastTarget = false;
  wait->type = Image::Type::Filled;
  wait->fillMethod = Image::FillMethod::Horizontal;
  wait->fillOrigin = Image::Left;
  wait->fillAmount = 0.0f;
  pixelArt.storageAds->loading = wait;
  pixelArt.storageAds->loadingFrame = waitFrame->gameObject();
  waitFrame->gameObject()->SetActive(false);
  inGame->SetActive(false);
  pixelArt.pixelInGameUI = inGame;

  // The joystick: anywhere on the screen, its ring drawn where the finger went down.
  GameObject* stick = scene.CreateGameObject("Joystick", canvas);
  stick->AddComponent<RectTransform>()->Stretch();
  auto* joystick = stick->AddComponent<Joystick>();
  Image* ring = Box(scene, stick->transform(), "JoystickRing", Vector2(0.0f), Vector2(0.0f), Vector2(280), Palette::Shade, 140);
  ring->raycastTarget = false;
  Image* knob = Box(scene, ring->transform(), "JoystickKnob", kCentre, Vector2(0.0f), Vector2(120),
                    Color{1.0f, 1.0f, 1.0f, 0.85f}, 60);
  knob->raycastTarget = false;
  joystick->background = ring->gameObject()->GetComponent<RectTransform>();
  joystick->handle = knob->gameObject()->GetComponent<RectTransform>();
  ring->gameObject()->SetActive(false);
  stick->SetActive(false);
  pixelArt.joystick = stick;
  pixelArt.human->joystick = joystick;
  pixelArt.human->walkHint = hint->gameObject();
}

// Adds the folder's usable pictures to the game's list in index order and returns how many it
// added. It does not empty the list first, so several folders can be loaded one after another. An
// unusable index gives 0.
int LoadPictures(PixelArt& pixelArt, const std::string& folder) {
  std::string error;
  int kept = 0;
  for (const std::string& name : ReadPictureIndex(folder, "picture", "the pixel-art bonus is skipped")) {
    // Index names carry no extension: "cat" is read from cat.png in the folder.
    auto picture = Texture2D::Load((fs::path(folder) / (name + ".png")).string(), error);
    if (!picture) {
      Log::Warning(error + " (pixel-art picture skipped)");
      // One bad file costs only itself; the remaining names are still tried.
      continue;
    }
    // Our pictures are 8 to 24 pixels a side; anything far larger is not one of them.
    if (picture->width() > 64 || picture->height() > 64) {
      Log::Warning(name + ".png: a pixel-art picture is at most 64 pixels a side (pixel-art picture skipped)");
      continue;
    }
    picture->name = name;
    // Keeps the edges between pixels hard, where a smoothing filter would blend neighbouring
    // colours.
    picture->filterMode = Texture2D::Filter::Point;
    pixelArt.pixelArtArray.push_back(picture);
    ++kept;
  }
  return kept;
}

}  // namespace PixelArtPrefabs
