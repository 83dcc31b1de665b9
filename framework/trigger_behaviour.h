#pragma once
// An overridable trigger hook that logs the transform it is given.
#include "framework/behaviour_bases.h"

namespace tapsmith {

class TriggerBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(TriggerBehaviour)
 public:
  // False without a transform.
  virtual bool OnTrigger(engine::Transform* t);
};

}  // namespace tapsmith
