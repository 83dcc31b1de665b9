#include "framework/rotate_fixed.h"

#include "engine/time.h"

namespace tapsmith {

void RotateFixed::Start() { qRotation = Transform()->Rotation(); }
void RotateFixed::LateUpdate() { Transform()->SetRotation(qRotation); }

void Rotation::Update() {
  engine::Transform* t = Transform();
  // The same Euler conversion as the transform's own angles.
  const glm::quat turn(glm::radians(vRotation * engine::Time::DeltaTime()));
  t->SetLocalRotation(t->LocalRotation() * turn);
}

}  // namespace tapsmith
