#pragma once
// One section of the roulette wheel: the gold it pays (0 or less starts the
// challenge instead) and the effect played when it wins.
#include "engine/particles.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class RouletteRewardSection : public TransformBehaviour {
  ENGINE_COMPONENT(RouletteRewardSection)
 public:
  int nGold = 0;
  engine::Ref<engine::ParticleSystem> m_particle;

  // Pays the section's gold as a coin burst from the section.
  void Take();
  void Effect();
};

}  // namespace tapsmith
