#include "standard/animation/ui_rotate_animation.h"

#include "engine/time.h"
#include "standard/animation/animation_steps.h"

namespace standard {

void UIRotateAnimation::Awake() {
  rectTrans_ = engine::Ref<engine::Transform>(transform());
  initAngleZ = transform()->LocalEulerAngles().z;
}

bool UIRotateAnimation::CheckInitState() { return transform()->LocalEulerAngles().z == initAngleZ; }

engine::Routine UIRotateAnimation::AnimateRoutine(bool /*reverse*/, bool fromCurState, Action endAction) {
  engine::Ref<engine::Transform> rt = *rectTrans_;
  if (!rt) {
    Finish(endAction);
    co_return;
  }
  if (delayTime != 0) {
    const glm::vec3 scale = rt->LocalScale();
    if (hideUntilDelay) rt->SetLocalScale(glm::vec3(0.0f));
    co_await DelayWait(delayTime, useRealTime);
    rt->SetLocalScale(scale);
  }

  float angle = fromCurState ? rt->LocalEulerAngles().z : initAngleZ;
  for (float t = 0; animTime == 0 || t < animTime; t += FrameStep(useRealTime)) {
    // The turn always follows real time; only the duration may count game time.
    angle += engine::Time::UnscaledDeltaTime() * rotateSpeed;
    rt->SetLocalEulerAngles({0, 0, angle});
    co_await engine::WaitForNextFrame{};
  }
  // The end is the turn of the whole duration, whatever the start angle.
  rt->SetLocalEulerAngles({0, 0, animTime * rotateSpeed});
  Finish(endAction);
}

}  // namespace standard
