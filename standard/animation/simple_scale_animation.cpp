/*
 * Scales between two ends fixed when the routine begins, waiting out any delay first, and writes
 * the exact end scale last.
 */
#include "standard/animation/simple_scale_animation.h"

#include "standard/animation/animation_steps.h"

namespace standard {

engine::Routine SimpleScaleAnimation::AnimateRoutine(bool reverse, Action endAction) {
  engine::Ref<engine::Transform> t0 = *trans;
  if (!t0) co_return;
  // Taken before the delay can set the scale to zero, which would otherwise become the base.
  const AnimationEnds<glm::vec3> ends = ComputeAnimationEnds(t0->LocalScale(), DeltaScale, ScaleToInitScale, reverse);

  if (DelayTime != 0) {
    if (!reverse && HideUntilDelay) t0->SetLocalScale(glm::vec3(0.0f));
    co_await DelayWait(DelayTime, UseRealTime);
    // This also brings a hidden object back; without a delay the loop's first step sets the scale.
    t0->SetLocalScale(ends.from);
  }

  for (float t = 0; t < AnimTime; t += FrameStep(UseRealTime)) {
    // Scaling 1 to 2 with a curve value of 0.9 at 0.75, a reversed run a quarter through gives 2 -
    // 0.1 = 1.9, as forward at 0.75.
    t0->SetLocalScale(ends.from + ends.step * ReversibleCurveValue(AnimCurve, t, AnimTime, reverse));
    co_await engine::WaitForNextFrame{};
  }
  t0->SetLocalScale(ends.to);
  if (endAction) endAction();
  Animating(false);
}

}  // namespace standard
