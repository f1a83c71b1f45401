#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/render_fixture.hpp"
#include "platform/scene/light.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/text_mesh.hpp"
#include "platform/scene/trail_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace {

const Color kPlayerColors[4] = {
    Color::FromBytes(255, 206, 38),   // yellow
    Color::FromBytes(52, 132, 245),   // blue
    Color::FromBytes(240, 72, 72),    // red
    Color::FromBytes(72, 200, 96),    // green
};

float Distance(const Color& a, const Color& b) {
  // Compare hue-ish: normalise brightness so light and shadow do not decide.
  auto norm = [](const Color& c) {
    float s = c.r + c.g + c.b + 1e-3f;
    return Vector3(c.r / s, c.g / s, c.b / s);
  };
  return glm::length(norm(a) - norm(b));
}

int Nearest(const Color& c) {
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (Distance(c, kPlayerColors[i]) < Distance(c, kPlayerColors[best])) best = i;
  return best;
}

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

class GlRendererTest : public RenderTest {
 protected:
  /// A camera straight above the origin: world x to the right of the screen, world z up it.
  Camera* TopCamera(float height = 30.0f) {
    GameObject* go = scene().CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, height, 0});
    go->transform()->SetEulerAngles({90, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 50.0f;
    cam->backgroundColor = Color(0.55f, 0.8f, 0.95f);
    return cam;
  }
  Light* Sun(const Vector3& euler) {
    GameObject* go = scene().CreateGameObject("Sun");
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Light>(Light::Type::Directional);
  }
  MeshRenderer* Solid(Mesh::Primitive p, const std::shared_ptr<Material>& m, const Vector3& pos, const Vector3& scale) {
    GameObject* go = scene().CreateGameObject("Solid");
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>(Mesh::BuiltIn(p));
    return go->AddComponent<MeshRenderer>(m);
  }
  Vector2 ScreenOf(const Vector3& world) const {
    Vector3 s = Camera::main->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static Color At(const Texture2D& f, Vector2 p) { return f.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

TEST_F(GlRendererTest, FixedSceneShowsCubesTextAndHalfFilledImage) {
  TopCamera();
  Sun({50, -30, 0});
  auto floor = std::make_shared<Material>(Color(0.85f, 0.87f, 0.9f));
  Solid(Mesh::Primitive::Plane, floor, {0, 0, 0}, {4, 1, 4})->castShadows = false;
  const Vector3 places[4] = {{-5, 1, 6}, {5, 1, 6}, {-5, 1, -6}, {5, 1, -6}};
  std::shared_ptr<Material> mats[4];
  for (int i = 0; i < 4; ++i) {
    mats[i] = std::make_shared<Material>(kPlayerColors[i]);
    Solid(Mesh::Primitive::RoundedCube, mats[i], places[i], Vector3(3.0f));
  }

  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  // A dark plate with a white label on it near the top of the screen.
  GameObject* plate = scene().CreateGameObject("Plate", canvas->transform());
  plate->AddComponent<RectTransform>()->AnchorAt({0.5f, 1}, {0, -150}, {700, 200});
  plate->AddComponent<Image>(Color(0.1f, 0.1f, 0.15f));
  GameObject* label = scene().CreateGameObject("Label", plate->transform());
  label->AddComponent<RectTransform>()->AnchorAt({0.5f, 0.5f}, {-150, 0}, {300, 160});
  Text* text = label->AddComponent<Text>("88");
  text->fontSize = 120;
  text->bold = true;
  // A bar filled halfway from the left near the bottom of the screen.
  GameObject* bar = scene().CreateGameObject("Bar", canvas->transform());
  bar->AddComponent<RectTransform>()->AnchorAt({0.5f, 0}, {0, 150}, {800, 100});
  Image* fill = bar->AddComponent<Image>(Color(0.9f, 0.1f, 0.6f));
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0.5f;

  Texture2D f = Draw();
  Keep(f, "render_fixed_scene.png");
  ASSERT_EQ(f.width(), Screen::width);

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Color c = At(f, ScreenOf(places[i] + Vector3(0, 1.5f, 0)));
    EXPECT_EQ(Nearest(c), i) << c.r << " " << c.g << " " << c.b;
    EXPECT_GT(Brightness(c), 0.35f);
  }
  // Between the cubes lies the pale floor.
  EXPECT_GT(Brightness(At(f, ScreenOf({0, 0, 0}))), 0.6f);

  // The label: white pixels inside its box on the plate, none on the plate's other half.
  // Canvas units map to pixels by 0.5 on this 540 x 960 window.
  auto count = [&](float x0, float y0, float x1, float y1, auto pred) {
    int n = 0;
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) n += pred(f.GetPixel(x, y)) ? 1 : 0;
    return n;
  };
  auto white = [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  // The plate hangs from 75 px below the top (its pivot is its top edge), 100 px high; the
  // label's box is centred 75 px left of the plate's centre, 150 px wide.
  float plateTop = 960 - 75, plateBottom = 960 - 175;
  int inLabel = count(195 - 75, plateBottom, 195 + 75, plateTop, white);
  int elsewhere = count(270 + 20, plateBottom + 5, 270 + 170, plateTop - 5, white);
  EXPECT_GT(inLabel, 300);
  EXPECT_EQ(elsewhere, 0);

  // The bar spans x 70..470 at y 50..100 in pixels; only its left half is drawn.
  Color left = f.GetPixel(170, 75), right = f.GetPixel(370, 75);
  EXPECT_GT(left.r, 0.8f);
  EXPECT_LT(left.g, 0.2f);
  EXPECT_GT(right.g, 0.4f) << "the unfilled half shows what is beneath";
  int filledColumns = 0;
  for (int x = 60; x < 480; ++x) {
    Color c = f.GetPixel(x, 75);
    filledColumns += (c.r > 0.8f && c.g < 0.2f) ? 1 : 0;
  }
  EXPECT_NEAR(filledColumns, 200, 3);
}

TEST_F(GlRendererTest, SharedMaterialChangeAndColourOverrideShow) {
  TopCamera();
  Sun({60, 0, 0});
  auto shared = std::make_shared<Material>(kPlayerColors[1]);
  MeshRenderer* a = Solid(Mesh::Primitive::Cube, shared, {-5, 0, 0}, Vector3(4));
  MeshRenderer* b = Solid(Mesh::Primitive::Cube, shared, {5, 0, 0}, Vector3(4));
  Texture2D f = Draw();
  EXPECT_EQ(Nearest(At(f, ScreenOf({-5, 2, 0}))), 1);
  EXPECT_EQ(Nearest(At(f, ScreenOf({5, 2, 0}))), 1);

  shared->color = kPlayerColors[3];
  b->SetColorOverride(kPlayerColors[2]);
  f = Draw();
  EXPECT_EQ(Nearest(At(f, ScreenOf({-5, 2, 0}))), 3) << "a shared material's change shows at once";
  EXPECT_EQ(Nearest(At(f, ScreenOf({5, 2, 0}))), 2) << "the override wins over the material";

  a->material()->color = kPlayerColors[0];
  f = Draw();
  EXPECT_EQ(Nearest(At(f, ScreenOf({-5, 2, 0}))), 0);
  EXPECT_EQ(shared->color, kPlayerColors[3]) << "an instance leaves the shared material alone";
  a->gameObject()->SetActive(false);
  f = Draw();
  EXPECT_GT(Brightness(At(f, ScreenOf({-5, 2, 0}))), 0.7f) << "hidden objects are not drawn";
}

TEST_F(GlRendererTest, ShadowFallsAwayFromTheSun) {
  TopCamera();
  // Sun from +x, shining toward -x and down.
  Light* sun = Sun({45, -90, 0});
  sun->shadowStrength = 0.7f;
  auto floor = std::make_shared<Material>(Color(0.9f, 0.9f, 0.9f));
  Solid(Mesh::Primitive::Plane, floor, {0, 0, 0}, {4, 1, 4})->castShadows = false;
  Solid(Mesh::Primitive::Cube, std::make_shared<Material>(kPlayerColors[2]), {0, 3, 0}, {2, 6, 2});
  Texture2D f = Draw();
  Keep(f, "render_shadow.png");
  float shaded = Brightness(At(f, ScreenOf({-3.5f, 0, 0})));
  float lit = Brightness(At(f, ScreenOf({3.5f, 0, 0})));
  EXPECT_LT(shaded, lit - 0.15f) << "shaded " << shaded << " lit " << lit;
  float far = Brightness(At(f, ScreenOf({-3.5f, 0, 8})));
  EXPECT_NEAR(far, lit, 0.05f);
}

TEST_F(GlRendererTest, DrawCallsDoNotGrowWithTheNumberOfCubes) {
  TopCamera(80.0f);
  Sun({50, 30, 0});
  std::shared_ptr<Material> mats[4];
  for (int i = 0; i < 4; ++i) mats[i] = std::make_shared<Material>(kPlayerColors[i]);
  auto cubes = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      MeshRenderer* r = Solid(Mesh::Primitive::RoundedCube, mats[i % 4], {(i % 40) - 20.0f, 0.5f, (i / 40) - 20.0f}, Vector3(0.9f));
      if (i % 7 == 0) r->SetColorOverride(Color(1, 1, 1));
    }
  };
  cubes(0, 200);
  Draw();
  GlRenderer::Stats few = renderer->stats();
  cubes(200, 1600);
  Draw();
  GlRenderer::Stats many = renderer->stats();
  // Four colours of one mesh share one call: colours travel per instance.
  EXPECT_EQ(few.meshBatches, 1);
  EXPECT_EQ(many.meshBatches, 1);
  EXPECT_EQ(many.drawCalls, few.drawCalls);
  EXPECT_EQ(many.instances, 1600);
}

