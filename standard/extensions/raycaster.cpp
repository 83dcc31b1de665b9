#include "standard/extensions/raycaster.h"

#include <algorithm>
#include <span>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/game_object.h"

namespace standard {

void Raycaster::Awake() { results_->assign(static_cast<size_t>(std::max(0, resultSize)), {}); }

bool Raycaster::Cast() {
  auto& results = *results_;
  // Every entry is cleared, not only the hit point: entries past this
  // cast's hits must not keep the colliders of an earlier one.
  for (auto& r : results) r = engine::RaycastHit{};
  engine::Transform* t = transform();
  // Rotated and scaled with the object, not moved.
  const glm::vec3 d = glm::vec3(t->LocalToWorldMatrix() * glm::vec4(direction, 0.0f));
  engine::Ray ray{t->Position(), d};
  return engine::Physics::RaycastNonAlloc(ray, std::span(results), length, mask) > 0;
}

glm::vec3 Raycaster::GetNormal() const {
  for (const auto& r : *results_)
    if (glm::dot(r.point, r.point) >= 1e-10f) return r.normal;
  return {0, 1, 0};
}

}  // namespace standard
