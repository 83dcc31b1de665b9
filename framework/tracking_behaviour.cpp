/*
 * Moves a transform after each frame's updates so that it follows another one. TrackingBehaviour
 * copies the target's world position and runs only while it has a target.
 */
#include "framework/tracking_behaviour.h"

namespace tapsmith {

void TrackingBehaviour::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void TrackingBehaviour::ON(engine::Transform* target) {
  m_target = engine::Ref<engine::Transform>(target);
  // A null target stops the tracking at once.
  SetEnable(static_cast<bool>(m_target));
}

void TrackingBehaviour::LateUpdate() {
  if (!m_target) {
    SetEnable(false);
    return;
  }
  Transform()->SetPosition(m_target->Position());
}

void AttachBehaviour::Start() {
  if (target) vOffset = Transform()->Position() - target->Position();
}

void AttachBehaviour::LateUpdate() {
  if (target) Transform()->SetLocalPosition(target->LocalPosition() + vOffset);
}

}  // namespace tapsmith
