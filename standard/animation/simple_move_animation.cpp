/*
 * Slides a local position between two ends fixed when the routine begins, with an optional delay
 * between showing the start position and moving. StartMove instead supplies position accessors and
 * a blend to the base's drive routine, and uses none of this component's fields.
 */
#include "standard/animation/simple_move_animation.h"

#include "standard/animation/animation_steps.h"

namespace standard {

engine::Routine SimpleMoveAnimation::AnimateRoutine(bool reverse, Action endAction) {
  engine::Ref<engine::Transform> t0 = *trans;
  if (!t0) co_return;
  // With x at 10 and a delta of 4, a move into place runs 6 to 10; reversed, it runs 10 to 6 with
  // a step of -4.
  const AnimationEnds<glm::vec3> ends = ComputeAnimationEnds(t0->LocalPosition(), DeltaPos, MoveToInitPos, reverse);
  fromPos = ends.from;
  toPos = ends.to;
  curDeltaPos = ends.step;
  t0->SetLocalPosition(fromPos);

  if (DelayTime != 0) {
    const bool hide = !reverse && HideUntilDelay;
    const glm::vec3 scale = t0->LocalScale();
    if (hide) t0->SetLocalScale(glm::vec3(0.0f));
    co_await DelayWait(DelayTime, UseRealTime);
    if (hide) t0->SetLocalScale(scale);
  }

  // An AnimTime of 0 skips the loop, so the division never sees zero and the object goes straight
  // to its end.
  for (float t = 0; t < AnimTime; t += FrameStep(UseRealTime)) {
    t0->SetLocalPosition(fromPos + curDeltaPos * CurveValue(AnimCurve, t / AnimTime));
    co_await engine::WaitForNextFrame{};
  }
  // The last step falls short of AnimTime and the curve need not end at 1, so the exact end is
  // written here.
  t0->SetLocalPosition(toPos);
  if (endAction) endAction();
  Animating(false);
}

void SimpleMoveAnimation::StartMove(engine::Behaviour* executor, engine::Transform* target,
                                    engine::Coroutine& subRoutine, glm::vec3 destPos, float maxTime,
                                    std::optional<engine::AnimationCurve> curve, Action endAction) {
  // V is spelled out because it cannot be deduced from lambdas; once it is known they convert to
  // the function pointers.
  StartDriveTo<glm::vec3>(
      executor, target, subRoutine, destPos, maxTime, std::move(curve), std::move(endAction),
      [](const engine::Transform& t) { return t.LocalPosition(); },
      [](engine::Transform& t, glm::vec3 p) { t.SetLocalPosition(p); },
      [](glm::vec3 a, glm::vec3 b, float f) { return a + (b - a) * f; });
}

}  // namespace standard
