#include "framework/application_behaviour.h"

namespace tapsmith {

engine::Ref<ApplicationBehaviour> ApplicationBehaviourBase::This;

}  // namespace tapsmith
