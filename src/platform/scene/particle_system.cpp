/*
 * Emits and moves particles held in a pool whose first count_ entries are the live ones. Becoming
 * active or calling Play only requests a burst; the next Simulate emits it and then advances
 * everything, the new particles included.
 */
#include "platform/scene/particle_system.hpp"

#include "platform/scene/game_object.hpp"

void ParticleSystem::OnHierarchyActiveChanged(bool active) {
  if (active && playOnAwake) {
    Play();
  } else if (!active) {
    Stop();
    Clear();
  }
}

void ParticleSystem::Play() {
  playing_ = true;
  burstPending_ = true;
}

float ParticleSystem::NextFloat() {
  // The xorshift steps never turn a non-zero state into zero, so the seed must not be zero.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeping the upper 24 bits fits a float exactly and keeps the result below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
  // The pool only grows here, so later bursts reuse its memory.
  if (static_cast<int>(pool_.size()) < maxParticles) pool_.resize(static_cast<size_t>(std::max(0, maxParticles)));
  if (!gameObject()) return;
  playing_ = true;
  const Vector3 origin = transform()->position();
  const Quaternion rot = transform()->rotation();
  const float cosSpread = std::cos(Mathf::Clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
  for (int i = 0; i < count && count_ < maxParticles; ++i) {
    // A direction uniform over the cap of the sphere around up within the spread angle.
    float y = 1.0f - NextFloat() * (1.0f - cosSpread);
    // For a spread of 70 degrees y lies between about 0.34 and 1; the max guards the root against
    // rounding below zero.
    float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    float th = NextFloat() * 2.0f * Mathf::PI;
    Vector3 dir = rot * Vector3(r * std::cos(th), y, r * std::sin(th));
    Particle& p = pool_[static_cast<size_t>(count_++)];
    p.position = origin;
    p.velocity = dir * startSpeed * (0.6f + 0.4f * NextFloat());
    p.color = startColor;
    p.age = 0.0f;
    p.lifetime = std::max(0.01f, startLifetime * (0.8f + 0.2f * NextFloat()));
    p.size = startSize * (0.7f + 0.3f * NextFloat());
    p.spinAxis = Vec3::Normalized(Vector3(NextFloat() - 0.5f, NextFloat() - 0.5f, NextFloat() - 0.5f));
    if (glm::length(p.spinAxis) < 0.5f) p.spinAxis = Vec3::up;
    p.spin = (NextFloat() - 0.5f) * 720.0f;
    p.rotation = NextFloat() * 360.0f;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (burstPending_) {
    burstPending_ = false;
    Emit(burstCount);
  }
  const Vector3 g(0.0f, -9.81f * gravityModifier, 0.0f);
  for (int i = 0; i < count_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap, and i stays put so that this one is advanced too.
      p = pool_[static_cast<size_t>(--count_)];
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
}