TEST_F(GlRendererTest, LitUnlitAndTexturedMaterialsBatchByTextureAndKeepTheirLook) {
  TopCamera();
  Sun({60, 0, 0});
  auto lit = std::make_shared<Material>(Color(0.2f, 0.3f, 0.9f));
  auto flat = std::make_shared<Material>(Color(0.9f, 0.1f, 0.1f));
  flat->shading = Material::Shading::Unlit;
  auto skinned = std::make_shared<Material>(Color::white());
  skinned->mainTexture = std::make_shared<Texture2D>(4, 4, Color(0.1f, 0.9f, 0.1f));
  Solid(Mesh::Primitive::Cube, lit, {-6, 0, 0}, Vector3(4));
  Solid(Mesh::Primitive::Cube, flat, {0, 0, 0}, Vector3(4));
  Solid(Mesh::Primitive::Cube, skinned, {6, 0, 0}, Vector3(4));
  Texture2D f = Draw();
  EXPECT_EQ(renderer->stats().meshBatches, 2) << "the plain materials share a call, the textured one has its own";
  const Color unlit = At(f, ScreenOf({0, 2, 0}));
  EXPECT_NEAR(unlit.r, 0.9f, 0.02f) << "the unlit cube keeps its flat colour inside the lit call";
  EXPECT_NEAR(unlit.g, 0.1f, 0.02f);
  EXPECT_GT(At(f, ScreenOf({-6, 2, 0})).b, At(f, ScreenOf({-6, 2, 0})).r);
  const Color skin = At(f, ScreenOf({6, 2, 0}));
  EXPECT_GT(skin.g, skin.r + 0.3f) << "the texture still shows";
}

