#pragma once
// Blinks a UI graphic: shown for the first second of every two of game time.
#include "engine/ui.h"

namespace tapsmith {

class Flicker : public engine::Behaviour {
  ENGINE_COMPONENT(Flicker)
 public:
  engine::Transient<engine::Ref<engine::Graphic>> m_graphic;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace tapsmith
