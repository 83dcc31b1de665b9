/*
 * Swaps the current phase component, closing the old one before its successor is added.
 */
#include "framework/phase.h"

#include "engine/game_object.h"
#include "engine/resources.h"

namespace tapsmith {

PhaseBehaviour* CPhase::ON(const engine::ComponentType& type) {
  if (!type) return nullptr;
  Reset();
  engine::Component* added = gameObject()->AddComponent(type);
  m_phase = engine::Ref<PhaseBehaviour>(dynamic_cast<PhaseBehaviour*>(added));
  return m_phase.get();
}

void CPhase::Reset() {
  PhaseBehaviour* phase = m_phase.get();
  if (!phase) return;
  phase->Close();
  engine::Destroy(phase);
  // Destruction waits for the frame's end, so the reference is dropped now.
  m_phase = nullptr;
}

}  // namespace tapsmith
