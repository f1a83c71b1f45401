/*
 * Checks trails, particle bursts and material overrides through point counts, positions and
 * colours alone, with no window or renderer. Two tests drive a component by hand through Sample or
 * Simulate, which gives them exact control of time. Two others go through Frames, where stepping
 * the scene has to do that work by itself. Objects are shown and hidden as pooled ones are:
 * showing starts a burst, and hiding stops a trail's sampling.
 */
#include <gtest/gtest.h>

#include "platform/core/random.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/trail_renderer.hpp"
#include "support/scene_fixture.hpp"

namespace {

class LookComponentsTest : public SceneTest {};

TEST_F(LookComponentsTest, TrailKeepsRecentPointsAndClears) {
  GameObject* go = scene().CreateGameObject("Bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.5f;
  double t = 0.0;
  for (int i = 0; i < 30; ++i, t += 0.05) {
    go->transform()->SetPosition({i * 0.25f, 0, 0});
    trail->Sample(t);
  }
  // Points are at least half a unit apart and no older than half a second.
  ASSERT_GE(trail->pointCount(), 2);
  // The loop leaves t one step past the last sample, so t - 0.05 is that sample's time: about
  // 1.45, which makes 0.95 the oldest time allowed. The 1e-9 absorbs rounding in the summed steps.
  for (int i = 0; i < trail->pointCount(); ++i) EXPECT_LE(t - 0.05 - trail->GetPoint(i).time, 0.5 + 1e-9);
  // The newest point has to sit at the object itself, here x = 29 * 0.25 = 7.25, even though one
  // step is only half of minVertexDistance.
  EXPECT_EQ(trail->GetPoint(trail->pointCount() - 1).position, go->transform()->position());
  trail->emitting = false;
  // By now the newest point is about 1.05 s old, past the 0.5 s limit, and with emitting off no
  // new one replaces it.
  trail->Sample(t + 1.0);
  EXPECT_EQ(trail->pointCount(), 0) << "old points fall away while not emitting";
  trail->emitting = true;
  trail->Sample(t + 1.1);
  trail->Clear();
  EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(LookComponentsTest, OnlyTrailsOfShownObjectsAreSampled) {
  GameObject* pool = scene().CreateGameObject("Pool");
  GameObject* shot = scene().CreateGameObject("Bullet", pool->transform());
  auto* trail = shot->AddComponent<TrailRenderer>();
  // Points outlast the whole test and each move is far above the minimum distance, so the count
  // tallies the frames in which the trail was sampled: those at x = 0, 3 and 5.
  trail->time = 10.0f;
  trail->minVertexDistance = 0.1f;
  auto frameAt = [&](float x) {
    shot->transform()->SetPosition({x, 0, 0});
    Frames(1);
  };
  frameAt(0.0f);
  EXPECT_EQ(trail->pointCount(), 1);
  pool->SetActive(false);  // the shot is put back in its pool with its parent
  frameAt(1.0f);
  frameAt(2.0f);
  EXPECT_EQ(trail->pointCount(), 1) << "a hidden trail is not sampled";
  pool->SetActive(true);
  frameAt(3.0f);
  EXPECT_EQ(trail->pointCount(), 2);
  shot->SetActive(false);
  GameObject* late = scene().CreateGameObject("Late");
  late->SetActive(false);
  auto* lateTrail = late->AddComponent<TrailRenderer>();  // added while hidden
  lateTrail->minVertexDistance = 0.0f;
  frameAt(4.0f);
  EXPECT_EQ(trail->pointCount(), 2);
  EXPECT_EQ(lateTrail->pointCount(), 0);
  late->SetActive(true);
  shot->SetActive(true);
  frameAt(5.0f);
  EXPECT_EQ(lateTrail->pointCount(), 1);
  EXPECT_EQ(trail->pointCount(), 3);
}

TEST_F(LookComponentsTest, BurstPlaysWhenShownWithItsColourAndLeavesTheGameRandomAlone) {
  GameObject* go = scene().CreateGameObject("CubeBreak");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->burstCount = 20;
  ps->startLifetime = 0.5f;
  go->SetActive(false);
  // Taken before the object is shown, so the comparison at the end covers the burst, its
  // simulation and the extra Emit.
  uint64_t before = Random::StateHash();
  // Pool use: shown first, then coloured and moved in the same frame.
  go->SetActive(true);
  ps->startColor = Color(1, 0, 0);
  go->transform()->SetPosition({3, 1, 2});
  // A zero step emits the waiting burst without moving it. The burst must wait until here, or it
  // would miss the colour and position set after SetActive.
  ps->Simulate(0.0f);
  ASSERT_EQ(ps->particleCount(), 20);
  EXPECT_EQ(ps->particles()[0].color, Color(1, 0, 0));
  EXPECT_EQ(ps->particles()[0].position, Vector3(3, 1, 2));
  // 40 steps of 1/60 s make about 0.67 s, beyond the 0.5 s lifetime.
  for (int i = 0; i < 40; ++i) ps->Simulate(1.0f / 60.0f);
  EXPECT_EQ(ps->particleCount(), 0) << "every particle has outlived its lifetime";
  ps->Emit(1000);
  EXPECT_EQ(ps->particleCount(), ps->maxParticles);
  go->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(Random::StateHash(), before);
}

TEST_F(LookComponentsTest, HeadlessFramesAdvanceBurstsAndTrailsWithoutARenderer) {
  GameObject* burstGo = scene().CreateGameObject("KillBurst");
  auto* burst = burstGo->AddComponent<ParticleSystem>();
  burst->burstCount = 12;
  burst->startLifetime = 0.5f;
  burst->gravityModifier = 0.0f;
  GameObject* shot = scene().CreateGameObject("Bullet");
  auto* trail = shot->AddComponent<TrailRenderer>();
  trail->time = 10.0f;
  trail->minVertexDistance = 0.1f;
  burstGo->SetActive(false);
  burstGo->SetActive(true);  // taken from its pool
  Frames(1);
  ASSERT_EQ(burst->particleCount(), 12) << "the burst is emitted at the end of the frame it was shown";
  const Vector3 start = burst->particles()[0].position;
  for (int i = 0; i < 10; ++i) {
    shot->transform()->SetPosition({i * 1.0f, 0, 0});
    Frames(1);
  }
  EXPECT_NE(burst->particles()[0].position, start) << "particles fly between frames";
  // One frame before the loop and ten in it give 11 points, although the shot has not moved
  // between the first two.
  EXPECT_EQ(trail->pointCount(), 11);
  Time::timeScale = 0.0f;  // an advert is open: effects hold still
  const Vector3 held = burst->particles()[0].position;
  Frames(5);
  EXPECT_EQ(burst->particles()[0].position, held);
  // Time must run again, or the burst would never age and the last check would fail.
  Time::timeScale = 1.0f;
  Frames(60);
  EXPECT_EQ(burst->particleCount(), 0) << "every particle has outlived its lifetime";
}

TEST_F(LookComponentsTest, MaterialInstanceIsMadeOnceAndOverridesStayPerRenderer) {
  auto shared = std::make_shared<Material>(Color(0, 0, 1));
  GameObject* a = scene().CreateGameObject("A");
  auto* ra = a->AddComponent<MeshRenderer>(shared);
  GameObject* b = scene().CreateGameObject("B");
  auto* rb = b->AddComponent<MeshRenderer>(shared);
  Material* own = ra->material();
  EXPECT_EQ(ra->material(), own);
  EXPECT_NE(own, shared.get());
  own->color = Color(1, 0, 0);
  EXPECT_EQ(rb->drawColor(), Color(0, 0, 1));
  MaterialPropertyBlock block;
  rb->GetPropertyBlock(block);
  block.SetColor("_Color", Color(0, 1, 0));
  rb->SetPropertyBlock(block);
  EXPECT_EQ(rb->drawColor(), Color(0, 1, 0));
  EXPECT_EQ(shared->color, Color(0, 0, 1));
  block.Clear();
  // Setting an empty block removes the override, so the colour falls back to the shared blue.
  rb->SetPropertyBlock(block);
  EXPECT_EQ(rb->drawColor(), Color(0, 0, 1));
  // Assigning a shared material again drops the instance.
  ra->sharedMaterial = shared;
  EXPECT_FALSE(ra->hasMaterialInstance());
  EXPECT_EQ(ra->drawColor(), Color(0, 0, 1));
}

}  // namespace
