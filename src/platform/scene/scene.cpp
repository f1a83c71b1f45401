/*
 * Owns a scene's objects and drives the life cycle of their behaviours and routines. A registered
 * behaviour is woken at once, or when the outermost build ends, then started before a fixed or
 * normal update, and from then on called in each pass its state bits allow. Those bits sit in an
 * array parallel to the behaviour list, so a pass can skip idle entries without touching the
 * objects. Routines take their first step when started and later ones in the routine pass;
 * finished ones are only marked and swept out once no index into the list is in use.
 */
#include "platform/scene/scene.hpp"

#include <algorithm>

#include "platform/core/time.hpp"

Scene::Scene() {
  objects_.reserve(4096);
  behaviours_.reserve(4096);
  runState_.reserve(4096);
  tasks_.reserve(1024);
}

Scene::~Scene() { Teardown(); }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  // Held by unique_ptr, so the returned address stays valid when the list grows.
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* go = objects_.back().get();
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
  // Holds back Awake until the whole prefab stands, so behaviours can find their siblings and
  // children.
  BeginBuild();
  GameObject* root = prefab(*this, parent);
  if (root && parent && root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
  EndBuild();
  return root;
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  // Builds nest; only the outermost end wakes what was collected.
  if (--buildDepth_ > 0) return;
  // Awake may build more objects; they join this same list.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) AwakeAndEnable(pendingAwake_[i]);
  pendingAwake_.clear();
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name == name) return o.get();
  return nullptr;
}

void Scene::RegisterBehaviour(Behaviour* b) {
  b->scene_ = this;
  b->sceneIndex_ = static_cast<uint32_t>(behaviours_.size());
  behaviours_.push_back(b);
  runState_.push_back(0);
  if (buildDepth_ > 0) pendingAwake_.push_back(b);
  else AwakeAndEnable(b);
}

void Scene::AwakeAndEnable(Behaviour* b) {
  if (!b->awoken_) {
    // Set before the call, because a build inside Awake can walk the pending list again from its
    // start.
    b->awoken_ = true;
    RefreshRunState(b);
    b->Awake();
  }
  if (b->isActiveAndEnabled() && !b->enabledCalled_) {
    b->enabledCalled_ = true;
    b->OnEnable();
  }
}

void Scene::RefreshRunState(const Behaviour* b) {
  const uint32_t i = b->sceneIndex_;
  // Ignores a behaviour that does not hold this slot, such as one not registered here.
  if (i >= behaviours_.size() || behaviours_[i] != b) return;
  const bool on = b->isActiveAndEnabled();
  const uint8_t now = (on && b->awoken_ && !b->started_ ? kCanStart : 0) | (on && b->started_ ? kCanRun : 0);
  // Adds the change in the start bit: +1 when it appears, -1 when it goes, 0 otherwise. RunStarts
  // relies on this count to stop early.
  startable_ += ((now & kCanStart) != 0) - ((runState_[i] & kCanStart) != 0);
  runState_[i] = now | (runState_[i] & (kNoUpdate | kNoLateUpdate | kNoFixedUpdate));
}

void Scene::MarkHollow(const Behaviour* b, uint8_t pass) {
  const uint32_t i = b->sceneIndex_;
  // The bit survives RefreshRunState, so the pass skips this behaviour from now on.
  if (i < behaviours_.size() && behaviours_[i] == b) runState_[i] |= pass;
}

void Scene::RunStarts() {
  // Start may wake or build more behaviours; they start in this same walk.
  for (size_t i = 0; startable_ > 0 && i < behaviours_.size(); ++i) {
    if (!(runState_[i] & kCanStart)) continue;
    Behaviour* b = behaviours_[i];
    // Set before Start runs, so a refresh from inside it cannot make the behaviour startable
    // again.
    b->started_ = true;
    RefreshRunState(b);
    b->Start();
  }
}

void Scene::RunFixedUpdate() {
  RunStarts();
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if ((runState_[i] & (kCanRun | kNoFixedUpdate)) == kCanRun) behaviours_[i]->FixedUpdate();
}

void Scene::RunUpdate() {
  RunStarts();
  // The count is fixed beforehand, so behaviours added during the pass wait for a later one, after
  // their Start.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    if ((runState_[i] & (kCanRun | kNoUpdate)) != kCanRun) continue;
    Behaviour* b = behaviours_[i];
    if (Time::paused && !b->runsWhilePaused) continue;
    b->Update();
  }
}

