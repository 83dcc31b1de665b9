/*
 * Runs the logo's countdown. Awake claims the single instance, Start begins the routine only for
 * the instance that holds the claim, and the routine deactivates the object before calling the
 * subscribers, so Active() is already false when the first one runs.
 */
#include "standard/screens/logo_screen.h"

#include "engine/game_object.h"
#include "standard/extensions/time_extensions.h"
#include "standard/managers/single_instance.h"

namespace standard {

bool LogoScreen::Active() {
  LogoScreen* logo = instance_.get();
  return logo && logo->gameObject()->ActiveInHierarchy();
}

void LogoScreen::Awake() { ClaimSingleInstance(instance_, this); }

void LogoScreen::Start() {
  if (instance_.get() != this) return;
  StartCoroutine(ShowRoutine());
}

engine::Routine LogoScreen::ShowRoutine() {
  co_await TimeExtensions::WaitForSecondsRealtime(showTime);
  gameObject()->SetActive(false);
  auto subscribers = DeactivateAction;  // a subscriber may change the list
  for (auto& action : subscribers)
    if (action) action();
}

}  // namespace standard
