#pragma once
// A decaying random shake of the local position around where it began.
#include <glm/vec3.hpp>

#include "engine/var.h"
#include "framework/behaviour_bases.h"
#include "framework/message_queue.h"

namespace tapsmith {

class VibrateBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(VibrateBehaviour)
 public:
  glm::vec3 vOrigin{0.0f};
  float fAmplitude = 0.0f;
  tagCallback callback;

  void Awake() override;
  // An amplitude of 0 or below does nothing; a running shake keeps its
  // origin and takes the new amplitude.
  void ON(float amplitude);
  // Restores the origin, fires the completion callback once and stops.
  void OFF();
  void CallBack(engine::Callback cb, engine::Var wParam, engine::Var lParam);
  bool IsAction() const;

 protected:
  void Update() override;
};

}  // namespace tapsmith
