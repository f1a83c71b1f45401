#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/routine.hpp"
#include "platform/scene/game_object.hpp"

/// A template ("prefab"): builds an object tree under parent and returns its root.
using Prefab = std::function<GameObject*(Scene& scene, Transform* parent)>;

/// Owns every GameObject and drives the behaviours' life cycle and routines.
/// Objects and behaviours added while the scene walks its lists join from the next walk on.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene the frame loop runs (set by the Engine; tests may set it).
  static inline Scene* current = nullptr;

  /// Creates an empty object at the origin, optionally under a parent (local pose kept).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// Builds a copy from a template; the behaviours' Awake and OnEnable run when it is done,
  /// so the template can set their values first.
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  /// Defers Awake / OnEnable of new behaviours until the matching EndBuild (nests).
  void BeginBuild();
  void EndBuild();

  /// First object with the name, shown or hidden; nullptr when absent.
  GameObject* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Number of routines started and not yet ended or stopped.
  int runningRoutineCount() const;

  // Frame loop steps, called by the Engine in this order each frame.
  void RunFixedUpdate();
  void RunUpdate();
  void RunRoutines();
  void RunLateUpdate();

  /// Registers a function to call at teardown (after every OnDestroy).
  void OnTeardown(std::function<void()> fn) { teardownHooks_.push_back(std::move(fn)); }
  /// Calls OnDestroy on every behaviour and the teardown hooks, then destroys every object.
  void Teardown();
  /// Calls OnApplicationQuit on every behaviour that has woken.
  void NotifyApplicationQuit();

 private:
  friend class GameObject;
  friend class Behaviour;
  struct Task {
    Routine::Handle root;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    bool running = false;  // inside its own resume
    bool stopped = false;
  };

  void RegisterBehaviour(Behaviour* b);
  void AwakeAndEnable(Behaviour* b);
  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(Behaviour* owner, RoutineHandle handle);
  void StopAll(Behaviour* owner);
  bool IsRunning(const Behaviour* owner, RoutineHandle handle) const;
  void Destroy(Task& task);
  void Compact();
  void RunStarts();
  /// Brings the behaviour's entry in runState_ up to date with its flags (call after any change).
  void RefreshRunState(const Behaviour* b);

  // What each behaviour of behaviours_ (same index) may run this frame, so the frame passes read
  // one dense byte per behaviour instead of chasing every pooled object that sleeps.
  static constexpr uint8_t kCanStart = 1;  // awoken, active and enabled, Start not yet run
  static constexpr uint8_t kCanRun = 2;    // started, active and enabled
  // Passes the behaviour's class leaves to the base (which does nothing), learnt on the first call.
  static constexpr uint8_t kNoUpdate = 4;
  static constexpr uint8_t kNoLateUpdate = 8;
  static constexpr uint8_t kNoFixedUpdate = 16;
  void MarkHollow(const Behaviour* b, uint8_t pass);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<uint8_t> runState_;
  int startable_ = 0;  // entries of runState_ with kCanStart
  std::vector<Behaviour*> pendingAwake_;
  std::vector<Task> tasks_;
  uint64_t nextTaskId_ = 1;
  int buildDepth_ = 0;
  bool tornDown_ = false;
  bool inRoutinePass_ = false;
  int startDepth_ = 0;
  bool hasDeadTasks_ = false;  // a task stopped or ended since the last compaction
  std::vector<std::function<void()>> teardownHooks_;
};
