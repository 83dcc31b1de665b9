#pragma once
// Particle systems: coloured quads (or a sprite) emitted in bursts and at a
// rate, moving with a start speed under gravity, for a lifetime. Particles
// live in world space once emitted. Each system has its own random sequence
// (seed), so it does not disturb the game's.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  struct Range {
    float min = 1, max = 1;
  };
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };
  float duration = 1.0f;  // seconds of one cycle
  bool loop = false;
  bool playOnAwake = true;
  Range startLifetime{1.0f, 1.0f};
  Range startSpeed{2.0f, 2.0f};     // world units a second
  Range startSize{0.1f, 0.1f};      // world units
  Color startColor = Color::White();
  Color startColorAlt = Color::White();  // each particle picks between the two
  float gravity = 0.0f;             // world units a second squared, downwards
  float rateOverTime = 0.0f;        // particles a second
  std::vector<Burst> bursts;
  float spreadAngle = 360.0f;       // degrees around the object's up
  bool fadeOut = true;              // alpha falls to 0 over the lifetime
  float simulationSpeed = 1.0f;     // Update moves on by the frame time times this (0 holds)
  int maxParticles = 500;
  uint32_t seed = 1;
  Ref<Sprite> sprite;               // none: plain quads

  void Play();
  void Stop(bool clear = false);
  // Playing while emitting or while particles are alive.
  bool IsPlaying() const;
  bool IsEmitting() const { return state_->emitting; }
  int ParticleCount() const { return static_cast<int>(state_->particles.size()); }
  // Emits `count` particles now.
  void Emit(int count);
  // Moves the system on by `seconds` (what Update does with the frame time).
  void Simulate(float seconds);

  void Draw(RenderModule& render, const Camera& camera) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 0.1f;
    float age = 0, lifetime = 1;
    Color color = Color::White();
  };
  struct State {
    bool emitting = false;
    float cycleTime = 0;
    float emitDebt = 0;
    size_t nextBurst = 0;
    std::vector<Particle> particles;
    std::minstd_rand rng{1};
    bool seeded = false;
    // The state of a new system, keeping the particle list's storage.
    void ClearKeepingStorage() {
      std::vector<Particle> kept = std::move(particles);
      kept.clear();
      *this = State{};
      particles = std::move(kept);
    }
  };
  float Pick(Range r);
  Transient<State> state_;
};

}  // namespace engine
