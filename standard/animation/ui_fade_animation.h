#pragma once
// Opacity animations of a UI element's canvas group. The fade runs legs
// start→end, end→start, start→end, ... each `animTime` long, and with
// `repeatNum` n > 0 ends on the end value after the n-th start→end leg
// (0: never ends). The blink flips the opacity between 0 and 1 every
// `intervalTime` for ever. Both set the group's opacity to 1 when they wake.
#include "engine/ui.h"
#include "standard/animation/ui_animation.h"

namespace standard {

class UIFadeAnimation : public UIAnimation {
  ENGINE_COMPONENT(UIFadeAnimation)
 public:
  // ---- authored ----
  float fadeOutValue = 1;             // the opacity away from transparent
  bool startFromTransparent = false;  // legs run 0→fadeOutValue first, else fadeOutValue→0
  int repeatNum = 0;                  // start→end legs before the end; 0: for ever

  bool CheckInitState() override { return false; }

 protected:
  void Awake() override;
  engine::Routine AnimateRoutine(bool reverse, bool fromCurState, Action endAction) override;

 private:
  engine::Transient<engine::Ref<engine::CanvasGroup>> canvasGroup_;
};

class UIBlinkAnimation : public UIAnimation {
  ENGINE_COMPONENT(UIBlinkAnimation)
 public:
  // ---- authored ----
  float intervalTime = 0;            // seconds between flips
  bool startFromTransparent = true;  // start at 0, else at 1

  bool CheckInitState() override { return false; }

 protected:
  void Awake() override;
  // Never ends: `reverse` and the end action are ignored.
  engine::Routine AnimateRoutine(bool reverse, bool fromCurState, Action endAction) override;

 private:
  engine::Transient<engine::Ref<engine::CanvasGroup>> canvasGroup_;
};

}  // namespace standard
