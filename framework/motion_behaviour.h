#pragma once
// The shared ease curve and the base of the motion components: a motion is
// idle until started, advances once per frame while enabled (after an
// optional delay), lands exactly on its target, runs its end action and
// fires a one-shot completion callback. Cancelling stops it where it is.
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "engine/var.h"
#include "framework/behaviour_bases.h"
#include "framework/message_queue.h"

namespace tapsmith {

// What a finished motion does. END marks the end of the list and acts as
// NOTHING.
enum class eMotionEnd : int { NOTHING = 0, COMPONENT_DESTROY = 1, DESTROY = 2, END = 3 };

// The ease fraction clamp(sin(t^power · π/2), 0, 1); t is clamped to [0, 1].
float Ease(float t, float power);
// Normalised linear interpolation of rotations along the shortest arc; t is
// clamped to [0, 1].
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);
// Fires a completion record once and forgets it. The record is emptied
// before the call, so a callback that stores the next one keeps it.
void InvokeOnce(tagCallback& record);
void InvokeOnce(std::optional<tagCallback>& record);

class DelayBehaviour : public TransformBehaviour {
 public:
  float delay = 0.0f;  // seconds still to wait before the motion advances

  // Switches the enabled state only when it differs.
  void SetEnable(bool enable);
};

class MotionBehaviour : public DelayBehaviour {
 public:
  float fLerp = 0.0f;
  float fSpeed = 1.0f;  // progress per second (1 / duration)
  float fPower = 2.0f;
  bool unscaleDeltaTime = false;
  eMotionEnd nEndAction = eMotionEnd::NOTHING;
  std::optional<tagCallback> callback;

  void Awake() override;

  // Restarts from the current value; a duration, power or delay of 0 or
  // below keeps the current setting.
  void StartMotion(float duration, float power, float delay, eMotionEnd endAction);
  // A null callback is ignored.
  void SetCallback(engine::Callback cb, engine::Var wParam, engine::Var lParam);
  bool IsAction() const;
  // Stops where it is: no end action, no callback.
  void Cencel();

 protected:
  void Update() override;
  // Applies the motion for progress t in [0, 1].
  virtual void OnProgress(float /*t*/) {}
};

}  // namespace tapsmith
