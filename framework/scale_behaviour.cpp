/*
 * Captures the current local scale as the start, then lets the motion base drive OnProgress, which
 * writes the eased blend.
 */
#include "framework/scale_behaviour.h"

namespace tapsmith {

void ScaleBehaviour::ON(glm::vec3 to, float duration, float power, float delaySeconds, eMotionEnd endAction) {
  vFrom = Transform()->LocalScale();
  vTo = to;
  StartMotion(duration, power, delaySeconds, endAction);
}

void ScaleBehaviour::OnProgress(float t) {
  Transform()->SetLocalScale(vFrom + (vTo - vFrom) * Ease(t, fPower));
}

}  // namespace tapsmith
