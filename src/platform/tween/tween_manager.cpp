/*
 * Runs pooled tweens from creation to release. Create takes a free slot and lists it as running;
 * Update walks that list, and Advance uses up the delay, reads the start values, counts loops and
 * writes the current value. End finishes or kills a tween. Slots and list entries carry a
 * generation, which Release raises, so old handles and entries stop matching, though a dead entry
 * stays listed until an Update sweeps it out. callbackDepth_ and updating_ hold back slot reuse
 * while a callback or the walk may still need the record.
 */
#include "platform/tween/tween_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/catmull_rom_path.hpp"

namespace {
constexpr size_t kReservedPoints = 32;
// Loops a single advance may finish; only a near-zero duration with endless loops gets there.
constexpr int kMaxLoopsPerAdvance = 1000;

uint32_t NextSerial() {
  static uint32_t serial = 0;
  if (++serial == 0) ++serial;
  return serial;
}

Vector3 Xyz(const Vector4& v) { return Vector3(v.x, v.y, v.z); }

// A curve is stretched so its first and last keys span the run: with keys from 0.5 to 2.5, p =
// 0.25 samples time 1.0. A curve without keys gives linear progress.
float EasedProgress(const TweenRecord& r, float p) {
  if (r.useCurve) {
    const auto& keys = r.curve.keys();
    if (keys.empty()) return p;
    float first = keys.front().time, last = keys.back().time;
    return r.curve.Evaluate(first + (last - first) * p);
  }
  return Easing::Evaluate(r.ease, p, r.overshoot, r.period);
}

// Height of the hops of a jump at eased progress e: each hop rises over one half and falls
// over the other, both shaped by OutQuad.
float JumpHop(float e, int numJumps) {
  // Easing may overshoot 0..1, and both ends must sit on the ground. In between, e = 0.375 with
  // two jumps gives f = 1.5, so k = 1 (falling) and u = 0.5.
  if (e <= 0.0f || e >= 1.0f) return 0.0f;
  float f = e * static_cast<float>(numJumps * 2);
  int k = static_cast<int>(std::floor(f));
  float u = f - static_cast<float>(k);
  return Easing::Evaluate(Ease::OutQuad, k % 2 == 0 ? u : 1.0f - u);
}

// Brings an angle difference into (-180, 180], the shorter way round: 270 becomes -90, and -180
// becomes 180.
float WrapDelta(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace

TweenManager::TweenManager(int capacity) : serial_(NextSerial()) {
  // Rounds up to whole chunks, at least one: 300 gives 3 chunks, 384 records.
  int chunks = std::max(1, (capacity + kChunkSize - 1) / kChunkSize);
  for (int i = 0; i < chunks; ++i) Grow();
  Instance = this;
}

TweenManager::~TweenManager() {
  // A manager constructed later may have taken over Instance; leave that one in place.
  if (Instance == this) Instance = nullptr;
}

void TweenManager::Grow() {
  // Read before the new chunk is added, so it is the index of that chunk's first record.
  const uint32_t base = static_cast<uint32_t>(capacity());
  auto chunk = std::make_unique<TweenRecord[]>(kChunkSize);
  for (int i = 0; i < kChunkSize; ++i) {
    chunk[i].index = base + static_cast<uint32_t>(i);
    chunk[i].points.reserve(kReservedPoints);
    chunk[i].lengths.reserve(kReservedPoints * CatmullRomPath::kSamplesPerSegment);
  }
  chunks_.push_back(std::move(chunk));
  const size_t total = static_cast<size_t>(capacity());
  // free_ and pending_ hold a record at most once, so this is enough for them. active_ can outgrow
  // it, because dead entries linger while their slots are reused.
  free_.reserve(total);
  active_.reserve(total);
  pending_.reserve(total);
  // Lowest indices last, so they are handed out first.
  for (int i = kChunkSize - 1; i >= 0; --i) free_.push_back(base + static_cast<uint32_t>(i));
  // The constructor sets Instance after its own Grow calls, so the initial chunks don't warn;
  // later growth warns once.
  if (base > 0 && Instance == this && !warnedGrowth_) {
    warnedGrowth_ = true;
    Log::Warning("Tween pool grew to " + std::to_string(total) +
                 " records; give the TweenManager a larger capacity to keep the frame loop from allocating.");
  }
}

// The generation matters when a slot is killed and reused between two Updates: both entries name
// the same index, but only the newer one matches.
bool TweenManager::Live(const Entry& e) const {
  const TweenRecord& r = At(e.index);
  return r.alive && r.generation == e.generation;
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(), [this](const Entry& e) { return Live(e); }));
}

