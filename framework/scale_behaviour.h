#pragma once
// Eases the local scale towards a target.
#include <glm/vec3.hpp>

#include "framework/motion_behaviour.h"

namespace tapsmith {

class ScaleBehaviour : public MotionBehaviour {
  ENGINE_COMPONENT(ScaleBehaviour)
 public:
  glm::vec3 vFrom{1.0f};
  glm::vec3 vTo{1.0f};

  void ON(glm::vec3 to, float duration, float power, float delay, eMotionEnd endAction);

 protected:
  void OnProgress(float t) override;
};

}  // namespace tapsmith
