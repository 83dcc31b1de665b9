#pragma once
// Pieces shared by the library's routine-driven animations: progress along
// an authored curve, the time one frame adds, and the ends of a move or
// scale by a delta.
#include <utility>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace standard {

// The curve's value at `p`; a curve with no keys is linear progress.
inline float CurveValue(const engine::AnimationCurve& curve, float p) { return curve.Empty() ? p : curve.Evaluate(p); }

// Progress `t` seconds into an animation of `duration` along `curve`;
// reversed, the forward progress played backwards in time, so the value
// runs through the forward animation's values in the opposite order. A
// curve with no keys is linear progress either way.
inline float ReversibleCurveValue(const engine::AnimationCurve& curve, float t, float duration, bool reverse) {
  if (curve.Empty()) return t / duration;
  return reverse ? 1 - curve.Evaluate((duration - t) / duration) : curve.Evaluate(t / duration);
}

// The wait of a delay or interval: `seconds` of real or of game time.
inline engine::WaitForTime DelayWait(float seconds, bool useRealTime) { return {seconds, useRealTime}; }

// The duration of the frame just run, in real or game time.
inline float FrameStep(bool useRealTime) {
  return useRealTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

// Where an animation by `delta` starts and ends and the change it covers.
template <class V>
struct AnimationEnds {
  V from;
  V to;
  V step;
};

// From `base` by `delta`, or from `base - delta` into `base` with `toBase`;
// reversed the ends swap and the change is negated.
template <class V>
AnimationEnds<V> ComputeAnimationEnds(V base, V delta, bool toBase, bool reverse) {
  AnimationEnds<V> ends{toBase ? base - delta : base, V{}, delta};
  ends.to = ends.from + delta;
  if (reverse) {
    std::swap(ends.from, ends.to);
    ends.step = -delta;
  }
  return ends;
}

// Starts `routine` in `host`'s animation slot, replacing the routine there,
// and sets `animating`; nothing happens while `host`'s object is not active
// in the hierarchy.
void StartAnimationRoutine(engine::Behaviour* host, engine::Coroutine& slot, bool& animating,
                           engine::Routine routine);

}  // namespace standard
