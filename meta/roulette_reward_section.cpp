/*
 * Turns a winning section into its visible result: coins spawned at its position, and a particle
 * effect whose object is activated before it plays.
 */
#include "meta/roulette_reward_section.h"

#include "framework/util.h"
#include "meta/gold.h"

namespace tapsmith {

void RouletteRewardSection::Take() { CCoin::Spawn(Transform()->Position(), nGold); }

void RouletteRewardSection::Effect() {
  engine::ParticleSystem* particle = m_particle.get();
  if (!particle) return;
  CUtil::Activate(particle->gameObject());
  particle->Play();
}

}  // namespace tapsmith
