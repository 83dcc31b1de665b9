#pragma once
// Routines on a host behaviour: "safe" starts and stops through a
// caller-owned slot (one per purpose: a new start first stops the routine
// the slot holds), delayed calls, a call that waits for a condition with an
// optional time-out, and delayed activation of an object.
//
// A slot is an engine::Coroutine variable the caller keeps. A finished
// routine stays in its slot until the slot is overwritten or emptied.
#include <functional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace standard {

class BehaviourExtensions {
 public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;

  // Stops the slot's routine (if any), stores the new one and starts it. The
  // slot takes the new handle even when the host cannot run it (an inactive
  // object): that handle is empty and stopping it later is harmless.
  static void SafeStartCoroutine(engine::Behaviour* host, engine::Coroutine& slot, engine::Routine routine);
  // Stops the slot's routine (if any) and empties the slot.
  static void SafeStopCoroutine(engine::Behaviour* host, engine::Coroutine& slot);

  // Calls `executionFunction` after `delayTime` seconds (real or scaled). The
  // wait is yielded for a delay of 0 too, so the call never happens inside
  // the start. No slot holds it.
  static engine::Coroutine DelayExecute(engine::Behaviour* host, float delayTime, Action executionFunction,
                                        bool useRealTime = false);
  // The same through a slot: a new delayed call replaces a pending one.
  static void SafeDelayExecute(engine::Behaviour* host, engine::Coroutine& slot, float delayTime, Action action,
                               bool useRealTime = false);
  static engine::Routine DelayExecuteRoutine(float delayTime, Action executionFunction, bool useRealTime = false);

  // Runs `executionFunction` once `checkConditionFunction` holds: at once
  // when it holds at the start, else one frame after the check that found
  // it. With `timeOutTime` > 0, gives up once more than that much real time
  // has passed and calls `timeOutFunction` (if given); 0 waits for ever.
  static engine::Coroutine SafeExecute(engine::Behaviour* host, Action executionFunction,
                                       Condition checkConditionFunction, Action timeOutFunction = {},
                                       float timeOutTime = 0);

  // Sets the object's active state: at once for a delay of exactly 0, else
  // after the delay. An object destroyed in the meantime is left alone.
  static void HandleActive(engine::Behaviour* host, engine::GameObject* object, bool value, float delayTime = 0,
                           bool useRealTime = false);
  // The delayed-activation routine, not started; `host` is not used.
  static engine::Routine HandleActiveRoutine(engine::Behaviour* host, engine::GameObject* object, bool value,
                                             float delayTime, bool useRealTime = false);

 private:
  static engine::Routine SafeExecuteRoutine(Action executionFunction, Condition checkConditionFunction,
                                            Action timeOutFunction, float timeOutTime);
  static engine::Routine HandleActiveRoutine(engine::Ref<engine::GameObject> object, bool value, float delayTime,
                                             bool useRealTime);
};

}  // namespace standard
