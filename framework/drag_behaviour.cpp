/*
 * Uses the component's enabled flag as the drag state: OnDown stores a pointer record and enables
 * it, and LateUpdate follows that record until it is no longer down.
 */
#include "framework/drag_behaviour.h"

#include "framework/util.h"

namespace tapsmith {

void DragBehaviour::Start() { SetEnable(false); }

void DragBehaviour::OnDown(const engine::PointerEventData* event) {
  if (!event || !IsTouchable()) return;
  if (PointerPtr record = CTouch::GetTouch(event)) {
    pointer = record;
    SetEnable(true);
  }
}

void DragBehaviour::LateUpdate() {
  if (*pointer && (*pointer)->bDown) {
    // Becoming untouchable during a drag only pauses it: the record is kept, and the object
    // catches up with the pointer once allowed.
    if (IsTouchable()) {
      const glm::vec2 p = (*pointer)->vPosition;
      Transform()->SetPosition(CUtil::ScreenToCanvasPoint(p));
      OnDrag(p);
    }
    return;
  }
  pointer = nullptr;
  SetEnable(false);
}

bool DragBehaviour::OnDrag(glm::vec2) { return false; }

void DragBehaviour::Active() { CUtil::Activate(gameObject()); }
void DragBehaviour::Inactive() { CUtil::Deactivate(gameObject()); }

void DragBehaviour::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

}  // namespace tapsmith
