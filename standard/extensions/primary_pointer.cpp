/*
 * Condenses touch or mouse input into one snapshot, built afresh by each Read.
 */
#include "standard/extensions/primary_pointer.h"

#include "engine/input.h"

namespace standard {

PrimaryPointer PrimaryPointer::Read() {
  PrimaryPointer p;
  if (engine::Input::TouchSupported()) {
    if (engine::Input::TouchCount() > 0) {
      engine::Touch t = engine::Input::GetTouch(0);
      p.held = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
      p.down = t.phase == engine::TouchPhase::Began;
      p.position = glm::vec3(t.position, 0.0f);
    }
    // Returned even without a touch, so a device with touch support never falls through to the
    // mouse; the pointer is then not held, at position zero.
    return p;
  }
  p.held = engine::Input::GetMouseButton(0);
  p.down = engine::Input::GetMouseButtonDown(0);
  p.position = glm::vec3(engine::Input::MousePosition(), 0.0f);
  return p;
}

}  // namespace standard
