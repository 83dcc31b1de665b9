/*
 * Publishes the most recently woken rig through This, which the static getters read, falling back
 * to an identity rotation or null when there is none.
 */
#include "stage/game_camera.h"

#include "engine/game_object.h"

namespace tapsmith {

engine::Ref<GameCamera> GameCamera::This;

glm::quat GameCamera::GetDefaultRotation() {
  return This ? This->qDefaultRotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

engine::GameObject* GameCamera::Blend() { return This ? This->m_blend.get() : nullptr; }

void GameCamera::Awake() {
  This = engine::Ref<GameCamera>(this);
  CameraBehaviour::Awake();
}

void GameCamera::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

void GameCamera::Start() {
  CameraBehaviour::Start();
  engine::Transform* camera = GetRawCameraTransform();
  if (!camera) return;
  engine::GameObject* pivot = engine::GameObject::Create("Pivot", camera->Parent());
  engine::Transform* p = pivot->transform();
  p->SetLocalPosition(camera->LocalPosition());
  p->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  p->SetLocalScale(glm::vec3(1.0f));
  camera->SetParent(p, true);
  // Read after the reparenting, so it is relative to the pivot; without a camera the early return
  // leaves the identity.
  qDefaultRotation = camera->LocalRotation();
}

}  // namespace tapsmith
