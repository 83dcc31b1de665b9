/*
 * Slides an element between two anchored positions with a coroutine that writes anchoredPosition
 * once a frame. Awake records the resting position and scale, and both routines compute their ends
 * from that position, so it must be captured before a start. AnimateRoutine drives both axes by
 * one curve, while AdditionalCurveRoutine gives x and y a curve each. Both finish by writing the
 * exact end and passing the end action to Finish.
 */
#include "standard/animation/ui_move_animation.h"

#include <cmath>

#include <glm/gtx/norm.hpp>

#include "engine/game_object.h"
#include "standard/animation/animation_steps.h"

namespace standard {

void UIMoveAnimation::Awake() {
  rectTrans_ = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
  if (engine::RectTransform* rt = rectTrans_->get()) {
    initPos_ = rt->anchoredPosition;
    initScale_ = rt->LocalScale();
  }
}

void UIMoveAnimation::Init() {
  engine::RectTransform* rt = rectTrans_->get();
  if (!rt) return;
  rt->anchoredPosition = initPos_;
  rt->SetLocalScale(initScale_);
}

void UIMoveAnimation::SetMoveDirection(bool moveToRight) {
  // Taking the absolute value first makes repeated calls stable: with x at -30, true gives 30 and
  // false gives -30, however often either is called.
  deltaPos.x = std::fabs(deltaPos.x);
  if (!moveToRight) deltaPos.x = -deltaPos.x;
}

bool UIMoveAnimation::CheckInitState() {
  engine::RectTransform* rt = rectTrans_->get();
  // Compares squared lengths, so no root is needed; a position within 1e-5 units of the initial
  // one counts as equal.
  return rt && glm::length2(rt->anchoredPosition - initPos_) < 1e-5f * 1e-5f;
}

void UIMoveAnimation::StartAnimationWithAdditionalCurve(bool xAxis, engine::AnimationCurve axisCurve,
                                                        Action endAction) {
  // On an inactive object nothing starts and the end action is not called.
  if (!gameObject()->ActiveInHierarchy()) return;
  StartInSlot(AdditionalCurveRoutine(xAxis, std::move(axisCurve), std::move(endAction)));
}

engine::Routine UIMoveAnimation::AnimateRoutine(bool reverse, bool fromCurState, Action endAction) {
  engine::Ref<engine::RectTransform> rt = *rectTrans_;
  if (!rt) {
    Finish(endAction);
    co_return;
  }
  AnimationEnds<glm::vec2> ends = ComputeAnimationEnds(initPos_, deltaPos, moveToInitPos, reverse);
  if (fromCurState) ends.from = rt->anchoredPosition;
  rt->anchoredPosition = ends.from;

  if (delayTime != 0) {
    const bool hide = !reverse && hideUntilDelay;
    if (hide) rt->SetLocalScale(glm::vec3(0.0f));
    co_await DelayWait(delayTime, useRealTime);
    if (hide) rt->SetLocalScale(initScale_);
  }

  // Reversed, the same curve runs forward between the swapped ends.
  for (float t = 0; t < animTime; t += FrameStep(useRealTime)) {
    rt->anchoredPosition = ends.from + ends.step * CurveValue(animCurve, t / animTime);
    co_await engine::WaitForNextFrame{};
  }
  // The loop samples only times below animTime, so the exact end is written here. With animTime 0
  // the loop is skipped, which also avoids dividing by zero.
  rt->anchoredPosition = ends.to;
  Finish(endAction);
}

engine::Routine UIMoveAnimation::AdditionalCurveRoutine(bool xAxis, engine::AnimationCurve axisCurve,
                                                        Action endAction) {
  engine::Ref<engine::RectTransform> rt = *rectTrans_;
  if (!rt) {
    Finish(endAction);
    co_return;
  }
  if (delayTime != 0) {
    co_await DelayWait(delayTime, useRealTime);
    rt->SetLocalScale(initScale_);
  }
  const AnimationEnds<glm::vec2> ends = ComputeAnimationEnds(initPos_, deltaPos, moveToInitPos, false);
  for (float t = 0; t < animTime; t += FrameStep(useRealTime)) {
    const float p = t / animTime;
    const float e1 = CurveValue(animCurve, p);
    const float e2 = CurveValue(axisCurve, p);
    const float ex = xAxis ? e2 : e1;
    const float ey = xAxis ? e1 : e2;
    // With xAxis set, deltaPos (100, 40), e1 0.5 and e2 0.1, the element stands 10 along x and 20
    // along y from the start.
    rt->anchoredPosition = {ends.from.x + deltaPos.x * ex, ends.from.y + deltaPos.y * ey};
    co_await engine::WaitForNextFrame{};
  }
  rt->anchoredPosition = ends.to;
  Finish(endAction);
}

}  // namespace standard
