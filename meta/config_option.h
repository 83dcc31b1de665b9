#pragma once
// Toggle buttons of the settings view, each bound to one stored int
// preference (1 when the option's value is set). The mark shows while the
// value differs from `inverse`, so an "off" flag such as "NotSound" shows its
// mark for "on" with `inverse` set. The vibration option also passes the
// choice on to the library's device facts.
#include <string>

#include "engine/game_object.h"
#include "framework/button_behaviour.h"

namespace tapsmith {

class ConfigOption : public ButtonBehaviour {
  ENGINE_COMPONENT(ConfigOption)
 public:
  std::string id;  // the stored key; empty: the object's name
  engine::Ref<engine::GameObject> m_on;
  bool bValue = true;
  bool inverse = false;

  // Shows the state and stores it.
  virtual void Apply();
  const std::string& ID() const { return id; }
  bool Is() const { return bValue; }
  bool InverseIs() const { return bValue != inverse; }

  void Awake() override;

 protected:
  bool Click() override;
};

// Stores the background-music flag; the music follows it at once.
class ConfigBgsound : public ConfigOption {
  ENGINE_COMPONENT(ConfigBgsound)
 public:
  void Apply() override;
};

class ConfigVibrate : public ConfigOption {
  ENGINE_COMPONENT(ConfigVibrate)
 public:
  void Apply() override;
};

}  // namespace tapsmith
