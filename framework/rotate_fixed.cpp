/*
 * Rewrites a stored world rotation after each frame's updates, or adds a turn scaled by frame
 * time.
 */
#include "framework/rotate_fixed.h"

#include "engine/time.h"
#include "engine/transform.h"

namespace tapsmith {

void RotateFixed::Start() { qRotation = Transform()->Rotation(); }
void RotateFixed::LateUpdate() { Transform()->SetRotation(qRotation); }

void Rotation::Update() {
  engine::Transform* t = Transform();
  const glm::quat turn = engine::EulerToQuat(vRotation * engine::Time::DeltaTime());
  // Multiplying on the right turns about the object's own axes.
  t->SetLocalRotation(t->LocalRotation() * turn);
}

}  // namespace tapsmith
