#pragma once
// Ties the screens around the play to what the play reports: the HUD's
// score and play-screen group, the failure view (opened a second after a
// failure, closed when a stage starts) and the offline reward's time stamp
// when the game quits. It sits on the application root for the whole run.
#include <cstddef>

#include "engine/object.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class PlayScreens : public FrameworkBehaviour {
  ENGINE_COMPONENT(PlayScreens)
 public:
  void Awake() override;

 protected:
  void OnDestroy() override;

 private:
  // The subscriptions' keys, 0 for none; a copy (a cloned template)
  // starts with none.
  struct Keys {
    size_t score = 0, playScreen = 0, failed = 0, stageStart = 0, quit = 0;
  };
  engine::Transient<Keys> keys_;
};

}  // namespace tapsmith
