#pragma once
// Pins a UI element over a world object: after each frame's updates the
// element moves to where the main camera sees the target, on the UI canvas.
// It switches itself off when the target is gone.
#include "engine/transform.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class StickBehaviour : public RectTransformBehaviour {
  ENGINE_COMPONENT(StickBehaviour)
 public:
  engine::Ref<engine::Transform> m_target;

  void Set(engine::Transform* target);
  bool IsActive() const { return gameObject()->ActiveSelf(); }

 protected:
  void LateUpdate() override;
};

}  // namespace tapsmith
