#pragma once
// The failure view's retry button: closes the failure view (the leaderboard
// it carries goes with it and restarts play).
#include "framework/button_behaviour.h"
#include "meta/view_failed.h"

namespace tapsmith {

class ButtonRetry : public ButtonBehaviour {
  ENGINE_COMPONENT(ButtonRetry)

 protected:
  bool Click() override {
    ViewFailed::OFF();
    return true;
  }
};

}  // namespace tapsmith
