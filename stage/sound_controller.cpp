/*
 * Looks up five sounds by child name at start and shares them through static references; a missing
 * child or component leaves that reference empty.
 */
#include "stage/sound_controller.h"

#include "engine/game_object.h"
#include "framework/button_behaviour.h"

namespace tapsmith {

engine::Ref<SoundComponent> SoundController::Button;
engine::Ref<SoundComponent> SoundController::Fire;
engine::Ref<SoundComponent> SoundController::FinalShoot;
engine::Ref<SoundComponent> SoundController::Coin;
engine::Ref<SoundComponent> SoundController::RewardShoot;

void SoundController::Start() {
  auto take = [this](const char* name) {
    engine::Transform* child = Transform()->Find(name);
    return engine::Ref<SoundComponent>(child ? child->GetComponent<SoundComponent>() : nullptr);
  };
  Button = take("Button");
  Fire = take("Fire");
  FinalShoot = take("FinalShoot");
  Coin = take("Coin");
  RewardShoot = take("RewardShoot");
  // Has to follow the lookup, or buttons would be given whatever `Button` held before.
  ButtonBehaviour::ClickSound = Button;
}

}  // namespace tapsmith