TEST_F(GlRendererTest, ALabelDrawnOnTopShowsThroughTheCubeInFrontOfIt) {
  TopCamera();
  Sun({60, 20, 0});
  Solid(Mesh::Primitive::Cube, std::make_shared<Material>(kPlayerColors[2]), {0, 1, 0}, Vector3(4.0f));
  // A green disc under the cube's top face, facing the camera.
  GameObject* badge = scene().CreateGameObject("Badge");
  badge->transform()->SetPosition({0, 0.5f, 0});
  badge->transform()->SetEulerAngles({90, 0, 0});
  badge->transform()->SetLocalScale(Vector3(2.0f));
  auto* sprite = badge->AddComponent<SpriteRenderer>();
  sprite->color = Color(0.1f, 0.9f, 0.2f);
  for (bool onTop : {false, true}) {
    sprite->drawOnTop = onTop;
    const Color c = At(Draw(), ScreenOf({0, 3, 0}));
    if (onTop)
      EXPECT_TRUE(c.g > 0.8f && c.r < 0.2f) << "over the cube: " << c.r << " " << c.g << " " << c.b;
    else
      EXPECT_EQ(Nearest(c), 2) << "hidden by the cube";
  }
}

TEST_F(GlRendererTest, NoCameraStillDrawsTheInterface) {
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  GameObject* panel = scene().CreateGameObject("Panel", canvas->transform());
  panel->AddComponent<RectTransform>()->Stretch();
  Image* img = panel->AddComponent<Image>(Color(0.2f, 0.8f, 0.3f));
  img->cornerRadius = 80;
  Texture2D f = Draw();
  Color mid = f.GetPixel(270, 480);
  EXPECT_NEAR(mid.g, 0.8f, 0.02f);
  // The rounded corner leaves the very corner pixel in the clear colour.
  Color corner = f.GetPixel(1, 1);
  EXPECT_LT(corner.g, 0.3f);
}

}  // namespace

