#pragma once
// Timed routines on C++20 coroutines. A routine is started by Behaviour::StartCoroutine,
// runs at once up to its first suspension, and is resumed by the Scene once a frame, after
// Update. Awaiting another Routine starts it at once and resumes the caller as soon as it ends.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

class Routine {
 public:
  enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, While, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double waitUntil = 0.0;          // game or real seconds, by kind
    int64_t suspendFrame = 0;        // the frame in which the routine suspended
    std::function<bool()> predicate; // Until / While
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    bool failed = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Coroutine frames come from a recycling allocator, so starting routines in the frame loop
    // does not touch the heap once the free lists are warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  /// Hands the frame over to the caller, who must destroy it.
  Handle Release() { return std::exchange(h_, {}); }

  struct ChildAwaiter;
  /// Waiting on a routine runs it at once and resumes the caller the moment it ends.
  ChildAwaiter operator co_await() &&;

  /// True when the innermost waiting frame of this chain may be resumed now.
  static bool IsReady(const promise_type& p);
  /// Resumes the chain rooted at root by one step: resumes its innermost frame and every parent
  /// that finishes waiting because of it. Returns true while the root has not ended.
  static bool Step(Handle root);

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return child.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

/// Resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resume on the first frame at or after now + seconds of game time (never under time scale 0).
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resume on the first frame at or after now + seconds of real time.
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resume on the first later frame on which the predicate holds.
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

/// Resume on the first later frame on which the predicate no longer holds.
struct While {
  std::function<bool()> predicate;
  explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

/// Identifies a started routine for StopCoroutine; 0 names none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};
