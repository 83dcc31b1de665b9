#pragma once
// Base of the routine-driven animations of any object's transform: each kind
// builds its routine, which runs in the component's single animation slot (a
// new start replaces a running one without calling its end action). A start
// on an object that is not active in the hierarchy does nothing. Delays use
// the shared waits.
#include <algorithm>
#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "standard/extensions/behaviour_extensions.h"

namespace standard {

class SimpleAnimation : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // ---- authored ----
  bool AnimateOnEnable = false;  // start forward at every enable
  float AnimTime = 0;            // seconds
  float DelayTime = 0;           // seconds before animating; 0: none
  bool UseRealTime = false;      // delays and frame steps count real time
  bool HideUntilDelay = false;   // scale the object to zero during the delay

  // Set at a start, cleared when a finite animation ends.
  bool Animating() const { return animating; }
  void Animating(bool value) { animating = value; }

  void StartAnimation(bool reverse = false, Action endAction = {});

 protected:
  void Awake() override;
  void OnEnable() override;
  virtual engine::Routine AnimateRoutine(bool reverse, Action endAction) = 0;
  // Starts `routine` in the animation slot when the object is active in the
  // hierarchy, setting Animating.
  void StartInSlot(engine::Routine routine);

  engine::Transient<engine::Coroutine> animateRoutine;
  engine::Transient<engine::Ref<engine::Transform>> trans;
  engine::Transient<engine::Ref<engine::RectTransform>> rectTrans;  // none outside the UI

  // Starts on `executor`, in the caller's slot, a routine that drives
  // `target` from where it stands at the first step to `dest` over `maxTime`
  // seconds of game time, by `curve` (clamped to the ends) or linearly, and
  // snaps to `dest` at the end. `get` reads the driven value, `set` writes
  // it, `blend` mixes two values at a factor in 0..1.
  template <class V>
  static void StartDriveTo(engine::Behaviour* executor, engine::Transform* target, engine::Coroutine& slot, V dest,
                           float maxTime, std::optional<engine::AnimationCurve> curve, Action endAction,
                           V (*get)(const engine::Transform&), void (*set)(engine::Transform&, V),
                           V (*blend)(V, V, float)) {
    BehaviourExtensions::SafeStartCoroutine(executor, slot,
                                            DriveToRoutine<V>(engine::Ref<engine::Transform>(target), dest, maxTime,
                                                              std::move(curve), std::move(endAction), get, set, blend));
  }

 private:
  template <class V>
  static engine::Routine DriveToRoutine(engine::Ref<engine::Transform> target, V dest, float maxTime,
                                        std::optional<engine::AnimationCurve> curve, Action endAction,
                                        V (*get)(const engine::Transform&), void (*set)(engine::Transform&, V),
                                        V (*blend)(V, V, float));

  bool animating = false;
};

template <class V>
engine::Routine SimpleAnimation::DriveToRoutine(engine::Ref<engine::Transform> target, V dest, float maxTime,
                                                std::optional<engine::AnimationCurve> curve, Action endAction,
                                                V (*get)(const engine::Transform&),
                                                void (*set)(engine::Transform&, V), V (*blend)(V, V, float)) {
  if (!target) co_return;
  const V start = get(*target);
  for (float t = 0;; t += engine::Time::DeltaTime()) {
    if (!target) co_return;
    if (t >= maxTime) {
      set(*target, dest);
      if (endAction) endAction();
      co_return;
    }
    float f = t / maxTime;
    if (curve) f = curve->Evaluate(f);
    set(*target, blend(start, dest, std::clamp(f, 0.0f, 1.0f)));
    co_await engine::WaitForNextFrame{};
  }
}

}  // namespace standard