namespace {

class WorldLooksTest : public GlRendererTest {};

TEST_F(WorldLooksTest, LinesSpritesParticlesAndWorldTextDraw) {
  TopCamera();
  Sun({60, 20, 0});
  GameObject* spotGo = scene().CreateGameObject("Spot");
  spotGo->transform()->SetPosition({0, 12, 0});
  spotGo->transform()->SetEulerAngles({90, 0, 0});
  auto* spot = spotGo->AddComponent<Light>(Light::Type::Spot);
  spot->intensity = 8.0f;
  spot->spotAngle = 40.0f;
  spot->range = 30.0f;
  auto floor = std::make_shared<Material>(Color(0.5f, 0.5f, 0.55f));
  Solid(Mesh::Primitive::Plane, floor, {0, 0, 0}, {4, 1, 4})->castShadows = false;

  // A laser across the lower part of the screen.
  GameObject* laser = scene().CreateGameObject("Laser");
  auto* line = laser->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.8f;
  line->startColor = line->endColor = Color(1.0f, 0.1f, 0.1f);
  const Vector3 ends[2] = {{-8, 0.2f, -8}, {8, 0.2f, -8}};
  line->SetPositions(ends, 2);

  // A white number lying on the floor, read from above.
  GameObject* number = scene().CreateGameObject("Number");
  number->transform()->SetPosition({-5, 0.1f, 6});
  number->transform()->SetEulerAngles({90, 0, 0});
  auto* tm = number->AddComponent<TextMesh>("12");
  tm->characterSize = 4.0f;
  tm->bold = true;

  // A green marker sprite lying flat.
  GameObject* marker = scene().CreateGameObject("Target");
  marker->transform()->SetPosition({5, 0.1f, 6});
  marker->transform()->SetEulerAngles({90, 0, 0});
  marker->transform()->SetLocalScale(Vector3(3.0f));
  marker->AddComponent<SpriteRenderer>()->color = Color(0.1f, 0.9f, 0.2f);

  // A burst seen from above after a short while.
  GameObject* burst = scene().CreateGameObject("Burst");
  burst->transform()->SetPosition({5, 1, -2});
  auto* ps = burst->AddComponent<ParticleSystem>();
  ps->startColor = Color(1.0f, 0.8f, 0.1f);
  ps->startSpeed = 3.0f;
  ps->gravityModifier = 0.0f;
  ps->startSize = 1.0f;
  ps->burstCount = 60;
  ps->Play();

  // A yellow world-space canvas panel at the left, lying flat.
  Canvas* wc = Canvas::Create(scene(), "NameCanvas", Canvas::RenderMode::WorldSpace);
  wc->transform()->SetPosition({-5, 0.1f, -2});
  wc->transform()->SetEulerAngles({90, 0, 0});
  wc->transform()->SetLocalScale(Vector3(0.01f));
  wc->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({300, 300});
  GameObject* plate = scene().CreateGameObject("Plate", wc->transform());
  plate->AddComponent<RectTransform>()->Stretch();
  plate->AddComponent<Image>(Color(1.0f, 0.85f, 0.1f));

  Texture2D f = Draw();
  for (int i = 0; i < 5; ++i) f = Draw();
  Keep(f, "render_world_looks.png");

  Color laserMid = At(f, ScreenOf({0, 0.2f, -8})), laserEnd = At(f, ScreenOf({-7, 0.2f, -8}));
  EXPECT_GT(laserMid.r, 0.9f);
  EXPECT_LT(laserMid.g, 0.2f);
  EXPECT_GT(laserEnd.r, 0.9f);
  EXPECT_LT(At(f, ScreenOf({0, 0.2f, -9.5f})).r, 0.8f) << "the line keeps its width";

  Color sprite = At(f, ScreenOf({5, 0.1f, 6}));
  EXPECT_GT(sprite.g, 0.8f);
  EXPECT_LT(sprite.r, 0.2f);

  Color panel = At(f, ScreenOf({-5, 0.1f, -2}));
  EXPECT_GT(panel.r, 0.9f);
  EXPECT_LT(panel.b, 0.2f);

  // The number's letters: some bright pixels around its place, none on plain floor nearby.
  Vector2 c = ScreenOf({-5, 0.1f, 6});
  int bright = 0, brightFloor = 0;
  for (int y = -25; y <= 25; ++y)
    for (int x = -25; x <= 25; ++x) {
      bright += f.GetPixel(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y).b > 0.95f ? 1 : 0;
      brightFloor += f.GetPixel(static_cast<int>(c.x) + x + 120, static_cast<int>(c.y) + y - 150).b > 0.95f ? 1 : 0;
    }
  EXPECT_GT(bright, 80);
  EXPECT_EQ(brightFloor, 0);

  // Burst particles have spread round their origin.
  Vector2 o = ScreenOf({5, 1, -2});
  int warm = 0;
  for (int y = -60; y <= 60; y += 2)
    for (int x = -60; x <= 60; x += 2) {
      Color p = f.GetPixel(static_cast<int>(o.x) + x, static_cast<int>(o.y) + y);
      warm += (p.r > 0.8f && p.b < 0.45f) ? 1 : 0;
    }
  EXPECT_GT(warm, 40);

  // The spot light brightens the floor under it compared with the floor far from it.
  EXPECT_GT(Brightness(At(f, ScreenOf({0, 0, 0}))), Brightness(At(f, ScreenOf({-9, 0, 12}))) + 0.1f);
}

}  // namespace

