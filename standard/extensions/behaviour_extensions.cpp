/*
 * Starts, replaces and delays coroutines on behalf of a host behaviour. The slot functions keep
 * the handle in the caller's variable, so that a later start or stop can reach the routine; the
 * others return the handle or drop it. The delayed calls share DelayExecuteRoutine, and the
 * delayed activations share the HandleActiveRoutine that takes a Ref.
 */
#include "standard/extensions/behaviour_extensions.h"

#include "engine/time.h"
#include "standard/extensions/time_extensions.h"

namespace standard {

void BehaviourExtensions::SafeStartCoroutine(engine::Behaviour* host, engine::Coroutine& slot,
                                             engine::Routine routine) {
  // Stopping comes first because the next line overwrites the handle, after which the old routine
  // could no longer be stopped through the slot.
  if (slot) host->StopCoroutine(slot);
  slot = host->StartCoroutine(std::move(routine));
}

void BehaviourExtensions::SafeStopCoroutine(engine::Behaviour* host, engine::Coroutine& slot) {
  if (slot) host->StopCoroutine(slot);
  slot = engine::Coroutine();
}

engine::Routine BehaviourExtensions::DelayExecuteRoutine(float delayTime, Action executionFunction,
                                                         bool useRealTime) {
  if (useRealTime)
    co_await TimeExtensions::WaitForSecondsRealtime(delayTime);
  else
    co_await TimeExtensions::WaitForSeconds(delayTime);
  if (executionFunction) executionFunction();
}

engine::Coroutine BehaviourExtensions::DelayExecute(engine::Behaviour* host, float delayTime,
                                                    Action executionFunction, bool useRealTime) {
  return host->StartCoroutine(DelayExecuteRoutine(delayTime, std::move(executionFunction), useRealTime));
}

void BehaviourExtensions::SafeDelayExecute(engine::Behaviour* host, engine::Coroutine& slot, float delayTime,
                                           Action action, bool useRealTime) {
  SafeStartCoroutine(host, slot, DelayExecuteRoutine(delayTime, std::move(action), useRealTime));
}

// Checks the condition once a frame. With timeOutTime 1 and frames of 0.4 s, elapsed reads 0.4,
// 0.8 and 1.2, and the pass that sees 1.2 gives up. Both executionFunction and
// checkConditionFunction must be set, since calling an empty std::function throws.
engine::Routine BehaviourExtensions::SafeExecuteRoutine(Action executionFunction, Condition checkConditionFunction,
                                                        Action timeOutFunction, float timeOutTime) {
  float elapsed = 0;
  bool ok = checkConditionFunction();
  while (!ok) {
    if (elapsed > timeOutTime) {
      if (timeOutFunction) timeOutFunction();
      co_return;
    }
    // A condition found true here wins over the time-out: the loop ends before elapsed is compared
    // again.
    ok = checkConditionFunction();
    co_await engine::WaitForNextFrame{};
    // With timeOutTime 0 elapsed stays 0, and 0 > 0 is never true, so the wait has no limit.
    if (timeOutTime != 0) elapsed += engine::Time::UnscaledDeltaTime();
  }
  executionFunction();
}

engine::Coroutine BehaviourExtensions::SafeExecute(engine::Behaviour* host, Action executionFunction,
                                                   Condition checkConditionFunction, Action timeOutFunction,
                                                   float timeOutTime) {
  return host->StartCoroutine(SafeExecuteRoutine(std::move(executionFunction), std::move(checkConditionFunction),
                                                 std::move(timeOutFunction), timeOutTime));
}

engine::Routine BehaviourExtensions::HandleActiveRoutine(engine::Ref<engine::GameObject> object, bool value,
                                                         float delayTime, bool useRealTime) {
  if (useRealTime)
    co_await TimeExtensions::WaitForSecondsRealtime(delayTime);
  else
    co_await TimeExtensions::WaitForSeconds(delayTime);
  if (object) object->SetActive(value);
}

engine::Routine BehaviourExtensions::HandleActiveRoutine(engine::Behaviour* /*host*/, engine::GameObject* object,
                                                         bool value, float delayTime, bool useRealTime) {
  // This overload is a plain function, not a coroutine, so the raw pointer is wrapped in a Ref
  // during the call and not when the routine first runs.
  return HandleActiveRoutine(engine::Ref<engine::GameObject>(object), value, delayTime, useRealTime);
}

void BehaviourExtensions::HandleActive(engine::Behaviour* host, engine::GameObject* object, bool value,
                                       float delayTime, bool useRealTime) {
  // This path uses no coroutine and does not touch the host, but object must not be null.
  if (delayTime == 0) {
    object->SetActive(value);
    return;
  }
  host->StartCoroutine(HandleActiveRoutine(engine::Ref<engine::GameObject>(object), value, delayTime, useRealTime));
}

}  // namespace standard
