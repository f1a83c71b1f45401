/*
 * Owns the current scene and advances it, together with the added systems, one frame per Step;
 * RunFor and RunUntil are loops over Step with a fixed frame length. A scene is replaced by
 * tearing down the old one, then making the new one and pointing Scene::current at it before a
 * builder runs. A reload asked for during a frame waits until the end of Step, when no behaviour
 * is still running.
 */
#include "platform/app/engine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/trail_renderer.hpp"

Engine::Engine() : scene_(std::make_unique<Scene>()) {
  Instance = this;
  Scene::current = scene_.get();
}

Engine::~Engine() {
  TearDownScene();
  if (Instance == this) Instance = nullptr;
}

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::TearDownScene() {
  if (!scene_) return;
  // Systems drop their pointers while the scene's objects still exist; only then are the objects
  // torn down.
  for (EngineSystem* s : systems_) s->OnSceneTeardown();
  scene_->Teardown();
}

void Engine::LoadScene(SceneBuilder builder) {
  // The parameter is a copy even when a reload passes builder_ itself, so moving it back loses
  // nothing.
  builder_ = std::move(builder);
  TearDownScene();
  scene_ = std::make_unique<Scene>();
  Scene::current = scene_.get();
  if (builder_) builder_(*scene_);
}

void Engine::UnloadScene() {
  builder_ = nullptr;
  if (scene_) scene_->NotifyApplicationQuit();
  TearDownScene();
  scene_ = std::make_unique<Scene>();
  Scene::current = scene_.get();
}

void Engine::Step(float realSeconds) {
  Time::frameCount += 1;
  Input::BeginFrame();
  Time::unscaledDeltaTime = realSeconds;
  Time::realtimeSinceStartup += realSeconds;
  // Like the original engine, one frame never counts for more than a third of a second.
  float scaled = Time::paused ? 0.0f : std::min(realSeconds, 1.0f / 3.0f) * std::max(0.0f, Time::timeScale);

  accumulator_ = std::min(accumulator_ + scaled, 0.25);
  const double fixed = Time::fixedDeltaTime;
  // With a fixed step of 0.02 s, a first frame of 1/60 s runs no step; a second brings the sum to
  // 0.0333, runs one and carries 0.0133 over. The 1e-9 keeps rounding from delaying a step that is
  // due.
  while (fixed > 0.0 && accumulator_ + 1e-9 >= fixed) {
    accumulator_ -= fixed;
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    scene_->RunFixedUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::fixedDeltaTime);
    Time::inFixedTimeStep = false;
    ++fixedSteps_;
  }

  // The fixed steps left their own length in deltaTime; Update and the routines need the frame's.
  Time::deltaTime = scaled;
  Time::time += scaled;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EarlyUpdate();
  scene_->RunUpdate();
  scene_->RunRoutines();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterRoutines();
  scene_->RunLateUpdate();
  AdvanceEffects(scaled);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
  Input::EndFrame();

  if (reloadRequested_) {
    reloadRequested_ = false;
    LoadScene(builder_);
  }
}

void Engine::AdvanceEffects(float dt) {
  const Scene* scene = scene_.get();
  for (ParticleSystem* ps : ParticleSystem::All())
    if (ps->isVisible() && ps->gameObject()->scene() == scene) ps->Simulate(dt);
  for (TrailRenderer* trail : TrailRenderer::Shown())
    if (trail->isVisible() && trail->gameObject()->scene() == scene) trail->Sample(Time::time);
}

void Engine::RunFor(float realSeconds) {
  // 0.5 s gives 30 frames; the 1e-4 stops a rounding surplus from adding a 31st.
  int frames = std::max(1, static_cast<int>(std::ceil(realSeconds / kHeadlessFrame - 1e-4)));
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(kHeadlessFrame);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    Step(kHeadlessFrame);
  }
  // The last step may have made it true; with maxFrames 0 this is the only test.
  return predicate();
}