class CheapTierTest : public GlRendererTest {
 protected:
  CheapTierTest() { tier = RenderTierRequest::Cheap; }
};

// Software OpenGL draws the cheap tier; it must still show a board of separate cubes in their
// colours: plain cubes (of their twelve triangles, the six of the three faces that can face the
// camera) whose faces darken towards their edges, as the rounded edges do along the seams
// between neighbours.
TEST_F(CheapTierTest, ABoardOfCubesStillShowsEachCubeInItsColour) {
  EXPECT_EQ(renderer->tier(), RenderTier::Cheap);
  TopCamera(12.0f);
  Sun({50, 30, 0});
  std::shared_ptr<Material> mats[2] = {std::make_shared<Material>(kPlayerColors[0]),
                                       std::make_shared<Material>(kPlayerColors[1])};
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z)
      Solid(Mesh::Primitive::RoundedCube, mats[x < 2 ? 0 : 1], {x - 1.5f, 0.5f, z - 1.5f}, Vector3(1.0f));
  Texture2D f = Draw();
  Keep(f, "render_cheap_board.png");
  const Color yellow = At(f, ScreenOf({-0.5f, 1.0f, -0.5f}));
  const Color blue = At(f, ScreenOf({0.5f, 1.0f, 0.5f}));
  EXPECT_GT(yellow.r, yellow.b + 0.3f) << "yellow cube " << yellow.r << " " << yellow.g << " " << yellow.b;
  EXPECT_GT(blue.b, blue.r + 0.3f) << "blue cube " << blue.r << " " << blue.g << " " << blue.b;
  // The bevel along the seam of two yellow cubes (the one turned from the sun), against the
  // middle of the cube's top.
  const float middle = Brightness(yellow);
  const float seam = Brightness(At(f, ScreenOf({-0.5f, 1.0f, -0.06f})));
  EXPECT_LT(seam, middle - 0.05f) << "seam " << seam << " middle " << middle;
  EXPECT_EQ(renderer->stats().triangles, 16 * 6);
}

