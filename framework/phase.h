#pragma once
// Two services on the application root. CPhase holds the current phase
// component (a PhaseBehaviour). CEffect is the root's effect service: the
// place (the root's "Effect" child) for effect helpers that work across
// scenes; it holds nothing and does nothing yet, and nothing calls it.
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
