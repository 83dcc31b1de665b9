#pragma once
// Five named one-shot sounds for other parts of the game, taken from the
// direct children of the same names.
#include "framework/behaviour_bases.h"
#include "framework/sound_behaviour.h"

namespace tapsmith {

class SoundController : public FrameworkBehaviour {
  ENGINE_COMPONENT(SoundController)
 public:
  static engine::Ref<SoundComponent> Button;
  static engine::Ref<SoundComponent> Fire;
  static engine::Ref<SoundComponent> FinalShoot;
  static engine::Ref<SoundComponent> Coin;
  static engine::Ref<SoundComponent> RewardShoot;

 protected:
  void Start() override;
};

}  // namespace tapsmith
