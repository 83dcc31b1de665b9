#pragma once
// The input gate and the pointer pool. The gate (CInput::bEnable) switches
// pointer polling and UI button clicks off while the game flow changes
// stage. The pool holds one record per finger (touches) or mouse button.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui.h"
#include "engine/var.h"

namespace tapsmith {

class CInput {
 public:
  static bool bEnable;  // input is accepted
};

struct tagPointerBase {
  engine::Var owner;          // cleared on every down and up
  glm::vec2 vLast{0.0f};      // position at the previous down or drag
  glm::vec2 vDown{0.0f};      // where the pointer went down
  float fLength = 0.0f;       // path length in pixels since the down

  virtual ~tagPointerBase() = default;
  virtual void ClearOwner() { owner = nullptr; }
};

struct tagPointer : tagPointerBase {
  bool bDown = false;
  glm::vec2 vPosition{0.0f};

  // "x, y (tagPointer)", for the log.
  std::string ToString() const;
};

using PointerPtr = std::shared_ptr<tagPointer>;

class CTouch {
 public:
  static constexpr int kPointers = 10;
  // Index: finger id, or mouse button (0 primary, 1 secondary, 2 middle).
  // Empty until a ProcBehaviour wakes.
  static std::vector<PointerPtr> touches;

  // None for an index outside the pool.
  static PointerPtr GetTouch(int index);
  // A mouse event (negative pointer id) maps to its button, a touch to its
  // finger.
  static PointerPtr GetTouch(const engine::PointerEventData* event);
};

}  // namespace tapsmith
