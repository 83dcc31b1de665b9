/*
 * Pairs each physics body with its starting local position by index, then uses the pairs to
 * rebuild the gate. Awake has to run before Init, which restores only as many bodies as have a
 * recorded position. Touch reads the bodies alone, and a later Init undoes its effect on their
 * positions.
 */
#include "standard/extensions/goal_flag.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.h"

namespace standard {

void GoalFlag::Awake() {
  blocks.clear();
  blockInitPositions.clear();
  pillarInitPositions.clear();
  if (blockParent)
    for (engine::Rigidbody* b : blockParent->gameObject()->GetComponentsInChildren<engine::Rigidbody>(false)) {
      blocks.emplace_back(b);
      blockInitPositions.push_back(b->transform()->LocalPosition());
    }
  // An empty pillar slot still gets an entry, so the indexes stay aligned: in {A, none, C}, C's
  // position remains at index 2.
  for (const auto& p : pillars) pillarInitPositions.push_back(p ? p->transform()->LocalPosition() : glm::vec3(0.0f));
}

void GoalFlag::Init() {
  auto reset = [](const std::vector<engine::Ref<engine::Rigidbody>>& bodies, const std::vector<glm::vec3>& at) {
    for (size_t i = 0; i < bodies.size() && i < at.size(); ++i) {
      engine::Rigidbody* b = bodies[i].get();
      if (!b) continue;
      b->isKinematic = true;
      b->velocity = glm::vec3(0.0f);
      b->transform()->SetLocalPosition(at[i]);
      b->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
  };
  reset(blocks, blockInitPositions);
  reset(pillars, pillarInitPositions);
}

void GoalFlag::Touch() {
  const glm::vec3 center = transform()->Position() + glm::vec3(0, 0, -1);
  auto knock = [&center](const std::vector<engine::Ref<engine::Rigidbody>>& bodies) {
    for (const auto& ref : bodies) {
      engine::Rigidbody* b = ref.get();
      if (!b) continue;
      // Freed before the impulse, since a kinematic body does not respond to forces.
      b->isKinematic = false;
      b->AddExplosionForce(kExplosionForce, center, kExplosionRadius, 0.0f, engine::ForceMode::Impulse);
    }
  };
  knock(blocks);
  knock(pillars);
}

}  // namespace standard
