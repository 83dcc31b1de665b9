#pragma once
// The library's notification manager: the game posts no notifications, so it
// has no state and no behaviour; authored scenes may carry it.
#include "engine/component.h"

namespace standard {

class NotificationManager : public engine::Behaviour {
  ENGINE_COMPONENT(NotificationManager)
};

}  // namespace standard
