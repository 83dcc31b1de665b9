#pragma once
// One key of the chest screen's key row; a spent key turns red.
#include "framework/behaviour_bases.h"

namespace tapsmith {

class ChestRewardKey : public TransformBehaviour {
  ENGINE_COMPONENT(ChestRewardKey)
 public:
  bool bActive = true;

  void Consume();
  bool Is() const { return bActive; }
};

}  // namespace tapsmith