// The cheap tier leaves out the faces of a cube on the far side of each of its axes from the
// camera: from every side, a turned, unevenly scaled cube must still show its faces, and the
// faces it shows are those of the whole cube.
TEST_F(CheapTierTest, ACubeSeenFromAnySideShowsTheFacesTurnedToTheCamera) {
  Camera* cam = TopCamera();
  Sun({50, 30, 0});
  MeshRenderer* cube = Solid(Mesh::Primitive::RoundedCube, std::make_shared<Material>(kPlayerColors[0]), Vec3::zero,
                             Vector3(1.5f, 0.7f, 1.2f));
  cube->transform()->SetEulerAngles({20, 35, 10});
  for (int side = 0; side < 8; ++side) {
    const Vector3 eye((side & 1 ? 5.0f : -5.0f), (side & 2 ? 4.0f : -4.0f), (side & 4 ? 6.0f : -6.0f));
    cam->transform()->SetPosition(eye);
    cam->transform()->LookAt(Vec3::zero);
    Texture2D f = Draw();
    // Points on the cube's visible surface: its centre and a point off it towards each corner
    // of the screen, all well inside its outline.
    for (Vector2 offset : {Vector2(0, 0), Vector2(-12, -12), Vector2(12, -12), Vector2(-12, 12), Vector2(12, 12)}) {
      const Color c = At(f, ScreenOf(Vec3::zero) + offset);
      EXPECT_EQ(Nearest(c), 0) << "eye " << eye.x << " " << eye.y << " " << eye.z << ": " << c.r << " " << c.g << " "
                               << c.b;
      EXPECT_GT(c.r, c.b + 0.2f) << "eye " << eye.x << " " << eye.y << " " << eye.z;  // the sky is blue
    }
    EXPECT_EQ(renderer->stats().triangles, 6) << "eye " << eye.x << " " << eye.y << " " << eye.z;
  }
}

// The cheap tier draws the nearer run first; the depth buffer it draws into (a float one of its
// own) must still hide what a farther mesh drawn after it would cover.
TEST_F(CheapTierTest, ANearerMeshHidesTheFartherOneDrawnAfterIt) {
  TopCamera(20.0f);
  Sun({50, 30, 0});
  Solid(Mesh::Primitive::Sphere, std::make_shared<Material>(kPlayerColors[1]), {0, 6, 0}, Vector3(3.0f));
  Solid(Mesh::Primitive::RoundedCube, std::make_shared<Material>(kPlayerColors[0]), {0, 0.5f, 0}, Vector3(6.0f, 1.0f, 6.0f));
  Texture2D f = Draw();
  const Color middle = At(f, ScreenOf({0, 7.5f, 0}));
  EXPECT_EQ(Nearest(middle), 1) << middle.r << " " << middle.g << " " << middle.b;
  const Color beside = At(f, ScreenOf({2.5f, 1.0f, 2.5f}));
  EXPECT_EQ(Nearest(beside), 0) << beside.r << " " << beside.g << " " << beside.b;
}

