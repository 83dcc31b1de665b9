/*
 * Counts a delay down each frame and leaves what happens at the end to OnExpire, which each
 * subclass fills in.
 */
#include "framework/destroy_behaviour.h"

#include "engine/game_object.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "framework/util.h"

namespace tapsmith {

void LifetimeBehaviour::Awake() {
  if (delay > 0.0f) return;
  if (const auto* particles = GetComponentInChildren<engine::ParticleSystem>()) delay = particles->duration;
}

void LifetimeBehaviour::Update() {
  delay -= engine::Time::DeltaTime();
  // With neither a delay nor a particle system, this is reached on the first update.
  if (delay <= 0.0f) OnExpire();
}

void DestroyBehaviour::OnExpire() { engine::Destroy(gameObject()); }

void InactiveBehaviour::OnExpire() { CUtil::Deactivate(gameObject()); }

}  // namespace tapsmith
