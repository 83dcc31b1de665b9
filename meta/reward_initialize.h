#pragma once
// The start-up reward decision, the component of the template
// "RewardInitialize" that the start-up instantiates once: before its first
// frame it opens the offline reward when at least 10 gold were earned away,
// otherwise the weekly calendar when a slot is due; on the very first start
// (no offline stamp) it only stamps. Then its object goes.
#include "engine/component.h"

namespace tapsmith {

class RewardInitialize : public engine::Behaviour {
  ENGINE_COMPONENT(RewardInitialize)
 public:
  static constexpr const char* kPath = "RewardInitialize";

 protected:
  void Start() override;
};

}  // namespace tapsmith
