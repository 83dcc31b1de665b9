#include "stage/screen_alert.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "framework/interface_behaviour.h"
#include "framework/play_hold_behaviour.h"

namespace tapsmith {

void ScreenAlert::Update() {
  // Its time stands still with the play's under a screen that holds it.
  if (!PlayHoldBehaviour::IsHeld()) age_ += engine::Time::UnscaledDeltaTime();
  if (age_ >= kSeconds) {
    engine::Destroy(gameObject());
    return;
  }
  if (auto* text = gameObject()->GetComponent<engine::Text>()) text->SetEnabled(!CInterface::IsViewOpen());
}

}  // namespace tapsmith