Tween TweenManager::Create(TweenKind kind, Transform* transform, float duration) {
  // A tween killed by its own setter in End can leave its slot in pending_, so reclaim such slots
  // before paying for a new chunk.
  if (free_.empty() && !updating_ && callbackDepth_ == 0) RecyclePending();
  if (free_.empty()) Grow();
  const uint32_t index = free_.back();
  free_.pop_back();
  TweenRecord& r = At(index);
  r.alive = true;
  r.started = false;
  // End leaves this flag set on a completed record, and a reused one could otherwise not complete.
  r.ending = false;
  r.kind = kind;
  r.transform = transform;
  r.target = transform;
  r.id = TweenId();
  r.duration = duration > 0.0f ? duration : 0.0f;  // also turns NaN into an instant tween
  r.elapsed = 0.0f;
  r.delay = 0.0f;
  r.loops = 1;
  r.completedLoops = 0;
  r.loopType = LoopType::Restart;
  r.realTime = false;
  r.ease = Ease::OutQuad;
  r.overshoot = Easing::kDefaultOvershoot;
  r.period = 0.0f;
  // The previous curve stays in the record; it is read only when this flag is set.
  r.useCurve = false;
  r.rotateMode = RotateMode::Fast;
  r.hasFrom = false;
  r.from = r.to = Vector4(0.0f);
  r.change = Vector3(0.0f);
  r.fromRotation = r.toRotation = Quaternion(1, 0, 0, 0);
  r.jumpPower = 0.0f;
  r.numJumps = 1;
  r.shakeStrength = 0.0f;
  r.shakeVibrato = 10;
  r.shakeRandomness = 90.0f;
  r.shakeFadeOut = true;
  r.points.clear();
  r.lengths.clear();
  active_.push_back({index, r.generation});
  return Tween(serial_, index, r.generation);
}

TweenRecord* TweenManager::Find(uint32_t manager, uint32_t index, uint32_t generation) {
  // The index is checked before At, which does no range check of its own.
  if (manager != serial_ || generation == 0 || index >= static_cast<uint32_t>(capacity())) return nullptr;
  TweenRecord& r = At(index);
  return r.alive && r.generation == generation ? &r : nullptr;
}

void TweenManager::Release(TweenRecord& r) {
  r.alive = false;
  // Skips 0 on wrap-around, since Find rejects that generation.
  if (++r.generation == 0) r.generation = 1;
  if (updating_ || callbackDepth_ > 0) {
    pending_.push_back(r.index);
  } else {
    Recycle(r.index);
  }
}

// Drops the callbacks along with whatever they captured, then frees the slot. Must run once per
// Release, or the same index would be handed out twice.
void TweenManager::Recycle(uint32_t index) {
  TweenRecord& r = At(index);
  r.onComplete = nullptr;
  r.onUpdate = nullptr;
  r.onStepComplete = nullptr;
  r.getFloat = nullptr;
  r.setFloat = nullptr;
  r.getVector2 = nullptr;
  r.setVector2 = nullptr;
  r.transform = nullptr;
  r.target = nullptr;
  free_.push_back(index);
}

void TweenManager::RecyclePending() {
  for (uint32_t index : pending_) Recycle(index);
  pending_.clear();
}

void TweenManager::AfterRoutines() { Update(Time::deltaTime, Time::unscaledDeltaTime); }

void TweenManager::Update(float gameDelta, float realDelta) {
  // A callback that calls Update during the walk gets no second advance.
  if (updating_) return;
  updating_ = true;
  // Tweens started by callbacks during the walk are appended past n and wait for the next one.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied, because a callback that starts a tween can reallocate active_.
    const Entry e = active_[i];
    if (!Live(e)) continue;
    TweenRecord& r = At(e.index);
    Advance(r, r.realTime ? realDelta : gameDelta);
  }
  // Dead entries are removed only after the walk, so positions below n stay put during it.
  active_.erase(std::remove_if(active_.begin(), active_.end(), [this](const Entry& e) { return !Live(e); }),
                active_.end());
  updating_ = false;
  if (callbackDepth_ == 0) RecyclePending();
}

