#pragma once
// The settings gear of "MainUI": opens the "Config" view through the button
// click path (the input gate, the click sound), like every other button.
#include "framework/button_behaviour.h"

namespace tapsmith {

class ButtonConfig : public ButtonBehaviour {
  ENGINE_COMPONENT(ButtonConfig)

 protected:
  bool Click() override;
};

}  // namespace tapsmith
