#pragma once
// The hammer actor: swings on a tap and schedules the current note's
// judgement shortly after.
#include <glm/vec3.hpp>

#include "framework/animator_behaviour.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class HammerBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(HammerBehaviour)
 public:
  static engine::Ref<HammerBehaviour> This;
  static HammerBehaviour* Get() { return This.get(); }

  engine::Transient<engine::Ref<AnimatorBehaviour>> m_animator;
  engine::Ref<engine::Transform> m_hitpoint;  // the striking point

  void Awake() override;
  // World position of the striking point.
  glm::vec3 HitPoint() const;
  // Swings; a disabled hammer ignores unforced swings. Only the last swing
  // within the judgement delay is judged.
  void Beat(bool force);
  // The miss effect half a unit above the current note, at the hit point.
  void Failed();
  void Enable(bool on);

 protected:
  void OnDestroy() override;
};

}  // namespace tapsmith
