/*
 * Animates the local scale between two ends derived from the scale found at wake-up. GetInfo and
 * SetInfo carry the settings from one component to another, and AnimateRoutine plays them.
 */
#include "standard/animation/ui_scale_animation.h"

#include <glm/gtx/norm.hpp>

#include "standard/animation/animation_steps.h"

namespace standard {

void UIScaleAnimation::Awake() {
  rectTrans_ = engine::Ref<engine::Transform>(transform());
  initScale = transform()->LocalScale();
}

UIScaleAnimationInfo UIScaleAnimation::GetInfo() const {
  // The values are matched by position, so their order must follow the fields of
  // UIScaleAnimationInfo.
  return {useRealTime, delayTime, animTime, scaleToInitScale, deltaScale, animCurve};
}

// A running animation reads animTime, animCurve and useRealTime at each step, so it picks up new
// ones at once; its ends stay as computed.
void UIScaleAnimation::SetInfo(const UIScaleAnimationInfo& info) {
  useRealTime = info.useRealTime;
  delayTime = info.delayTime;
  animTime = info.animTime;
  scaleToInitScale = info.scaleToInitScale;
  deltaScale = info.deltaScale;
  animCurve = info.animCurve;
}

bool UIScaleAnimation::CheckInitState() {
  return glm::length2(transform()->LocalScale() - initScale) < 1e-5f * 1e-5f;
}

engine::Routine UIScaleAnimation::AnimateRoutine(bool reverse, bool fromCurState, Action endAction) {
  engine::Ref<engine::Transform> rt = *rectTrans_;
  if (!rt) {
    Finish(endAction);
    co_return;
  }
  if (delayTime != 0) {
    if (!reverse && hideUntilDelay) rt->SetLocalScale(glm::vec3(0.0f));
    co_await DelayWait(delayTime, useRealTime);
    // This comes before the current scale is read below, so after a delay a start from the current
    // state begins at initScale.
    rt->SetLocalScale(initScale);
  }

  AnimationEnds<glm::vec3> ends = ComputeAnimationEnds(initScale, deltaScale, scaleToInitScale, reverse);
  // From the current scale the element covers the same change and lands on
  // the computed end.
  if (fromCurState) ends.from = rt->LocalScale();
  for (float t = 0; t < animTime; t += FrameStep(useRealTime)) {
    rt->SetLocalScale(ends.from + ends.step * ReversibleCurveValue(animCurve, t, animTime, reverse));
    co_await engine::WaitForNextFrame{};
  }
  rt->SetLocalScale(ends.to);
  Finish(endAction);
}

}  // namespace standard