void TweenManager::Advance(TweenRecord& r, float dt) {
  // Callbacks below may end this tween; the saved generation reveals that.
  const uint32_t generation = r.generation;
  auto stillAlive = [&] { return r.alive && r.generation == generation; };
  // Negative and NaN steps count as zero.
  if (!(dt >= 0.0f)) dt = 0.0f;
  if (r.delay > 0.0f) {
    r.delay -= dt;
    if (r.delay > 0.0f) return;
    // The time left over goes to the tween: a delay of 0.1 and a step of 0.25 leave 0.15.
    dt = -r.delay;
    r.delay = 0.0f;
  }
  // Start values are read after the delay, so changes made to the target meanwhile are respected.
  if (!r.started) {
    Startup(r);
    if (!stillAlive()) return;
  }
  // Must come before the loop handling and the division by duration; even an endless tween ends
  // here.
  if (r.duration <= 0.0f) {
    End(r, true);
    return;
  }
  r.elapsed += dt;
  for (int passed = 0; r.elapsed >= r.duration; ++passed) {
    // With loops = 3 the last loop is the one entered with two completed; a negative count has no
    // last loop.
    const bool lastLoop = r.loops >= 0 && r.completedLoops >= r.loops - 1;
    if (lastLoop || passed >= kMaxLoopsPerAdvance) {
      if (lastLoop) {
        End(r, true);
        return;
      }
      // At the cap, the whole loops still left are dropped without being counted or reported.
      r.elapsed = std::fmod(r.elapsed, r.duration);
      break;
    }
    r.elapsed -= r.duration;
    r.completedLoops += 1;
    if (r.onStepComplete) {
      ++callbackDepth_;
      r.onStepComplete();
      --callbackDepth_;
      if (!stillAlive()) return;
    }
  }
  ApplyAt(r, r.elapsed / r.duration);
  if (stillAlive() && r.onUpdate) {
    ++callbackDepth_;
    r.onUpdate();
    --callbackDepth_;
  }
}

// Captures what ApplyAt interpolates from. It runs once per tween, from Advance or from End if the
// tween is completed before it began.
void TweenManager::Startup(TweenRecord& r) {
  r.started = true;
  Transform* t = r.transform;
  switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::Jump:
      r.from = Vector4(t->position(), 0.0f);
      break;
    case TweenKind::LocalPosition:
      r.from = Vector4(t->localPosition(), 0.0f);
      break;
    case TweenKind::Scale:
      r.from = Vector4(t->localScale(), 0.0f);
      break;
    case TweenKind::EulerRotation:
    case TweenKind::LocalEulerRotation: {
      Vector3 start = r.kind == TweenKind::EulerRotation ? t->eulerAngles() : t->localEulerAngles();
      r.from = Vector4(start, 0.0f);
      Vector3 d = Xyz(r.to) - start;
      // Fast turns the short way: 350 to 10 is -340, wrapped to 20. Other modes keep the full
      // difference, so 0 to 720 makes two turns.
      if (r.rotateMode == RotateMode::Fast) d = Vector3(WrapDelta(d.x), WrapDelta(d.y), WrapDelta(d.z));
      r.change = d;
      break;
    }
    case TweenKind::Rotation:
      r.fromRotation = t->rotation();
      break;
    case TweenKind::LocalRotation:
      r.fromRotation = t->localRotation();
      break;
    case TweenKind::ShakeScale: {
      r.from = Vector4(t->localScale(), 0.0f);
      // Each shake heads roughly opposite the last, its direction turned at random around the
      // vertical; with fade-out they shrink evenly and the later ones last longer.
      const int count = std::max(2, static_cast<int>(static_cast<float>(r.shakeVibrato) * r.duration));
      float magnitude = r.shakeStrength;
      const float decay = magnitude / static_cast<float>(count);
      r.points.clear();
      r.lengths.clear();
      float sum = 0.0f;
      for (int i = 0; i < count; ++i) {
        float d = r.shakeFadeOut ? r.duration * static_cast<float>(i + 1) / static_cast<float>(count)
                                 : r.duration / static_cast<float>(count);
        sum += d;
        r.lengths.push_back(sum);
      }
      // Scales the end times to fill the duration. Four fading shakes over 1 second sum to 2.5, so
      // the factor is 0.4 and they end at 0.1, 0.3, 0.6 and 1.0.
      const float toDuration = sum > 0.0f ? r.duration / sum : 0.0f;
      for (float& end : r.lengths) end *= toDuration;
      float angle = Random::Range(0.0f, 360.0f);
      for (int i = 0; i < count; ++i) {
        if (i == count - 1) {
          r.points.push_back(Vec3::zero);
          break;
        }
        Quaternion turn = Quat::AngleAxis(Random::Range(-r.shakeRandomness, r.shakeRandomness), Vec3::up);
        if (i > 0) angle = angle - 180.0f + Random::Range(-r.shakeRandomness, r.shakeRandomness);
        float rad = angle * Mathf::Deg2Rad;
        r.points.push_back(turn * Vector3(magnitude * std::cos(rad), magnitude * std::sin(rad), 0.0f));
        if (r.shakeFadeOut) magnitude -= decay;
      }
      break;
    }
    case TweenKind::Path:
      // The first point is replaced by the current position, and this must precede BuildLengths,
      // which measures from it.
      if (!r.points.empty()) r.points[0] = t->position();
      CatmullRomPath::BuildLengths(r.points, r.lengths);
      break;
    case TweenKind::Float:
      if (!r.hasFrom && r.getFloat) {
        // While the depth is raised, a tween killed by the getter keeps its record out of the free
        // list.
        ++callbackDepth_;
        r.from.x = r.getFloat();
        --callbackDepth_;
      }
      break;
    case TweenKind::Vector2Value:
      if (r.getVector2) {
        ++callbackDepth_;
        Vector2 v = r.getVector2();
        --callbackDepth_;
        r.from.x = v.x;
        r.from.y = v.y;
      }
      break;
  }
}

