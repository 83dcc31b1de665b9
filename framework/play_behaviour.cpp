/*
 * Publishes the object that woke last as the shared This reference.
 */
#include "framework/play_behaviour.h"

namespace tapsmith {

engine::Ref<PlayBehaviour> PlayBehaviourBase::This;

void PlayBehaviourBase::Awake() { This = engine::Ref<PlayBehaviour>(dynamic_cast<PlayBehaviour*>(this)); }

}  // namespace tapsmith
