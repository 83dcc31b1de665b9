#pragma once
// The hand actor that taps the nails in during a nail bar.
#include "framework/animator_behaviour.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class HandBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(HandBehaviour)
 public:
  static engine::Ref<HandBehaviour> This;
  static HandBehaviour* Get() { return This.get(); }

  engine::Transient<engine::Ref<AnimatorBehaviour>> m_animator;

  void Awake() override;
  // Shows the hand and restarts its tap.
  void Beat();

 protected:
  void OnDestroy() override;
};

}  // namespace tapsmith
