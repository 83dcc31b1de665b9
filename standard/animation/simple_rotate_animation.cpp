/*
 * Both ways of starting lead to RotateRoutine, which spins when it gets no end angles and
 * otherwise blends towards them. Either way it begins from the stored initial angles and not from
 * the current pose, so a restart jumps back to them. StartRotate is separate and blends
 * quaternions through the base's drive routine.
 */
#include "standard/animation/simple_rotate_animation.h"

#include <algorithm>

#include "standard/animation/animation_steps.h"

namespace standard {

namespace {

// Linear blend of two rotations along the shorter way, normalised.
glm::quat NormalisedBlend(glm::quat a, glm::quat b, float f) {
  // A quaternion and its negative are the same rotation; a negative dot product means the blend
  // would go the long way round, so one is flipped.
  if (glm::dot(a, b) < 0) b = -b;
  // Blending shortens the quaternion: halfway between rotations 90 degrees apart its length is
  // about 0.92, so it is scaled back to 1.
  return glm::normalize(a * (1 - f) + b * f);
}

}  // namespace

void SimpleRotateAnimation::Awake() {
  SimpleAnimation::Awake();
  initAngles = transform()->LocalEulerAngles();
}

void SimpleRotateAnimation::Init(glm::vec3 angles, glm::vec3 rotateSpeeds) {
  // Call this after Awake, which would overwrite these angles. A spin already running takes up the
  // new speeds at its next step but keeps its own angles.
  initAngles = angles;
  RotateSpeeds = rotateSpeeds;
}

void SimpleRotateAnimation::StartAnimation(glm::vec3 endAngles, Action endAction) {
  if (!gameObject()->ActiveInHierarchy()) return;
  StartInSlot(RotateRoutine(endAngles, std::move(endAction)));
}

engine::Routine SimpleRotateAnimation::AnimateRoutine(bool /*reverse*/, Action endAction) {
  // The direction is ignored; a spin the other way needs negative speeds.
  return RotateRoutine(std::nullopt, std::move(endAction));
}

engine::Routine SimpleRotateAnimation::RotateRoutine(std::optional<glm::vec3> endAngles, Action endAction) {
  engine::Ref<engine::Transform> t0 = *trans;
  if (!t0) co_return;
  if (DelayTime != 0) {
    const glm::vec3 scale = t0->LocalScale();
    if (HideUntilDelay) t0->SetLocalScale(glm::vec3(0.0f));
    co_await DelayWait(DelayTime, UseRealTime);
    t0->SetLocalScale(scale);
  }

  const glm::vec3 start = initAngles;
  if (endAngles) {
    for (float t = 0; t < AnimTime; t += FrameStep(UseRealTime)) {
      // Angles are blended as plain numbers: from 350 to 10 the object turns back through 340
      // degrees, not forward through 20.
      t0->SetLocalEulerAngles(start + (*endAngles - start) * std::clamp(t / AnimTime, 0.0f, 1.0f));
      co_await engine::WaitForNextFrame{};
    }
    t0->SetLocalEulerAngles(*endAngles);
  } else {
    glm::vec3 angles = start;
    // With AnimTime 0 this loop never ends, so the end action is not called and Animating stays
    // set.
    for (float t = 0; AnimTime == 0 || t < AnimTime; t += FrameStep(UseRealTime)) {
      // At 90 degrees a second a frame of 0.02 s adds 1.8 degrees; the sum is kept here and not
      // read back from the transform.
      angles += RotateSpeeds * FrameStep(UseRealTime);
      t0->SetLocalEulerAngles(angles);
      co_await engine::WaitForNextFrame{};
    }
  }
  if (endAction) endAction();
  Animating(false);
}

void SimpleRotateAnimation::StartRotate(engine::Behaviour* executor, engine::Transform* target,
                                        engine::Coroutine& subRoutine, glm::quat destRot, float maxTime,
                                        std::optional<engine::AnimationCurve> curve, Action endAction) {
  StartDriveTo<glm::quat>(
      executor, target, subRoutine, destRot, maxTime, std::move(curve), std::move(endAction),
      [](const engine::Transform& t) { return t.LocalRotation(); },
      [](engine::Transform& t, glm::quat q) { t.SetLocalRotation(q); }, &NormalisedBlend);
}

}  // namespace standard
