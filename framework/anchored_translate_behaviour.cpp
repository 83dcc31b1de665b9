/*
 * Captures the element's position when a motion is asked for, then writes a blend of start and
 * target on each progress call.
 */
#include "framework/anchored_translate_behaviour.h"

namespace tapsmith {

void AnchoredTranslateBehaviour::Awake() {
  MotionBehaviour::Awake();
  m_rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
}

void AnchoredTranslateBehaviour::ON(glm::vec2 to, float duration, float power, float delaySeconds) {
  if (!*m_rectTransform) Awake();
  engine::RectTransform* rect = m_rectTransform->get();
  if (!rect) return;
  vFrom = glm::vec3(rect->anchoredPosition, 0.0f);
  vTo = glm::vec3(to, 0.0f);
  StartMotion(duration, power, delaySeconds, eMotionEnd::NOTHING);
}

void AnchoredTranslateBehaviour::OnProgress(float t) {
  engine::RectTransform* rect = m_rectTransform->get();
  if (!rect) return;
  // Plain interpolation between the two points: from 0 to 100, an Ease result of 0.25 gives 25.
  const glm::vec3 v = vFrom + (vTo - vFrom) * Ease(t, fPower);
  rect->anchoredPosition = glm::vec2(v.x, v.y);
}

}  // namespace tapsmith
