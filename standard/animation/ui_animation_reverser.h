#pragma once
// Plays a list of UI animations backwards, or resets them by switching their
// objects off and on again (which stops their routines and lets those that
// start on enable begin forward again).
#include <vector>

#include "engine/object.h"
#include "standard/animation/ui_animation.h"

namespace standard {

class UIAnimationReverser : public engine::Behaviour {
  ENGINE_COMPONENT(UIAnimationReverser)
 public:
  // ---- authored ----
  std::vector<engine::Ref<UIAnimation>> animations;  // entries may be missing

  // Each present entry, in order, reversed from its own start values.
  void StartAnimation();
  // Each present entry's object off and on again; it ends up active.
  void StopAnimation();
};

}  // namespace standard
