/*
 * Logs the name of the transform's object, or an empty name when the transform has none.
 */
#include "framework/trigger_behaviour.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"

namespace tapsmith {

bool TriggerBehaviour::OnTrigger(engine::Transform* t) {
  if (!t) return false;
  engine::Log::Info("Trigger: " + (t->gameObject() ? t->gameObject()->Name() : std::string()));
  return true;
}

}  // namespace tapsmith
