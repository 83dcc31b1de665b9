/*
 * A click opens the settings view, whatever the current state.
 */
#include "meta/button_config.h"

#include "meta/view_config.h"

namespace tapsmith {

bool ButtonConfig::Click() {
  ViewConfig::ON();
  return true;
}

}  // namespace tapsmith
