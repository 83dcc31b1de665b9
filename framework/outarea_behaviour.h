#pragma once
// Sizes two UI rectangles to the screen area outside the safe area, once,
// when it wakes.
#include "engine/component.h"
#include "engine/transform.h"

namespace tapsmith {

class OutareaBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(OutareaBehaviour)
 public:
  engine::Ref<engine::RectTransform> m_navigation;
  engine::Ref<engine::RectTransform> m_status;

 protected:
  void Awake() override;
};

}  // namespace tapsmith
