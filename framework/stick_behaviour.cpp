/*
 * Projects the target's world position through the main camera onto the canvas each LateUpdate.
 */
#include "framework/stick_behaviour.h"

#include "framework/camera_behaviour.h"
#include "framework/interface_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void StickBehaviour::Set(engine::Transform* target) {
  m_target = engine::Ref<engine::Transform>(target);
  // LateUpdate disables the component once the target is gone, so a new target has to switch it
  // back on.
  if (!Enabled()) SetEnabled(true);
}

void StickBehaviour::LateUpdate() {
  engine::Transform* target = m_target.get();
  if (!target) {
    SetEnabled(false);
    return;
  }
  const glm::vec3 p = CUtil::WorldToCanvasPoint(CMainCamera::GetCamera(), CInterface::GetCanvas(), target->Position());
  if (engine::RectTransform* rect = Transform()) rect->SetPosition(p);
}

}  // namespace tapsmith
