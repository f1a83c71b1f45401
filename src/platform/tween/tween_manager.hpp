#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/engine_system.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_record.hpp"

/// Owns and advances every tween: a pool of records that grows in chunks (so records never move)
/// and a list of the running ones. Add it to the Engine; it advances tweens after the frame's
/// routines by Time::deltaTime (game time) or Time::unscaledDeltaTime (real-time tweens), and
/// kills them all when the scene is torn down. The last one constructed serves the Tween factories.
///
/// Tweens started while the manager walks its list (from a callback) begin on the next frame's
/// walk; tweens killed during it are skipped from then on.
class TweenManager : public EngineSystem {
 public:
  /// Records kept ready before the first tween; the pool grows past it when needed.
  static constexpr int kDefaultCapacity = 256;

  explicit TweenManager(int capacity = kDefaultCapacity);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The manager the Tween factories use; nullptr when none exists.
  static inline TweenManager* Instance = nullptr;

  void AfterRoutines() override;
  void OnSceneTeardown() override { KillAll(false); }

  /// Advances every running tween by gameDelta or, for real-time ones, realDelta seconds.
  void Update(float gameDelta, float realDelta);

  /// Tweens running or waiting out a delay.
  int activeCount() const;
  /// Records in the pool, used or free.
  int capacity() const { return static_cast<int>(chunks_.size()) * kChunkSize; }

  // Used by Tween.
  Tween Create(TweenKind kind, Transform* transform, float duration);
  TweenRecord* Find(uint32_t manager, uint32_t index, uint32_t generation);
  TweenRecord* RecordOf(const Tween& h) { return Find(h.manager_, h.index_, h.generation_); }
  /// Ends one tween; with complete it first jumps to its end and fires OnComplete.
  void End(TweenRecord& record, bool complete);
  int KillById(const TweenId& id, bool complete);
  int KillByTarget(const void* target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const TweenId& id) const;
  bool IsTweeningTarget(const void* target) const;

 private:
  static constexpr int kChunkSize = 128;
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };

  TweenRecord& At(uint32_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
  const TweenRecord& At(uint32_t index) const { return chunks_[index / kChunkSize][index % kChunkSize]; }
  bool Live(const Entry& e) const;
  void Grow();
  /// Retires a record: handles to it go stale at once, but its callbacks are only destroyed and
  /// the slot reused once no callback or walk is running, since one of them may be executing.
  void Release(TweenRecord& record);
  void Recycle(uint32_t index);
  void RecyclePending();
  void Advance(TweenRecord& record, float dt);
  void Startup(TweenRecord& record);
  /// Applies the value at share p (0..1) of the current loop.
  void ApplyAt(TweenRecord& record, float p);
  template <typename Pred>
  int KillWhere(Pred pred, bool complete);

  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  std::vector<uint32_t> free_;
  std::vector<Entry> active_;
  std::vector<uint32_t> pending_;
  uint32_t serial_ = 0;  // tells this manager's handles from another's
  int callbackDepth_ = 0;
  bool updating_ = false;
  bool warnedGrowth_ = false;
};
