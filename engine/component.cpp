// Component and Behaviour: enabling and routines, forwarding to the current
// engine.
#include "engine/engine.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Needs a component already attached to an object; CompareTag also answers, with false, when there
// is none.
const std::string& Component::Tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->tag == tag; }

void Behaviour::SetLateUpdateLast(bool last) {
  lateUpdateLast_ = last;
  // Only a running behaviour has flags cached in the engine's update list, so otherwise storing
  // the value is enough.
  if (Engine* e = Engine::CurrentOrNull(); e && running_) e->RefreshLiveFlags(this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (Engine* e = Engine::CurrentOrNull()) {
    e->SetBehaviourEnabled(this, enabled);
  } else {
    // With no engine current, just the flag changes and no callback runs.
    enabled_ = enabled;
  }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}
void Behaviour::StopCoroutine(const Coroutine& routine) {
  if (!routine) return;
  // A handle to a routine hosted by another behaviour is ignored.
  if (routine.State()->host.get() != this) return;
  Engine::Current().StopRoutine(routine);
}
void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace engine
