#pragma once
// What the play reports to the screens around it: the running score, the
// play-screen group shown or hidden, a failure, a stage starting and the
// game quitting. The play knows none of its screens; each screen (the HUD,
// the failure view, the offline reward) subscribes to what it shows.
#include "framework/event.h"

namespace tapsmith {

struct PlayEvents {
  // The player's score changed (reset to 0 included).
  static inline Event<int> onScore;
  // A stage shows (true) or hides (false) the play-screen group of the HUD.
  static inline Event<bool> onPlayScreen;
  // The play failed: the failure view opens a second later.
  static inline Event<> onFailed;
  // A stage controller starts: a failure view left from before closes.
  static inline Event<> onStageStart;
  // The game quits.
  static inline Event<> onQuit;
};

}  // namespace tapsmith
