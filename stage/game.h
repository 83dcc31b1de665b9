#pragma once
// The game-flow service on the application root.
#include "stage/game_behaviour.h"

namespace tapsmith {

class CGame : public GameBehaviour {
  ENGINE_COMPONENT(CGame)
 public:
  static bool IsPreChallenge() { return nPreMode == eGameMode::CHALLENGE; }

 protected:
  // The logo screen held up by the loader goes before the first frame.
  void Start() override;
};

}  // namespace tapsmith
