#pragma once
// Ties the screens that are not there before the play reports to them to
// what it reports: the failure view (opened a second after a failure,
// closed when a stage starts), the offline reward's time stamp (renewed
// when the game quits) and the best score (kept when the game quits in the
// middle of a run). It sits on the application root for the whole run;
// the HUD listens for itself.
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
    size_t failed = 0, stageStart = 0, quit = 0;
  };
  engine::Transient<Keys> keys_;
};

}  // namespace tapsmith
