#pragma once
// A component with no state and no behaviour, kept for authored scenes.
#include "engine/component.h"

namespace standard {

class NotificationManager : public engine::Behaviour {
  ENGINE_COMPONENT(NotificationManager)
};

}  // namespace standard
