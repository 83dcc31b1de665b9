#include "standard/animation/ui_fade_animation.h"

#include <algorithm>
#include <utility>

#include "standard/animation/animation_steps.h"

namespace standard {

namespace {

// The group's opacity, or 0 when it is not above 0.
float CurrentOpacity(const engine::CanvasGroup& group) { return group.alpha > 0 ? group.alpha : 0.0f; }

// The canvas group on the component's object, fully opaque.
engine::Ref<engine::CanvasGroup> TakeOpaqueGroup(engine::Component& self) {
  auto* group = self.GetComponent<engine::CanvasGroup>();
  if (group) group->alpha = 1;
  return engine::Ref<engine::CanvasGroup>(group);
}

}  // namespace

void UIFadeAnimation::Awake() { canvasGroup_ = TakeOpaqueGroup(*this); }

engine::Routine UIFadeAnimation::AnimateRoutine(bool reverse, bool fromCurState, Action endAction) {
  engine::Ref<engine::CanvasGroup> group = *canvasGroup_;
  if (!group) {
    Finish(endAction);
    co_return;
  }
  float s = startFromTransparent ? 0.0f : fadeOutValue;
  float d = startFromTransparent ? fadeOutValue : 0.0f;
  if (reverse) std::swap(s, d);
  // Shows only during the delay: the first leg starts from s.
  group->alpha = fromCurState ? CurrentOpacity(*group) : s;
  if (delayTime != 0) co_await DelayWait(delayTime, useRealTime);

  float a = s, b = d, t = 0;
  int count = 0;
  for (;;) {
    // A leg of no length shows its end at once.
    const float progress = animTime > 0 ? std::clamp(t / animTime, 0.0f, 1.0f) : 1.0f;
    group->alpha = a + progress * (b - a);
    if (t > animTime) {
      if (repeatNum != 0 && b == d && ++count >= repeatNum) {
        Finish(endAction);
        co_return;
      }
      t -= animTime;  // the excess carries into the next leg
      a = a == s ? d : s;
      b = b == s ? d : s;
    }
    co_await engine::WaitForNextFrame{};
    t += FrameStep(useRealTime);
  }
}

void UIBlinkAnimation::Awake() { canvasGroup_ = TakeOpaqueGroup(*this); }

engine::Routine UIBlinkAnimation::AnimateRoutine(bool /*reverse*/, bool fromCurState, Action /*endAction*/) {
  engine::Ref<engine::CanvasGroup> group = *canvasGroup_;
  if (!group) {
    animating = false;  // nothing to blink; a blink calls no end action
    co_return;
  }
  group->alpha = fromCurState ? CurrentOpacity(*group) : (startFromTransparent ? 0.0f : 1.0f);
  if (delayTime != 0) co_await DelayWait(delayTime, useRealTime);
  for (;;) {
    co_await DelayWait(intervalTime, useRealTime);
    if (!group) co_return;
    group->alpha = group->alpha == 0 ? 1.0f : 0.0f;
  }
}

}  // namespace standard
