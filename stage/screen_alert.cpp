#include "stage/screen_alert.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "framework/interface_behaviour.h"

namespace tapsmith {

void ScreenAlert::Update() {
  age_ += engine::Time::UnscaledDeltaTime();
  if (age_ >= kSeconds) {
    engine::Destroy(gameObject());
    return;
  }
  if (auto* text = gameObject()->GetComponent<engine::Text>()) text->SetEnabled(!CInterface::IsViewOpen());
}

}  // namespace tapsmith
