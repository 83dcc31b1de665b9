#pragma once
// Turns an object: spins it at `RotateSpeeds` degrees a second about each
// local axis (for ever with AnimTime 0, else for AnimTime without snapping),
// or rotates it from its initial angles to given angles component by
// component (no wrap-around). `StartRotate` drives any transform to a
// rotation on a routine hosted by any behaviour.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/curve.h"
#include "standard/animation/simple_animation.h"

namespace standard {

class SimpleRotateAnimation : public SimpleAnimation {
  ENGINE_COMPONENT(SimpleRotateAnimation)
 public:
  // ---- authored ----
  glm::vec3 RotateSpeeds{0.0f};  // degrees per second about each local axis

  void Init(glm::vec3 initAngles, glm::vec3 rotateSpeeds);
  using SimpleAnimation::StartAnimation;
  // Rotates from the initial angles to `endAngles` over AnimTime.
  void StartAnimation(glm::vec3 endAngles, Action endAction = {});

  // Rotates `target`'s local rotation to `destRot` over `maxTime` seconds of
  // game time (by `curve`, clamped to the ends, or linearly, as a normalised
  // blend), on `executor` in the caller's slot `subRoutine`.
  static void StartRotate(engine::Behaviour* executor, engine::Transform* target, engine::Coroutine& subRoutine,
                          glm::quat destRot, float maxTime, std::optional<engine::AnimationCurve> curve = std::nullopt,
                          Action endAction = {});

 protected:
  void Awake() override;
  engine::Routine AnimateRoutine(bool reverse, Action endAction) override;

 private:
  // Spins without `endAngles`, else rotates to them.
  engine::Routine RotateRoutine(std::optional<glm::vec3> endAngles, Action endAction);

  glm::vec3 initAngles{0.0f};
};

}  // namespace standard
