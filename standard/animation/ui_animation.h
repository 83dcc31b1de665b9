#pragma once
// Base of the routine-driven animations of one UI element: each kind builds
// its routine, which runs in the component's single animation slot (a new
// start replaces a running one without calling its end action). A start on
// an object that is not active in the hierarchy does nothing.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace standard {

class UIAnimation : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // ---- authored ----
  bool animating = false;        // set at a start, cleared when a finite animation ends
  bool animateOnEnable = false;  // start forward at every enable
  bool useRealTime = true;       // delays and frame steps count real time
  float delayTime = 0;           // seconds before animating; 0: none
  float animTime = 0;            // seconds (of one leg for a fade)
  bool hideUntilDelay = false;   // scale the element to zero during the delay

  void StartAnimation(bool reverse = false, bool fromCurState = false, Action endAction = {});
  // Whether the element is at its initial state.
  virtual bool CheckInitState() = 0;

 protected:
  void OnEnable() override;
  virtual engine::Routine AnimateRoutine(bool reverse, bool fromCurState, Action endAction) = 0;
  // Starts `routine` in the animation slot when the object is active in the
  // hierarchy, setting `animating`.
  void StartInSlot(engine::Routine routine);
  // The end of a finite animation: the end action, then `animating` off.
  // A routine with nothing to animate (no rectangle or opacity group) ends
  // here at once, so that `animating` is not left set for ever.
  void Finish(const Action& endAction);

  engine::Transient<engine::Coroutine> animateRoutine;
};

}  // namespace standard
