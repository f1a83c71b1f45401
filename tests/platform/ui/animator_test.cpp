/*
 * Fires triggers on an animator and steps frames to see when a clip starts, how long it plays and
 * what scale it leaves behind. A trigger is recorded at once, but its clip is checked only after a
 * frame has run.
 */
#include <gtest/gtest.h>

#include "platform/ui/animator.hpp"
#include "support/scene_fixture.hpp"

namespace {

class AnimatorTest : public SceneTest {};

TEST_F(AnimatorTest, TriggerPlaysAClipAndRestoresTheScale) {
  GameObject* go = scene().CreateGameObject("Button");
  go->transform()->SetLocalScale(Vector3(2.0f));
  auto* anim = go->AddComponent<Animator>();
  anim->SetTrigger("Bubble");
  EXPECT_EQ(anim->TriggerCount("Bubble"), 1);
  EXPECT_EQ(anim->lastTrigger(), "Bubble");
  Frames(1);
  EXPECT_EQ(anim->currentClip(), "Bubble");
  float peak = 0.0f;
  // The cap of 30 frames makes a clip that never ends fail the check below instead of hanging the
  // test.
  for (int i = 0; i < 30 && anim->isPlaying(); ++i) {
    Frames(1);
    peak = std::max(peak, go->transform()->localScale().x);
  }
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_GT(peak, 2.1f);
  EXPECT_EQ(go->transform()->localScale(), Vector3(2.0f));
}

TEST_F(AnimatorTest, SpeedShortensTheClipAndDisabledAnimatorsWait) {
  GameObject* go = scene().CreateGameObject("Barrel");
  auto* anim = go->AddComponent<Animator>();
  int calls = 0;
  float lastT = -1.0f;
  anim->AddClip("map4p", {1.0f, [&](Animator&, float t) {
                            ++calls;
                            lastT = t;
                          }});
  anim->speed = 2.0f;
  anim->SetEnabled(false);
  anim->SetTrigger("map4p");
  Frames(10);
  EXPECT_EQ(calls, 0);
  // The trigger set while disabled was kept, so the clip starts now without a new one.
  anim->SetEnabled(true);
  int frames = 0;
  // Starts the clip; the loop below would otherwise find nothing playing and count no frames.
  Frames(1);
  while (anim->isPlaying() && frames < 200) {
    Frames(1);
    ++frames;
  }
  // One second of clip at double speed: about 30 frames of 1/60 s.
  EXPECT_NEAR(frames, 30, 1);
  EXPECT_FLOAT_EQ(lastT, 1.0f);
}

TEST_F(AnimatorTest, ActivePopsInFromNothing) {
  GameObject* go = scene().CreateGameObject("KillText");
  auto* anim = go->AddComponent<Animator>();
  anim->SetTrigger("Active");
  Frames(1);
  // The object began at scale 1, so a value near 0 shows the clip took hold on its first frame.
  EXPECT_NEAR(go->transform()->localScale().x, 0.0f, 1e-4f);
  Frames(60);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(go->transform()->localScale(), Vector3(1.0f));
}

}  // namespace
