#pragma once
// Finds, each frame, the colliders overlapping a box or a sphere on its
// object and raises an event for each of them (with the collider's object),
// or a "nothing" event; also point-inside tests against its box and against
// any box collider. Results go into an array made once when it wakes.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/physics.h"
#include "engine/var.h"

namespace standard {

enum class CollisionDetectorShape { Box = 0, Sphere = 1 };

class CollisionDetector : public engine::Behaviour {
  ENGINE_COMPONENT(CollisionDetector)
 public:
  // Listeners: OnDetectCollision gets (collider's object, none) once per
  // overlapping collider; OnDetectNothing (none, none) in a frame without.
  using DetectEvent = std::vector<engine::Callback>;
  DetectEvent OnDetectCollision;
  std::vector<engine::Callback> OnDetectNothing;

  // ---- authored ----
  CollisionDetectorShape shape = CollisionDetectorShape::Box;
  glm::vec3 centerOffset{0.0f};  // local space
  glm::vec3 size{0.0f};          // the box's full extents, local units
  uint32_t layerMask = 0;        // no layer
  float radius = 0;              // the sphere's radius, local units
  int resultLength = 5;

  glm::vec3 Size() const { return size; }
  void SetSize(glm::vec3 v) { size = v; }
  float Radius() const { return radius; }
  void SetRadius(float v) { radius = v; }
  // The colliders found this frame from the front; the rest are empty.
  const std::vector<engine::Ref<engine::Collider>>& CollisionResults() const { return *collisionResults_; }
  bool DetectedCollision() const { return detectedCollision_; }

  void Clear();
  static int GetListenerNumber(const std::vector<engine::Callback>& event);
  // Against the axis-aligned box at the object's position + centerOffset
  // (neither rotated nor scaled by the object; sizes are scaled, a negative
  // scale by its magnitude) on the flagged axes; faces count as inside.
  bool CheckInsideDetector(glm::vec3 pos, bool checkX, bool checkY, bool checkZ) const;
  // Strictly inside a box collider (a point on a face is outside).
  static bool PointInOABB(glm::vec3 point, const engine::BoxCollider* box);
  // Inside this detector's box in the object's local space on the flagged
  // axes; faces count as inside.
  bool PointInOABB(glm::vec3 point, bool checkX, bool checkY, bool checkZ) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Transient<std::vector<engine::Ref<engine::Collider>>> collisionResults_;
  bool detectedCollision_ = false;
};

}  // namespace standard
