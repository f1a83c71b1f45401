#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/renderer.hpp"

/// Short bursts of particles (cube breaks, the burst at a killed cannon). Showing the
/// GameObject plays the burst when playOnAwake is set; the particles live in world space and
/// are simulated by the engine each frame after LateUpdate, headless or not. Its own small
/// random generator keeps the game's seeded sequence untouched.
class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Vector3 spinAxis{0, 1, 0};
    Color color = Color::white();
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float spin = 0.0f;      // degrees per second
    float rotation = 0.0f;  // degrees
  };

  ParticleSystem() : Renderer(Kind::Particles) {}

  /// Colour of particles emitted from now on.
  Color startColor = Color::white();
  /// Seconds a particle lives.
  float startLifetime = 1.0f;
  /// World units per second at emission.
  float startSpeed = 6.0f;
  /// Size in world units at emission; it shrinks to sizeAtEnd times that over its life.
  float startSize = 0.4f;
  float sizeAtEnd = 0.0f;
  /// Multiple of the world's gravity (9.81 m/s^2 down) pulling the particles.
  float gravityModifier = 1.0f;
  /// Particles are sent out in directions within this angle of the Transform's up (180 = all round).
  float spreadAngle = 70.0f;
  /// Emitted on Play (and when shown, with playOnAwake).
  int burstCount = 24;
  int maxParticles = 256;
  bool playOnAwake = true;
  /// Fade the alpha out over the last part of a particle's life.
  bool fadeOut = true;
  /// How each particle looks: unlit billboards with the material, or lit copies of mesh.
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh;

  /// Emits the burst at the end of this frame, once game code has placed and coloured it.
  void Play();
  void Stop() { playing_ = false; burstPending_ = false; }
  /// Removes every live particle.
  void Clear() { count_ = 0; }
  /// Emits count particles at once from the Transform's position (capped at maxParticles).
  void Emit(int count);
  /// Advances every particle by dt seconds and emits a pending burst.
  void Simulate(float dt);

  bool isPlaying() const { return playing_ && (count_ > 0 || burstPending_); }
  int particleCount() const { return count_; }
  const Particle* particles() const { return pool_.data(); }

  void OnHierarchyActiveChanged(bool active) override;

  /// Every live particle system, for the engine's effects step.
  static const std::vector<ParticleSystem*>& All() { return Registry<ParticleSystem>::All(); }

 private:
  float NextFloat();
  Registry<ParticleSystem>::Entry effectEntry_{this};
  std::vector<Particle> pool_;
  int count_ = 0;
  bool playing_ = false;
  bool burstPending_ = false;
  uint32_t rng_ = 0x2545F491u;
};
