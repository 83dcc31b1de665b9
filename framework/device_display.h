#pragma once
// Display facts: the scale factor, and the installed-app check that only an
// iOS build with the maker's native plug-in can answer.
#include <string_view>

#include "engine/component.h"

namespace tapsmith {

class DeviceDisplay : public engine::Behaviour {
  ENGINE_COMPONENT(DeviceDisplay)
 public:
  static int scaleFactor() { return 1; }
};

class IOSInstallChecker : public engine::Behaviour {
  ENGINE_COMPONENT(IOSInstallChecker)
 public:
  // The native check exists only on iOS; this game does not run there, so
  // the answer is always "not installed".
  static bool IsPackageInstalled(std::string_view /*id*/) { return false; }
};

}  // namespace tapsmith
