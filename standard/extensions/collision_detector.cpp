/*
 * Polls physics once per Update for colliders overlapping a box or sphere and turns the outcome
 * into listener calls. Awake has to size the result array first, because the query writes into it
 * through a fixed span and cannot grow it; at most resultLength colliders are reported in a frame.
 * The array and the detected flag are both up to date before the first listener runs. The point
 * tests stand apart: they use the authored box and the transform, not the results.
 */
#include "standard/extensions/collision_detector.h"

#include <algorithm>
#include <span>

#include "engine/game_object.h"

namespace standard {

// A negative resultLength counts as 0; cast straight to size_t it would ask for an enormous array.
void CollisionDetector::Awake() { collisionResults_->assign(static_cast<size_t>(std::max(0, resultLength)), {}); }

void CollisionDetector::Clear() {
  detectedCollision_ = false;
  for (auto& r : *collisionResults_) r.Reset();
}

int CollisionDetector::GetListenerNumber(const std::vector<engine::Callback>& event) {
  return static_cast<int>(std::count_if(event.begin(), event.end(), [](const auto& cb) { return bool(cb); }));
}

void CollisionDetector::Update() {
  auto& results = *collisionResults_;
  // Cleared before the query because the loop below visits each non-empty entry: two hits after a
  // frame with four would otherwise leave two old colliders to be reported again.
  for (auto& r : results) r.Reset();
  engine::Transform* t = transform();
  const glm::vec3 center = t->TransformPoint(centerOffset);
  const glm::vec3 scale = t->LossyScale();
  int found = 0;
  switch (shape) {
    case CollisionDetectorShape::Box:
      // The query takes half extents: size (2, 4, 2) at scale 3 gives (3, 6, 3).
      found = engine::Physics::OverlapBoxNonAlloc(center, scale * size * 0.5f, std::span(results), t->Rotation(),
                                                  layerMask);
      break;
    case CollisionDetectorShape::Sphere:
      found = engine::Physics::OverlapSphereNonAlloc(center, radius * scale.x, std::span(results), layerMask);
      break;
  }
  detectedCollision_ = found > 0;
  if (!detectedCollision_) {
    const auto listeners = OnDetectNothing;  // a listener may change the list
    for (const auto& cb : listeners) cb(engine::Var(), engine::Var());
    return;
  }
  // Objects first: a listener may destroy colliders or change the results.
  std::vector<engine::Ref<engine::GameObject>> objects;
  for (const auto& r : results)
    if (r) objects.emplace_back(r->gameObject());
  const auto listeners = OnDetectCollision;
  for (const auto& go : objects)
    for (const auto& cb : listeners) cb(engine::Var(go), engine::Var());
}

bool CollisionDetector::CheckInsideDetector(glm::vec3 pos, bool checkX, bool checkY, bool checkZ) const {
  const glm::vec3 c = transform()->Position() + centerOffset;
  const glm::vec3 h = transform()->LossyScale() * size * 0.5f;
  const bool check[3] = {checkX, checkY, checkZ};
  for (int i = 0; i < 3; ++i) {
    if (!check[i]) continue;
    // A mirrored object (negative scale) keeps its box: the bounds are taken
    // by magnitude, or low and high would swap and every point, the centre
    // included, would be outside.
    float lo = c[i] - std::abs(h[i]), hi = c[i] + std::abs(h[i]);
    if (pos[i] < lo || pos[i] > hi) return false;
  }
  return true;
}

bool CollisionDetector::PointInOABB(glm::vec3 point, const engine::BoxCollider* box) {
  if (!box) return false;
  // Going to local space removes the object's rotation and scale, so the unscaled size is
  // compared: with size 2 and scale 3, a point 2.4 world units from the centre lies at 0.8, inside
  // the half extent of 1.
  const glm::vec3 q = box->transform()->InverseTransformPoint(point) - box->center;
  const glm::vec3 half = box->size * 0.5f;
  // Written as a negated "inside" test so that a NaN coordinate, which fails both comparisons,
  // counts as outside.
  for (int i = 0; i < 3; ++i)
    if (!(q[i] > -half[i] && q[i] < half[i])) return false;
  return true;
}

bool CollisionDetector::PointInOABB(glm::vec3 point, bool checkX, bool checkY, bool checkZ) const {
  const glm::vec3 q = transform()->InverseTransformPoint(point) - centerOffset;
  const glm::vec3 half = size * 0.5f;
  const bool check[3] = {checkX, checkY, checkZ};
  for (int i = 0; i < 3; ++i)
    if (check[i] && (q[i] < -half[i] || q[i] > half[i])) return false;
  return true;
}

}  // namespace standard
