#pragma once
// Moves a UI object with a captured pointer record: OnDown (bound to the
// object's pointer-down event) captures the event's record, and after each
// frame's updates the object follows it on the UI canvas until it is
// released. Idle (disabled) while nothing is captured.
#include <glm/vec2.hpp>

#include "engine/ui.h"
#include "framework/behaviour_bases.h"
#include "framework/input.h"

namespace tapsmith {

class DragBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(DragBehaviour)
 public:
  engine::Transient<PointerPtr> pointer;  // the captured record
  bool bDragable = true;

  void OnDown(const engine::PointerEventData* event);
  void SetDragable(bool dragable) { bDragable = dragable; }
  bool IsTouch() const { return *pointer && (*pointer)->bDown; }
  void Active();
  void Inactive();
  void SetEnable(bool enable);

 protected:
  void Start() override;
  void LateUpdate() override;
  virtual bool OnDrag(glm::vec2 position);
  virtual bool IsTouchable() { return bDragable; }
};

}  // namespace tapsmith
