#pragma once
// Rotation holders: RotateFixed keeps the world rotation it started with;
// Rotation spins at a constant rate in scaled time.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "framework/behaviour_bases.h"

namespace tapsmith {

class RotateFixed : public TransformBehaviour {
  ENGINE_COMPONENT(RotateFixed)
 public:
  glm::quat qRotation{1.0f, 0.0f, 0.0f, 0.0f};

 protected:
  void Start() override;
  void LateUpdate() override;
};

class Rotation : public TransformBehaviour {
  ENGINE_COMPONENT(Rotation)
 public:
  glm::vec3 vRotation{0.0f};  // degrees per second about the local axes

 protected:
  void Update() override;
};

}  // namespace tapsmith
