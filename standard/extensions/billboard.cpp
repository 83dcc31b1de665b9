/*
 * Copies the main camera's orientation to the object in LateUpdate and records the direction from
 * the camera to it.
 */
#include "standard/extensions/billboard.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"

namespace standard {

void Billboard::Awake() {
  trans = engine::Ref<engine::Transform>(transform());
  // The reference is shared, so a camera is looked up only while it is empty; with no main camera
  // LateUpdate does nothing.
  if (!mainCamera)
    if (engine::Camera* camera = engine::Camera::Main()) mainCamera = engine::Ref<engine::Transform>(camera->transform());
}

void Billboard::LateUpdate() {
  engine::Transform* camera = mainCamera.get();
  engine::Transform* self = trans->get();
  if (!camera || !self) return;
  const glm::vec3 toSelf = self->Position() - camera->Position();
  const float length = glm::length(toSelf);
  // The length test avoids a division by zero.
  direction = length > 1e-5f ? toSelf / length : glm::vec3(0.0f);
  // Looking along the camera's forward axis with its up: the camera's turn.
  self->SetRotation(glm::quatLookAtLH(camera->Forward(), camera->Up()));
}

}  // namespace standard
