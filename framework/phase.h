#pragma once
// CPhase holds the current phase component (a PhaseBehaviour); CEffect is
// an empty service. Both sit on the application root.
#include "engine/component.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

// The base of a phase component: CPhase calls Close before it destroys the
// phase. The stage's phases derive from it.
class PhaseBehaviour : public FrameworkBehaviour {
 public:
  virtual void Close() {}
};

class CPhase : public FrameworkBehaviour {
  ENGINE_COMPONENT(CPhase)
 public:
  engine::Ref<PhaseBehaviour> m_phase;

  // Closes the current phase, then adds a component of `type` to this
  // service's object; it becomes the current phase when it is one (else
  // there is none). No type gives none and changes nothing.
  PhaseBehaviour* ON(const engine::ComponentType& type);
  // Closes and destroys the current phase (end of frame), if any.
  void Reset();
};

class CEffect : public FrameworkBehaviour {
  ENGINE_COMPONENT(CEffect)
};

}  // namespace tapsmith
