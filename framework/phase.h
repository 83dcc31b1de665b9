#pragma once
// CPhase holds the current phase component; CEffect is an empty service.
// Both sit on the application root.
#include "framework/behaviour_bases.h"

namespace tapsmith {

class PhaseBehaviour;

class CPhase : public FrameworkBehaviour {
  ENGINE_COMPONENT(CPhase)
 public:
  engine::Ref<PhaseBehaviour> m_phase;
};

class CEffect : public FrameworkBehaviour {
  ENGINE_COMPONENT(CEffect)
};

}  // namespace tapsmith
