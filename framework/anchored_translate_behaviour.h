#pragma once
// Eases a UI element's anchored position towards a target. The object must
// be a UI element.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/motion_behaviour.h"

namespace tapsmith {

class AnchoredTranslateBehaviour : public MotionBehaviour {
  ENGINE_COMPONENT(AnchoredTranslateBehaviour)
 public:
  engine::Transient<engine::Ref<engine::RectTransform>> m_rectTransform;
  glm::vec3 vFrom{0.0f};
  glm::vec3 vTo{0.0f};

  void Awake() override;
  void ON(glm::vec2 to, float duration, float power, float delay);

 protected:
  void OnProgress(float t) override;
};

}  // namespace tapsmith