void Scene::RunLateUpdate() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    if ((runState_[i] & (kCanRun | kNoLateUpdate)) != kCanRun) continue;
    Behaviour* b = behaviours_[i];
    if (Time::paused && !b->runsWhilePaused) continue;
    b->LateUpdate();
  }
}

RoutineHandle Scene::Start(Behaviour* owner, Routine routine) {
  Task t;
  t.root = routine.Release();
  t.owner = owner;
  t.id = nextTaskId_++;
  t.running = true;
  ++owner->routineCount_;
  ++startDepth_;
  // Remembered as an index, since a reference would dangle if the step makes the vector grow.
  size_t index = tasks_.size();
  tasks_.push_back(t);
  Routine::Handle root = t.root;
  uint64_t id = t.id;
  Routine::Step(root);
  // The first step may have started other routines (the vector may have moved).
  Task& self = tasks_[index];
  self.running = false;
  // A stop requested during the step only set the flag, as a coroutine cannot be destroyed while
  // it runs; it is carried out here.
  if (self.stopped || root.done()) Destroy(self);
  // Compacting moves entries, so only the outermost start outside the routine pass does it.
  if (--startDepth_ == 0 && !inRoutinePass_) Compact();
  return RoutineHandle{id};
}

void Scene::Destroy(Task& task) {
  if (task.root) {
    task.root.destroy();
    // Clearing the handle keeps the frame from being destroyed, and the owner's count from being
    // lowered, twice.
    task.root = {};
    --task.owner->routineCount_;
  }
  task.stopped = true;
  hasDeadTasks_ = true;
}

void Scene::Stop(Behaviour* owner, RoutineHandle handle) {
  for (auto& t : tasks_) {
    if (t.id != handle.id || t.owner != owner || t.stopped) continue;
    if (t.running) t.stopped = hasDeadTasks_ = true;  // it runs on to its next suspension, then goes
    else Destroy(t);
    return;
  }
}

void Scene::StopAll(Behaviour* owner) {
  if (owner->routineCount_ == 0) return;
  for (auto& t : tasks_) {
    if (t.owner != owner || t.stopped) continue;
    if (t.running) t.stopped = hasDeadTasks_ = true;
    else Destroy(t);
  }
}

bool Scene::IsRunning(const Behaviour* owner, RoutineHandle handle) const {
  for (auto& t : tasks_)
    if (t.id == handle.id && t.owner == owner) return !t.stopped && t.root && !t.root.done();
  return false;
}

int Scene::runningRoutineCount() const {
  int n = 0;
  for (auto& t : tasks_) n += (!t.stopped && t.root) ? 1 : 0;
  return n;
}

void Scene::RunRoutines() {
  inRoutinePass_ = true;
  // Routines started during this pass have already taken their first step, so they wait for the
  // next pass.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (tasks_[i].stopped || !tasks_[i].root) continue;
    if (Time::paused && !tasks_[i].owner->runsWhilePaused) continue;
    Routine::Handle root = tasks_[i].root;
    tasks_[i].running = true;
    bool alive = Routine::Step(root);
    // Fetched again after the step, which may have moved the vector.
    Task& t = tasks_[i];
    t.running = false;
    if (!alive || t.stopped) Destroy(t);
  }
  inRoutinePass_ = false;
  Compact();
}

void Scene::Compact() {
  // Every start outside the routine pass compacts; most find nothing to drop.
  if (!hasDeadTasks_) return;
  hasDeadTasks_ = false;
  // remove_if keeps the order, so the remaining routines go on running in the order they were
  // started.
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.stopped || !t.root; }),
               tasks_.end());
}

void Scene::NotifyApplicationQuit() {
  if (tornDown_) return;
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]->awoken_) behaviours_[i]->OnApplicationQuit();
}

void Scene::Teardown() {
  if (tornDown_) return;
  // Set first, so the destructor's call does nothing after an explicit teardown.
  tornDown_ = true;
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]->awoken_) behaviours_[i]->OnDestroy();
  for (auto& hook : teardownHooks_) hook();
  teardownHooks_.clear();
  for (auto& t : tasks_)
    if (t.root) t.root.destroy();
  tasks_.clear();
  // Children before parents is not needed: objects hold no owning links to each other.
  objects_.clear();
  behaviours_.clear();
  runState_.clear();
  startable_ = 0;
  if (current == this) current = nullptr;
}
