#pragma once
// A label "LEVEL N" with the wrapped stage number.
#include "engine/ui.h"

namespace tapsmith {

class StageLevel : public engine::Behaviour {
  ENGINE_COMPONENT(StageLevel)
 public:
  engine::Transient<engine::Ref<engine::Text>> m_text;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace tapsmith
