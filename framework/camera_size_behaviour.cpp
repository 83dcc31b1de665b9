/*
 * Animates a camera's orthographic size: ON stores the start and target and starts the base
 * motion, and OnProgress writes the eased size in between.
 */
#include "framework/camera_size_behaviour.h"

#include "engine/game_object.h"

namespace tapsmith {

void CameraSizeBehaviour::Awake() {
  MotionBehaviour::Awake();
  camera = engine::Ref<engine::Camera>(GetComponentInChildren<engine::Camera>());
}

void CameraSizeBehaviour::ON(float size, float duration, float power, float delaySeconds, eMotionEnd endAction) {
  if (!*camera) Awake();
  engine::Camera* cam = camera->get();
  if (!cam) return;
  // Starting from the current size lets a new call take over a running motion without a jump.
  fFrom = cam->orthographicSize;
  fTo = size;
  StartMotion(duration, power, delaySeconds, endAction);
}

void CameraSizeBehaviour::OnProgress(float t) {
  engine::Camera* cam = camera->get();
  if (!cam) return;
  // An exponent of 0 eases like 1 here.
  const float power = fPower == 0.0f ? 1.0f : fPower;
  cam->orthographicSize = fFrom + Ease(t, power) * (fTo - fFrom);
}

}  // namespace tapsmith
