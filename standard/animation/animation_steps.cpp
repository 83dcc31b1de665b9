/*
 * Starts a routine in a host's slot and raises its flag, or leaves both untouched when the host is
 * inactive.
 */
#include "standard/animation/animation_steps.h"

#include "engine/game_object.h"
#include "standard/extensions/behaviour_extensions.h"

namespace standard {

void StartAnimationRoutine(engine::Behaviour* host, engine::Coroutine& slot, bool& animating,
                           engine::Routine routine) {
  if (!host->gameObject()->ActiveInHierarchy()) return;
  // Raised first: set after the start, it would overwrite the clearing by a routine that finished
  // within that call.
  animating = true;
  BehaviourExtensions::SafeStartCoroutine(host, slot, std::move(routine));
}

}  // namespace standard
