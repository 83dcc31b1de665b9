#pragma once
// The speed-up announcement ("DifficultyAlert"): shown for kSeconds of real
// time (the game may be frozen under it, and its speed must not stretch
// it), and its text hidden while any view is open, so it never stands over
// another screen.
#include "engine/component.h"

namespace tapsmith {

class ScreenAlert : public engine::Behaviour {
  ENGINE_COMPONENT(ScreenAlert)
 public:
  static constexpr float kSeconds = 1.5f;

 protected:
  void Update() override;

 private:
  float age_ = 0.0f;
};

}  // namespace tapsmith
