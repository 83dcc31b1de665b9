/*
 * Switches its object on or off once, at the moment OnStart selects, and then removes itself.
 */
#include "framework/enable_behaviour.h"

#include "engine/game_object.h"
#include "engine/resources.h"

namespace tapsmith {

void EnableBehaviour::Awake() {
  if (OnStart == eEnableTiming::NOTHING || OnStart == eEnableTiming::AWAKE) Apply();
}

void EnableBehaviour::Start() {
  if (OnStart == eEnableTiming::START) Apply();
}

void EnableBehaviour::Update() {
  if (OnStart == eEnableTiming::UPDATE) Apply();
}

void EnableBehaviour::Apply() {
  // Marks the work as done first, so no later start or update applies it again.
  OnStart = eEnableTiming::END;
  gameObject()->SetActive(Enabled);
  engine::Destroy(this);
}

}  // namespace tapsmith
