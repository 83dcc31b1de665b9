#pragma once
// Polls the engine's pointers each frame while the input gate is open and
// turns them into the pointer pool's downs, drags and ups, offered to the
// touch receivers. Mouse buttons 0-2 where the engine reports no touch
// screen (a desktop), the touches otherwise.
#include <glm/vec2.hpp>

#include "framework/behaviour_bases.h"
#include "framework/input.h"

namespace tapsmith {

class ProcBehaviour : public FrameworkBehaviour {
  ENGINE_COMPONENT(ProcBehaviour)
 public:
  // Makes a new pool of CTouch::kPointers records.
  void Awake() override;

 protected:
  void ProcInput(int button);  // one mouse button
  void ProcInput();            // the touches
  void Update() override;

 private:
  static void OnPointerDown(glm::vec2 p, tagPointer* record);
  static void OnPointerDrag(glm::vec2 p, tagPointer* record);
  static void OnPointerUp(glm::vec2 p, tagPointer* record);
};

}  // namespace tapsmith
