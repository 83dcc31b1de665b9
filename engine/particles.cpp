// Particle emission, simulation and drawing.
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render.h"

namespace engine {

float ParticleSystem::Pick(Range r) {
  // An equal or reversed range gives min without drawing a number, so it does not advance the
  // random sequence.
  if (r.max <= r.min) return r.min;
  return std::uniform_real_distribution<float>(r.min, r.max)(state_->rng);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  State& s = *state_;
  // Seeded on the first Play only, so playing again continues the sequence instead of repeating
  // it. A seed of 0 counts as 1.
  if (!s.seeded) {
    s.rng.seed(seed ? seed : 1);
    s.seeded = true;
  }
  s.emitting = true;
  s.cycleTime = 0;
  s.emitDebt = 0;
  s.nextBurst = 0;
  // Sorting takes a buffer; bursts are normally listed in order already.
  const auto earlier = [](const Burst& a, const Burst& b) { return a.time < b.time; };
  if (!std::is_sorted(bursts.begin(), bursts.end(), earlier)) std::stable_sort(bursts.begin(), bursts.end(), earlier);
}

void ParticleSystem::Stop(bool clear) {
  // Without clear, living particles go on moving and ageing in Simulate, and IsPlaying stays true
  // until the last one is gone.
  state_->emitting = false;
  if (clear) state_->particles.clear();
}

bool ParticleSystem::IsPlaying() const { return state_->emitting || !state_->particles.empty(); }

void ParticleSystem::Emit(int count) {
  State& s = *state_;
  glm::vec3 origin = transform()->Position();
  glm::vec3 up = transform()->Up(), right = transform()->Right();
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < count && static_cast<int>(s.particles.size()) < maxParticles; ++i) {
    Particle p;
    // The angle is spread evenly about up, in the plane of up and right: a spreadAngle of 90 gives
    // -45 to 45 degrees.
    float angle = glm::radians((unit(s.rng) - 0.5f) * spreadAngle);
    glm::vec3 dir = up * std::cos(angle) + right * std::sin(angle);
    p.position = origin;
    p.velocity = dir * Pick(startSpeed);
    p.size = Pick(startSize);
    // The lower bound keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(0.001f, Pick(startLifetime));
    p.color = Lerp(startColor, startColorAlt, unit(s.rng));
    s.particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  State& s = *state_;
  if (dt <= 0) return;
  if (s.emitting) {
    float before = s.cycleTime;
    s.cycleTime += dt;
    while (s.nextBurst < bursts.size() && bursts[s.nextBurst].time <= s.cycleTime) Emit(bursts[s.nextBurst++].count);
    if (rateOverTime > 0) {
      float end = std::min(s.cycleTime, duration);
      float span = std::max(0.0f, end - before);
      // The fraction of a particle left over is carried to the next step. At 25 a second and steps
      // of 0.02 s each step adds 0.5, so one particle appears every second step.
      s.emitDebt += span * rateOverTime;
      int n = static_cast<int>(s.emitDebt);
      s.emitDebt -= static_cast<float>(n);
      Emit(n);
    }
    if (s.cycleTime >= duration) {
      if (loop && duration > 0) {
        // Keeps the time that ran past the end: with a duration of 1, 1.05 becomes 0.05. Bursts
        // due by then, such as one at time 0, go out in this same step.
        s.cycleTime = std::fmod(s.cycleTime, duration);
        s.nextBurst = 0;
        while (s.nextBurst < bursts.size() && bursts[s.nextBurst].time <= s.cycleTime) Emit(bursts[s.nextBurst++].count);
      } else {
        s.emitting = false;
      }
    }
  }
  glm::vec3 g{0.0f, -gravity, 0.0f};
  // Particles emitted in this step are in the list already, so they too move and age by the full
  // dt.
  for (Particle& p : s.particles) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime() * simulationSpeed); }

void ParticleSystem::Draw(RenderModule& render, const Camera& cam) {
  const State& s = *state_;
  if (s.particles.empty()) return;
  Sprite* sp = sprite.get();
  Rect uv = sp ? sp->UV() : Rect{0, 0, 1, 1};
  // Quads face the camera: offsets along the camera's right and up.
  glm::vec3 right = cam.transform()->Right(), up = cam.transform()->Up();
  for (const Particle& p : s.particles) {
    float h = p.size * 0.5f;
    glm::vec3 corners[4] = {p.position - right * h - up * h, p.position - right * h + up * h,
                            p.position + right * h + up * h, p.position + right * h - up * h};
    glm::vec2 q[4];
    bool visible = true;
    for (int i = 0; i < 4; ++i) {
      glm::vec3 sp3 = cam.WorldToScreenPoint(corners[i]);
      // In perspective, one corner nearer than the near plane drops the whole quad, as quads are
      // not clipped here.
      if (!cam.orthographic && sp3.z < cam.nearClipPlane) visible = false;
      q[i] = {sp3.x, sp3.y};
    }
    if (!visible) continue;
    Color c = p.color;
    if (fadeOut) c.a *= 1.0f - p.age / p.lifetime;
    render.DrawQuad(sp ? sp->texture() : nullptr, false, q, uv, c);
  }
}

}  // namespace engine
