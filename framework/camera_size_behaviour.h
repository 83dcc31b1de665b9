/*
 * Supplies the camera and the two end sizes to the motion base, which is given the duration, delay
 * and end action while this class turns progress into a size.
 */
#pragma once
// Eases a camera's orthographic size towards a target.
#include "engine/camera.h"
#include "framework/motion_behaviour.h"

namespace tapsmith {

class CameraSizeBehaviour : public MotionBehaviour {
  ENGINE_COMPONENT(CameraSizeBehaviour)
 public:
  engine::Transient<engine::Ref<engine::Camera>> camera;
  float fFrom = 0.0f;
  float fTo = 0.0f;

  void Awake() override;
  void ON(float size, float duration, float power, float delay, eMotionEnd endAction);
  void Cancel() { Cencel(); }

 protected:
  void OnProgress(float t) override;
};

}  // namespace tapsmith
