/*
 * Turns a transform from its current local rotation to a target. Begin stores both ends and the
 * speed, then enables the component; Update advances fLerp until it reaches 1 and disables it
 * again.
 */
#include "framework/quaternion_behaviour.h"

#include "engine/time.h"
#include "framework/motion_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void QuaternionMotionBase::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void QuaternionMotionBase::Begin(glm::quat to, float duration, float from, float rate) {
  qFrom = Transform()->LocalRotation();
  qTo = to;
  fLerp = from;
  // A duration of 0 or below keeps the speed already in fSpeed; at the initial 1, a turn from 0
  // takes one second.
  if (duration > 0.0f) fSpeed = CUtil::SafeDivide(1.0f, duration) * rate;
  SetEnable(true);
}

void QuaternionMotionBase::Update() {
  fLerp += engine::Time::DeltaTime() * fSpeed;
  engine::Transform* t = Transform();
  if (fLerp >= 1.0f) {
    // Writes the target itself, since the last step can carry fLerp past 1.
    t->SetLocalRotation(qTo);
    SetEnable(false);
    return;
  }
  t->SetLocalRotation(Nlerp(qFrom, qTo, Ease(fLerp, fPower)));
}

void QuaternionBehaviour::Awake() {
  AwakeTransform();
  SetEnable(false);
}

void RotationBehaviour::ON(glm::quat to, float duration) {
  if (duration == 0.0f) {
    Transform()->SetLocalRotation(to);
    return;
  }
  Begin(to, duration, 0.5f, 2.0f);
}

}  // namespace tapsmith