void TweenManager::ApplyAt(TweenRecord& r, float p) {
  // Unless the type is Restart, odd loops run backwards: p = 0.25 in the second loop is applied as
  // 0.75.
  const bool forward = r.loopType == LoopType::Restart || r.completedLoops % 2 == 0;
  const float q = std::clamp(forward ? p : 1.0f - p, 0.0f, 1.0f);
  Transform* t = r.transform;
  if (r.kind == TweenKind::ShakeScale) {
    // The ease shapes each leg between two shakes, not the whole run.
    if (r.points.empty()) return;
    const float time = q * r.duration;
    // Finds the first leg ending after time. With ends 0.1, 0.3, 0.6 and 1.0, time 0.45 is halfway
    // through the third leg. At the very end no leg is found and the offset stays zero.
    size_t i = std::upper_bound(r.lengths.begin(), r.lengths.end(), time) - r.lengths.begin();
    Vector3 offset = Vec3::zero;
    if (i < r.points.size()) {
      float start = i > 0 ? r.lengths[i - 1] : 0.0f;
      float length = r.lengths[i] - start;
      float u = length > 0.0f ? (time - start) / length : 1.0f;
      Vector3 prev = i > 0 ? r.points[i - 1] : Vec3::zero;
      offset = glm::mix(prev, r.points[i], EasedProgress(r, u));
    }
    t->SetLocalScale(Xyz(r.from) + offset);
    return;
  }
  const float e = EasedProgress(r, q);
  switch (r.kind) {
    case TweenKind::Position:
      t->SetPosition(glm::mix(Xyz(r.from), Xyz(r.to), e));
      break;
    case TweenKind::LocalPosition:
      t->SetLocalPosition(glm::mix(Xyz(r.from), Xyz(r.to), e));
      break;
    case TweenKind::Scale:
      t->SetLocalScale(glm::mix(Xyz(r.from), Xyz(r.to), e));
      break;
    case TweenKind::EulerRotation:
      // Interpolating angles rather than quaternions keeps turns of more than 180 degrees.
      t->SetRotation(Quat::Euler(Xyz(r.from) + r.change * e));
      break;
    case TweenKind::LocalEulerRotation:
      t->SetLocalRotation(Quat::Euler(Xyz(r.from) + r.change * e));
      break;
    case TweenKind::Rotation:
      t->SetRotation(Quat::Slerp(r.fromRotation, r.toRotation, e));
      break;
    case TweenKind::LocalRotation:
      t->SetLocalRotation(Quat::Slerp(r.fromRotation, r.toRotation, e));
      break;
    case TweenKind::Jump: {
      Vector3 a = Xyz(r.from), b = Xyz(r.to);
      Vector3 pos = glm::mix(a, b, e);
      // Replaces the mixed height: the base climbs from start to end on its own OutQuad, with the
      // hops added on top.
      pos.y = glm::mix(a.y, b.y, Easing::Evaluate(Ease::OutQuad, e)) + r.jumpPower * JumpHop(e, r.numJumps);
      t->SetPosition(pos);
      break;
    }
    case TweenKind::Path:
      t->SetPosition(CatmullRomPath::Evaluate(r.points, r.lengths, e));
      break;
    case TweenKind::Float:
      if (r.setFloat) {
        ++callbackDepth_;
        r.setFloat(glm::mix(r.from.x, r.to.x, e));
        --callbackDepth_;
      }
      break;
    case TweenKind::Vector2Value:
      if (r.setVector2) {
        ++callbackDepth_;
        r.setVector2(glm::mix(Vector2(r.from.x, r.from.y), Vector2(r.to.x, r.to.y), e));
        --callbackDepth_;
      }
      break;
    case TweenKind::ShakeScale:
      break;
  }
}

