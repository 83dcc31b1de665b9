#pragma once
// Turns a 3D object after each frame's updates so that it faces the same
// way as the main camera (square to the screen, not pointing at the camera).
// All billboards share the main camera's transform, taken when one wakes.
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace standard {

class Billboard : public engine::Behaviour {
  ENGINE_COMPONENT(Billboard)
 public:
  // Last unit vector from the camera to the object; zero when they coincide.
  glm::vec3 direction{0.0f};

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Transient<engine::Ref<engine::Transform>> trans;
  static inline engine::Ref<engine::Transform> mainCamera;
};

}  // namespace standard
