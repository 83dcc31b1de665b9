#pragma once
// Followers: TrackingBehaviour copies a target's world position after the
// frame's updates; AttachBehaviour keeps an offset to a target.
#include <glm/vec3.hpp>

#include "framework/behaviour_bases.h"

namespace tapsmith {

class TrackingBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(TrackingBehaviour)
 public:
  engine::Ref<engine::Transform> m_target;

  // Follows `target`; none stops following.
  void ON(engine::Transform* target);
  bool Is() const { return Enabled() && static_cast<bool>(m_target); }
  void SetEnable(bool enable);

 protected:
  void LateUpdate() override;
};

class AttachBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(AttachBehaviour)
 public:
  engine::Ref<engine::Transform> target;
  glm::vec3 vOffset{0.0f};

 protected:
  void Start() override;
  // The offset is measured between world positions and applied to the
  // local position.
  void LateUpdate() override;
};

}  // namespace tapsmith
