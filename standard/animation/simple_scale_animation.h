#pragma once
// Scales an object by `DeltaScale` along an authored curve (unclamped), from
// its scale at each start. The start scale is set when any delay ends and
// shows at the first step; reversed, it plays the forward animation
// backwards in time.
#include <glm/vec3.hpp>

#include "engine/curve.h"
#include "standard/animation/simple_animation.h"

namespace standard {

class SimpleScaleAnimation : public SimpleAnimation {
  ENGINE_COMPONENT(SimpleScaleAnimation)
 public:
  // ---- authored ----
  bool ScaleToInitScale = false;  // start smaller by DeltaScale and grow into place
  glm::vec3 DeltaScale{0.0f};
  engine::AnimationCurve AnimCurve;

 protected:
  engine::Routine AnimateRoutine(bool reverse, Action endAction) override;
};

}  // namespace standard
