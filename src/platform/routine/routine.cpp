/*
 * Supplies what coroutine routines run on: pooled memory for their frames, the test for whether a
 * wait is over, and the step that resumes a chain. An awaiter records in the promise what its
 * routine waits for; Step then follows the child links from the root to the innermost frame and
 * asks IsReady about that record. When a child ends, control climbs the parent links within the
 * same call.
 */
#include "platform/routine/routine.hpp"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames use the heap directly.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 64;

struct FreeNode {
  FreeNode* next;
};
FreeNode* freeLists[kClasses] = {};

// Rounds up to whole 64-byte units: 100 bytes gives (100 + 63) / 64 = 2, a 128-byte block.
std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeNode* n = freeLists[c]) {
    freeLists[c] = n->next;
    return n;
  }
  // Allocates the rounded size, not the requested one, so any later frame of this class fits when
  // the block is reused.
  return ::operator new(c * kClassSize);
}

// A pooled block goes back to its list, not to the heap; size must match the one given to operator
// new, or the block lands in the wrong class.
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<FreeNode*>(p);
  n->next = freeLists[c];
  freeLists[c] = n;
}

// The exception ends here after logging, so the routine reaches its final suspension and counts as
// done; a waiting parent resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("a routine stopped on an unknown exception");
  }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  Handle c = child.handle();
  c.promise().parent = parent;
  parent.promise().child = c;
  parent.promise().wait = WaitKind::Child;
  c.resume();
  if (c.done()) {
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    return false;  // the child ended in its first step: carry on at once
  }
  return true;
}

bool Routine::IsReady(const promise_type& p) {
  switch (p.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::Child:
      return false;
    default:
      break;
  }
  if (Time::frameCount <= p.suspendFrame) return false;  // never twice in the frame it waited
  switch (p.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      // The margin keeps rounding in the sum from costing a frame: 0.5 seconds begun at 2.0 are
      // due at 2.5.
      return Time::time >= p.waitUntil - 1e-9;
    case WaitKind::RealSeconds:
      return Time::realtimeSinceStartup >= p.waitUntil - 1e-9;
    case WaitKind::Until:
      // With an empty predicate Until waits for good, whereas While resumes on the next frame.
      return p.predicate && p.predicate();
    case WaitKind::While:
      return !p.predicate || !p.predicate();
    default:
      return false;
  }
}

bool Routine::Step(Handle root) {
  if (!root || root.done()) return false;
  Handle h = root;
  while (h.promise().child) h = h.promise().child;
  if (!IsReady(h.promise())) return true;
  h.promise().wait = WaitKind::None;
  h.promise().predicate = nullptr;
  h.resume();
  // A finished child hands control straight back to the routine that waited on it.
  while (h.done() && h.promise().parent) {
    Handle parent = h.promise().parent;
    h.promise().parent = {};
    // Unlinked before the resume, because the parent then destroys its awaiter and the child frame
    // with it; a link left behind would lead the next Step into freed memory.
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    parent.resume();
    h = parent;
  }
  return !root.done();
}

static void MarkSuspended(Routine::Handle h, Routine::WaitKind kind, double until) {
  auto& p = h.promise();
  p.wait = kind;
  p.waitUntil = until;
  p.suspendFrame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { MarkSuspended(h, Routine::WaitKind::NextFrame, 0); }

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  MarkSuspended(h, Routine::WaitKind::Seconds, Time::time + seconds);
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  MarkSuspended(h, Routine::WaitKind::RealSeconds, Time::realtimeSinceStartup + seconds);
}

void Until::await_suspend(Routine::Handle h) noexcept {
  MarkSuspended(h, Routine::WaitKind::Until, 0);
  h.promise().predicate = std::move(predicate);
}

void While::await_suspend(Routine::Handle h) noexcept {
  MarkSuspended(h, Routine::WaitKind::While, 0);
  h.promise().predicate = std::move(predicate);
}