void TweenManager::End(TweenRecord& r, bool complete) {
  if (!r.alive) return;
  if (!complete) {
    // A plain kill leaves the value where it is and fires nothing.
    Release(r);
    return;
  }
  if (r.ending) return;
  // A setter run by the final value may kill or complete the tween again: the flag turns a
  // second completion into nothing, and a plain kill ends it here without callbacks.
  r.ending = true;
  const uint32_t generation = r.generation;
  ++callbackDepth_;
  if (!r.started) Startup(r);
  // Picks the direction of the last loop: with two loops that alternate, the second runs backwards
  // and ends at the start value. An endless tween finishes its current loop.
  r.completedLoops = r.loops >= 0 ? r.loops - 1 : r.completedLoops;
  r.elapsed = r.duration;
  ApplyAt(r, 1.0f);
  --callbackDepth_;
  if (!r.alive || r.generation != generation) return;  // a setter killed it
  // Moved out before Release, which may clear the record at once. From then on r may belong to a
  // new tween started by these callbacks, so it must not be touched.
  std::function<void()> update = std::move(r.onUpdate);
  std::function<void()> step = std::move(r.onStepComplete);
  std::function<void()> done = std::move(r.onComplete);
  r.onUpdate = nullptr;
  r.onStepComplete = nullptr;
  r.onComplete = nullptr;
  Release(r);
  ++callbackDepth_;
  if (update) update();
  if (step) step();
  if (done) done();
  --callbackDepth_;
  // The outermost End reclaims the slots released inside its callbacks.
  if (callbackDepth_ == 0 && !updating_) RecyclePending();
}

template <typename Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  int killed = 0;
  // Fixed up front, so tweens started by completion callbacks are not killed too.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry e = active_[i];
    if (!Live(e)) continue;
    TweenRecord& r = At(e.index);
    if (!pred(r)) continue;
    End(r, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillById(const TweenId& id, bool complete) {
  // Untagged tweens hold the empty tag, and comparing against it would match them all.
  if (!id.valid()) return 0;
  return KillWhere([&](const TweenRecord& r) { return r.id == id; }, complete);
}

int TweenManager::KillByTarget(const void* target, bool complete) {
  // Null would match tweens that have no transform.
  if (!target) return 0;
  return KillWhere([&](const TweenRecord& r) { return r.target == target || r.transform == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const TweenRecord&) { return true; }, complete);
}

// A delayed tween counts; one whose closing callbacks are running does not, as End has already
// released it.
bool TweenManager::IsTweening(const TweenId& id) const {
  if (!id.valid()) return false;
  return std::any_of(active_.begin(), active_.end(), [&](const Entry& e) { return Live(e) && At(e.index).id == id; });
}

bool TweenManager::IsTweeningTarget(const void* target) const {
  if (!target) return false;
  return std::any_of(active_.begin(), active_.end(), [&](const Entry& e) {
    if (!Live(e)) return false;
    const TweenRecord& r = At(e.index);
    return r.target == target || r.transform == target;
  });
}
