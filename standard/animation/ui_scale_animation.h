#pragma once
// Scales a UI element by `deltaScale` along an authored curve (unclamped).
// The start scale shows at the first step after any delay; every delay ends
// by putting `initScale` back. Reversed, it plays the forward animation
// backwards in time.
#include <glm/vec3.hpp>

#include "engine/curve.h"
#include "engine/transform.h"
#include "standard/animation/ui_animation.h"

namespace standard {

// The settings of a UIScaleAnimation, to read off one and put on another.
struct UIScaleAnimationInfo {
  bool useRealTime = true;
  float delayTime = 0;
  float animTime = 0;
  bool scaleToInitScale = false;
  glm::vec3 deltaScale{0.0f};
  engine::AnimationCurve animCurve;
};

class UIScaleAnimation : public UIAnimation {
  ENGINE_COMPONENT(UIScaleAnimation)
 public:
  // ---- authored ----
  bool scaleToInitScale = false;  // grow from initScale - deltaScale into initScale
  glm::vec3 deltaScale{0.0f};
  engine::AnimationCurve animCurve;
  glm::vec3 initScale{1.0f};  // taken when the component wakes

  UIScaleAnimationInfo GetInfo() const;
  void SetInfo(const UIScaleAnimationInfo& info);
  bool CheckInitState() override;

 protected:
  void Awake() override;
  engine::Routine AnimateRoutine(bool reverse, bool fromCurState, Action endAction) override;

 private:
  engine::Transient<engine::Ref<engine::Transform>> rectTrans_;
};

}  // namespace standard
