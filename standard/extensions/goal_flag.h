#pragma once
// A breakable finish gate of physics blocks and pillars: Init puts every
// piece back where it was when the flag woke and holds it still; Touch
// knocks the pieces apart with an explosion impulse from just behind the
// flag.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/physics.h"

namespace standard {

class GoalFlag : public engine::Behaviour {
  ENGINE_COMPONENT(GoalFlag)
 public:
  static constexpr float kExplosionForce = 200.0f;
  static constexpr float kExplosionRadius = 50.0f;

  // ---- authored ----
  engine::Ref<engine::Transform> blockParent;
  std::vector<engine::Ref<engine::Rigidbody>> pillars;

  // ---- taken when it wakes ----
  std::vector<engine::Ref<engine::Rigidbody>> blocks;  // active bodies on blockParent and below
  std::vector<glm::vec3> blockInitPositions;           // local positions
  std::vector<glm::vec3> pillarInitPositions;

  // Each block, then each pillar: kinematic, at rest, back at its initial
  // local position with no local rotation.
  void Init();
  // Each block, then each pillar: free again, pushed away from the point
  // 1 unit behind the flag.
  void Touch();

 protected:
  void Awake() override;
};

}  // namespace standard
