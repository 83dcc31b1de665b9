#pragma once
// A text that follows a world point on the canvas for one second.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui.h"

namespace tapsmith {

class ShootAlert : public engine::Behaviour {
  ENGINE_COMPONENT(ShootAlert)
 public:
  glm::vec2 vHome{0.0f};
  glm::vec3 vWorldPoint{0.0f};
  float fDelay = 0.0f;

  // Follows `point` for one second; the caller shows the object.
  void Set(glm::vec3 point);
  void AlertPositionReset();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace tapsmith
