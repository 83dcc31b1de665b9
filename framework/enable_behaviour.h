#pragma once
// Sets its object's active state once, at a chosen moment (when it wakes,
// before its first frame or in its first frame), then removes itself.
#include "engine/component.h"

namespace tapsmith {

enum class eEnableTiming { NOTHING = 0, AWAKE = 1, ENABLE = 2, START = 3, UPDATE = 4, END = 5 };

class EnableBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(EnableBehaviour)
 public:
  eEnableTiming OnStart = eEnableTiming::NOTHING;  // END: already applied
  bool Enabled = false;                            // the active state to apply

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // Only the first frame's step may apply: the component then switches off.
  void LateUpdate() override { SetEnabled(false); }

 private:
  void Apply();
};

}  // namespace tapsmith
