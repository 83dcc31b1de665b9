#pragma once
// Moves a UI element's anchored position by `deltaPos` along an authored
// curve (unclamped: an overshooting curve moves past the ends). The start
// position shows at once, before any delay.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/curve.h"
#include "engine/transform.h"
#include "standard/animation/ui_animation.h"

namespace standard {

class UIMoveAnimation : public UIAnimation {
  ENGINE_COMPONENT(UIMoveAnimation)
 public:
  // ---- authored ----
  bool moveToInitPos = false;  // slide from InitPos - deltaPos into InitPos
  glm::vec2 deltaPos{0.0f};
  engine::AnimationCurve animCurve;

  // Anchored position and local scale back to their initial values.
  void Init();
  // Moves along x by `axisCurve` and along y by `animCurve` (`xAxis` set),
  // or the other way round. Shares the slot with StartAnimation.
  void StartAnimationWithAdditionalCurve(bool xAxis, engine::AnimationCurve axisCurve, Action endAction = {});
  // Points `deltaPos` right (or left) along x, keeping its length.
  void SetMoveDirection(bool moveToRight);
  bool CheckInitState() override;

  // Captured when the component wakes.
  glm::vec2 InitPos() const { return initPos_; }
  void InitPos(glm::vec2 pos) { initPos_ = pos; }
  glm::vec3 InitScale() const { return initScale_; }
  void InitScale(glm::vec3 scale) { initScale_ = scale; }

 protected:
  void Awake() override;
  engine::Routine AnimateRoutine(bool reverse, bool fromCurState, Action endAction) override;

 private:
  engine::Routine AdditionalCurveRoutine(bool xAxis, engine::AnimationCurve axisCurve, Action endAction);

  engine::Transient<engine::Ref<engine::RectTransform>> rectTrans_;
  glm::vec2 initPos_{0.0f};
  glm::vec3 initScale_{1.0f};
};

}  // namespace standard