namespace {
// Twelve points on a quarter circle of radius 3, from (3, 0) round to (0, 3) about (-1.5, -1.5).
Vector3 OnArc(float share) {
  const float a = share * 0.5f * Mathf::PI;
  return Vector3(3.0f * std::cos(a) - 1.5f, 0.5f, 3.0f * std::sin(a) - 1.5f);
}

// A shot that flew along that arc, with its trail through all twelve points.
TrailRenderer* ArcTrail(Scene& scene) {
  GameObject* shot = scene.CreateGameObject("Shot");
  auto* trail = shot->AddComponent<TrailRenderer>();
  trail->sharedMaterial = std::make_shared<Material>(kPlayerColors[2]);
  trail->time = 100.0f;
  trail->minVertexDistance = 0.0f;
  trail->startWidth = trail->endWidth = 0.4f;
  trail->startColor = trail->endColor = Color::white();
  for (int i = 0; i < 12; ++i) {
    shot->transform()->SetPosition(OnArc(static_cast<float>(i) / 11.0f));
    trail->Sample(0.01 * i);
  }
  trail->emitting = false;  // the frame's own sample adds nothing
  return trail;
}
}  // namespace

// A trail is a band through its points, turned to the camera: it runs along the shot's curved
// path from the tail to the shot, and nowhere else.
TEST_F(GlRendererTest, ATrailRunsAlongItsPathFromTheTailToTheShot) {
  TopCamera(12.0f);
  ASSERT_EQ(ArcTrail(scene())->pointCount(), 12);
  Texture2D f = Draw();
  Keep(f, "render_trail.png");
  for (float share : {0.02f, 0.2f, 0.5f, 0.8f, 0.98f}) {  // just inside the ends
    const Color c = At(f, ScreenOf(OnArc(share)));
    EXPECT_EQ(Nearest(c), 2) << "on the path at " << share << ": " << c.r << " " << c.g << " " << c.b;
  }
  // The chord between tail and head, and beyond either end, is sky.
  for (const Vector3& off : {Vector3(0.0f, 0.5f, 0.0f), OnArc(0.0f) + Vector3(0.0f, 0.0f, -0.6f),
                             OnArc(1.0f) + Vector3(-0.6f, 0.0f, 0.0f)}) {
    const Color c = At(f, ScreenOf(off));
    EXPECT_GT(c.b, c.r + 0.2f) << "off the path at " << off.x << " " << off.z;
  }
}

// Where shots swarm, their trails' blended pixels are most of a software rasteriser's frame:
// the cheap tier draws the newer half of a trail, from its middle point to the shot.
TEST_F(CheapTierTest, ATrailShowsItsNewerHalf) {
  TopCamera(12.0f);
  ArcTrail(scene());
  Texture2D f = Draw();
  Keep(f, "render_cheap_trail.png");
  // Points 5 to 11 are drawn: from share 5/11 on.
  for (float share : {0.5f, 0.8f, 0.98f}) {
    const Color c = At(f, ScreenOf(OnArc(share)));
    EXPECT_EQ(Nearest(c), 2) << "newer half at " << share << ": " << c.r << " " << c.g << " " << c.b;
  }
  for (float share : {0.02f, 0.2f, 0.38f}) {
    const Color c = At(f, ScreenOf(OnArc(share)));
    EXPECT_GT(c.b, c.r + 0.2f) << "older half at " << share << ": " << c.r << " " << c.g << " " << c.b;
  }
}
