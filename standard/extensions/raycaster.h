#pragma once
// Casts, each frame, a ray from its object along a local direction and keeps
// the hits in an array made once when it wakes; reports the surface normal
// of the first hit.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/physics.h"

namespace standard {

class Raycaster : public engine::Behaviour {
  ENGINE_COMPONENT(Raycaster)
 public:
  // ---- authored ----
  glm::vec3 direction{0, -1, 0};  // local space
  float length = 0.5f;
  int resultSize = 5;
  uint32_t mask = 0;  // no layer

  glm::vec3 Direction() const { return direction; }
  void SetDirection(glm::vec3 v) { direction = v; }
  float Length() const { return length; }
  void SetLength(float v) { length = v; }
  const std::vector<engine::RaycastHit>& Results() const { return *results_; }

  // Casts now; true when something was hit.
  bool Cast();
  // The normal of the first entry whose hit point is not the origin;
  // (0, 1, 0) when there is none. (A hit exactly at the world origin reads
  // as no hit.)
  glm::vec3 GetNormal() const;

 protected:
  void Awake() override;
  void Update() override { Cast(); }

 private:
  engine::Transient<std::vector<engine::RaycastHit>> results_;
};

}  // namespace standard
