#pragma once
// Spins a UI element about the view (z) axis at `rotateSpeed` degrees a
// second of real time. With `animTime` 0 it spins until stopped; otherwise
// it ends after `animTime` at `animTime * rotateSpeed` degrees beyond the
// angle it started from. `reverse` is ignored.
#include "engine/transform.h"
#include "standard/animation/ui_animation.h"

namespace standard {

class UIRotateAnimation : public UIAnimation {
  ENGINE_COMPONENT(UIRotateAnimation)
 public:
  // ---- authored ----
  float rotateSpeed = 0;  // degrees per second

  bool CheckInitState() override;

 protected:
  void Awake() override;
  engine::Routine AnimateRoutine(bool reverse, bool fromCurState, Action endAction) override;

 private:
  engine::Transient<engine::Ref<engine::Transform>> rectTrans_;
  float initAngleZ = 0;
};

}  // namespace standard
