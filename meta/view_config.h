#pragma once
// The settings view "Config": sound, background music and vibration options
// stored as they are toggled and all stored again when the view goes (by
// its close control, the back key or the secondary mouse button).
#include <vector>

#include "framework/interface_behaviour.h"

namespace tapsmith {

class ConfigOption;

class ViewConfig : public ViewBehaviour {
  ENGINE_COMPONENT(ViewConfig)
 public:
  static constexpr const char* kPath = "Config";

  engine::Transient<std::vector<engine::Ref<ConfigOption>>> Options;

  static void ON();
  // Stores every option and passes the vibration choice on.
  void Save();

  void Awake() override;

 protected:
  void Update() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
