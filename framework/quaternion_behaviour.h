#pragma once
// The two rotation movers: ease the local rotation towards a target in
// scaled time, then snap to it and stop. No delay, end action or callback.
#include <glm/gtc/quaternion.hpp>

#include "framework/behaviour_bases.h"

namespace tapsmith {

// Shared state and step of the rotation movers.
class QuaternionMotionBase : public TransformBehaviour {
 public:
  glm::quat qFrom{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat qTo{1.0f, 0.0f, 0.0f, 0.0f};
  float fLerp = 0.0f;
  float fSpeed = 1.0f;
  float fPower = 2.0f;

  void SetEnable(bool enable);

 protected:
  // Starts a turn from the current local rotation at progress `from`;
  // a positive duration sets the speed to rate / duration.
  void Begin(glm::quat to, float duration, float from = 0.0f, float rate = 1.0f);
  void Update() override;
};

class QuaternionBehaviour : public QuaternionMotionBase {
  ENGINE_COMPONENT(QuaternionBehaviour)
 public:
  void Awake() override;
  void ON(glm::quat to, float duration) { Begin(to, duration); }
};

class RotationBehaviour : public QuaternionMotionBase {
  ENGINE_COMPONENT(RotationBehaviour)
 public:
  // A duration of exactly 0 turns at once and leaves the component idle;
  // otherwise the turn starts halfway along the curve at twice the rate, so
  // it ends after a quarter of the duration.
  void ON(glm::quat to, float duration);
  void OFF() { SetEnable(false); }

 protected:
  void Start() override { SetEnable(false); }
};

}  // namespace tapsmith
