#pragma once
// Timed end of effect objects: DestroyBehaviour destroys its object and
// InactiveBehaviour deactivates it after `delay` seconds of game time (or,
// with no delay set, after the duration of a particle system on it or
// below).
#include "engine/component.h"

namespace tapsmith {

class LifetimeBehaviour : public engine::Behaviour {
 public:
  float delay = 0.0f;

 protected:
  void Awake() override;
  void Update() override;
  virtual void OnExpire() = 0;
};

class DestroyBehaviour : public LifetimeBehaviour {
  ENGINE_COMPONENT(DestroyBehaviour)

 protected:
  void OnExpire() override;
};

class InactiveBehaviour : public LifetimeBehaviour {
  ENGINE_COMPONENT(InactiveBehaviour)

 protected:
  void OnExpire() override;
};

}  // namespace tapsmith
