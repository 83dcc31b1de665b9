#pragma once
// A virtual joystick on the primary pointer (the first mouse button, or the
// first touch where touches are supported): a direction (unit vector in
// screen axes, z 0) and a force from 0 to 1, full at `fixedRadius` pixels
// from the centre.
//
// Fixed-centre mode: the centre is where the pointer went down; the three
// callbacks are told the values every frame (zero while nothing is held) and
// the base and knob can be drawn on the UI. Following-centre mode: the
// centre follows the finger (it jumps to the finger when the finger comes
// back towards it, and catches up once the force passes one half); read
// through Force and Direction only.
//
// With a full-force distance of 0 (screen width or radius 0) any
// displacement is full force.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/transform.h"

namespace standard {

class JoystickInputManager : public engine::Behaviour {
  ENGINE_COMPONENT(JoystickInputManager)
 public:
  std::function<void(glm::vec3)> ChangeDirectionAction;
  std::function<void(float)> ChangeForceAction;
  std::function<void(glm::vec3)> ChangeValueAction;  // direction × force

  // ---- authored ----
  float radius = 200;  // knob travel in canvas units; full force at radius × screen width × 0.001 px
  bool showUI = false;
  engine::Ref<engine::RectTransform> baseUI;
  engine::Ref<engine::RectTransform> joystickUI;  // the knob, a child of the base
  bool fixedCenter = true;

  // ---- state ----
  glm::vec3 touchCenter{0.0f};
  float fixedRadius = 0;  // computed when it wakes
  glm::vec3 toVector{0.0f};
  float dis = 0, oldDis = 0;

  float Force() const { return force_; }
  glm::vec3 Direction() const { return direction_; }
  // The centre moves to the current pointer position.
  void ResetTouchCenter();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void FixedCenterStep();
  void FollowingCenterStep();
  float ForceOf(float distance) const;
  void Report();

  glm::vec3 direction_{0.0f};
  float force_ = 0;
};

}  // namespace standard
