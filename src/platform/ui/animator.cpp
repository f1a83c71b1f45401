/*
 * Plays one short clip at a time on an object's transform. A trigger is only noted; the next
 * Update starts its clip at t = 0, later ones advance it by scaled game time. At the end the clip
 * is applied once at exactly 1, then the base scale returns.
 */
#include "platform/ui/animator.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"

namespace {
// A back-out overshoot: rises past 1 and settles, for pop-ins.
float BackOut(float t) {
  // Starts at 1 - 2.70158 + 1.70158 = 0 and ends at 1.
  const float c1 = 1.70158f, c3 = c1 + 1.0f;
  float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

Animator::Clip PopIn() {
  return {0.4f, [](Animator& a, float t) { a.transform()->SetLocalScale(a.baseScale() * BackOut(t)); }};
}

Animator::Clip Bubble() {
  return {0.3f, [](Animator& a, float t) {
            float s = 1.0f + 0.15f * std::sin(t * Mathf::PI);
            a.transform()->SetLocalScale(a.baseScale() * s);
          }};
}
}  // namespace

void Animator::SetTrigger(const std::string& name) {
  ++counts_[name];
  lastTrigger_ = name;
  // A later trigger replaces one still waiting, though both are counted.
  pending_ = name;
}

void Animator::ResetTrigger(const std::string& name) {
  if (pending_ == name) pending_.clear();
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

void Animator::Begin(const std::string& name) {
  // Must precede reading the scale, or an interrupted clip's size would become the new base.
  Finish();
  baseScale_ = transform()->localScale();
  basePosition_ = transform()->localPosition();
  auto it = clips_.find(name);
  if (it != clips_.end()) {
    clip_ = &it->second;
  } else {
    // Kept in a member because clip_ points to it.
    fallback_ = name == "Active" ? PopIn() : Bubble();
    clip_ = &fallback_;
  }
  current_ = name;
  t_ = 0.0f;
  if (clip_->apply) clip_->apply(*this, 0.0f);
}

void Animator::Finish() {
  if (current_.empty()) return;
  transform()->SetLocalScale(baseScale_);
  current_.clear();
  clip_ = nullptr;
}

void Animator::Update() {
  if (!pending_.empty()) {
    std::string name;
    name.swap(pending_);
    Begin(name);
    return;
  }
  if (!clip_) return;
  // Avoids dividing by zero.
  float d = std::max(1e-3f, clip_->duration);
  t_ += Time::deltaTime * speed / d;
  if (t_ >= 1.0f) {
    if (clip_->apply) clip_->apply(*this, 1.0f);
    Finish();
    return;
  }
  if (clip_->apply) clip_->apply(*this, t_);
}

void Animator::OnDisable() { Finish(); }
