/*
 * Turns the pointer's offset from a centre into a direction and a clamped force once per frame.
 * Update runs one of two steps; both read PrimaryPointer, place touchCenter, then derive toVector,
 * direction_ and force_ from it. Only the fixed-centre step calls Report and touches the UI. Awake
 * has to run first, because ForceOf measures against the fixedRadius computed there.
 */
#include "standard/managers/joystick_input_manager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "standard/extensions/primary_pointer.h"
#include "standard/managers/common_ui.h"

namespace standard {

namespace {

// A near-zero vector gives zero instead of a division by almost nothing, so a pointer resting on
// the centre has no direction.
glm::vec3 Normalised(glm::vec3 v) {
  float len = glm::length(v);
  return len > 0.00001f ? v / len : glm::vec3(0.0f);
}

void ShowBase(engine::RectTransform* base, bool value) {
  if (base) base->gameObject()->SetActive(value);
}

}  // namespace

// Computed once: radius 200 on a screen 1080 pixels wide gives 200 × 1080 × 0.001 = 216 px for
// full force.
void JoystickInputManager::Awake() { fixedRadius = radius * static_cast<float>(engine::Screen::Width()) * 0.001f; }

void JoystickInputManager::ResetTouchCenter() { touchCenter = PrimaryPointer::Read().position; }

float JoystickInputManager::ForceOf(float distance) const {
  if (fixedRadius <= 0) return distance > 0 ? 1.0f : 0.0f;
  return std::clamp(distance / fixedRadius, 0.0f, 1.0f);
}

void JoystickInputManager::Update() {
  if (fixedCenter)
    FixedCenterStep();
  else
    FollowingCenterStep();
}

void JoystickInputManager::Report() {
  if (ChangeDirectionAction) ChangeDirectionAction(direction_);
  if (ChangeForceAction) ChangeForceAction(force_);
  if (ChangeValueAction) ChangeValueAction(direction_ * force_);
}

void JoystickInputManager::FixedCenterStep() {
  PrimaryPointer p = PrimaryPointer::Read();
  if (!p.held) {
    force_ = 0;
    direction_ = glm::vec3(0.0f);
    Report();
    if (showUI) ShowBase(baseUI.get(), false);
    return;
  }
  if (p.down) {
    touchCenter = p.position;
    if (showUI) ShowBase(baseUI.get(), true);
  }
  toVector = p.position - touchCenter;
  direction_ = Normalised(toVector);
  force_ = ForceOf(glm::length(toVector));
  Report();
  if (showUI) {
    if (baseUI) baseUI->anchoredPosition = CommonUI::GetCanvasPosByScreenPos(touchCenter);
    // Force is at most 1, so the knob stays within radius: with radius 200, force 0.25 straight to
    // the right puts it at (50, 0).
    if (joystickUI) joystickUI->anchoredPosition = {radius * force_ * direction_.x, radius * force_ * direction_.y};
  }
}

void JoystickInputManager::FollowingCenterStep() {
  PrimaryPointer p = PrimaryPointer::Read();
  if (!p.held) {
    direction_ = glm::vec3(0.0f);
    force_ = 0;
    return;
  }
  if (p.down) touchCenter = p.position;
  dis = glm::length(p.position - touchCenter);
  // oldDis survives a release. On the next press dis is 0, so a leftover value takes the return
  // branch, which sets the same centre again and clears it.
  if (dis >= oldDis) {
    oldDis = dis;
  } else {
    // The finger came back towards the centre: the centre jumps to it.
    touchCenter = p.position;
    oldDis = 0;
  }
  toVector = p.position - touchCenter;
  direction_ = Normalised(toVector);
  force_ = ForceOf(glm::length(toVector));
  // The centre catches up with the finger. `oldDis` keeps the long
  // distance, so the next frame reads as a return and re-centres once more.
  if (force_ > 0.5f) touchCenter = p.position;
}

}  // namespace standard
