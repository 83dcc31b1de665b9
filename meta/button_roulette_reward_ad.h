#pragma once
// The roulette view's extra-spin button: spins again whenever the wheel is
// not turning.
#include "framework/button_behaviour.h"

namespace tapsmith {

class ButtonRouletteRewardAd : public ButtonBehaviour {
  ENGINE_COMPONENT(ButtonRouletteRewardAd)

 protected:
  bool Click() override;
};

}  // namespace tapsmith
