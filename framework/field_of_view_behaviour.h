#pragma once
// Camera value changes on two real-time clocks: FieldOfViewBehaviour eases
// the field of view of every camera below it, ZoomBehaviour the first
// camera's distance (its negated local z). Progress runs on whichever of
// the frame and physics clocks is ahead, each step capped at 1/30 s, so the
// game's time scale has no effect.
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/var.h"
#include "framework/event.h"
#include "framework/message_queue.h"

namespace tapsmith {

class CameraValueBehaviour : public engine::Behaviour {
 public:
  engine::Transient<std::vector<engine::Ref<engine::Camera>>> cameras;
  float fFrom = 0.0f;
  float fTarget = 0.0f;
  float fTimeUpdate = 0.0f;  // progress on the frame clock
  float fTimeFixed = 0.0f;   // progress on the physics clock
  float fSpeed = 1.0f;       // progress per second
  float fPower = 2.0f;
  Event<float> onChange;     // the new value
  std::optional<tagCallback> callback;

  virtual float Get() const = 0;
  virtual void Set(float v) = 0;
  // A null callback is ignored; otherwise it replaces the stored one.
  void SetCallback(engine::Callback cb, engine::Var wParam, engine::Var lParam);
  bool IsAction() const { return Enabled(); }
  const std::vector<engine::Ref<engine::Camera>>& GetList() const { return *cameras; }

 protected:
  void Awake() override;  // fills `cameras`, then idles (every run)
  // ON reads the cameras before the engine's wake, so it runs the wake
  // handler itself the first time.
  void EnsureAwake() {
    if (!*woken) Awake();
  }
  void Update() override;
  void FixedUpdate() override;
  // Starts a change from the current value with both clocks at `progress`.
  void Begin(float target, float progress);
  // Applies the value for the larger clock; returns that progress.
  float Step(float& clock, float delta);

  engine::Transient<bool> woken;
};

class FieldOfViewBehaviour : public CameraValueBehaviour {
  ENGINE_COMPONENT(FieldOfViewBehaviour)
 public:
  float Get() const override;  // the first camera's, 0 without cameras
  void Set(float v) override;  // every camera's
  // False (and nothing changes) when already at that value; a duration of 0
  // sets it at once. Otherwise the change starts at the middle of the curve
  // and completes after a quarter of the duration.
  bool ON(float fieldOfView, float duration);
};

class ZoomBehaviour : public CameraValueBehaviour {
  ENGINE_COMPONENT(ZoomBehaviour)
 public:
  engine::Transient<engine::Ref<engine::Transform>> zoomTransform;
  float fDefault = 0.0f;  // distance before the first frame

  float Get() const override;
  void Set(float d) override;
  float GetDefault() const { return fDefault; }
  // False when already at that distance; a duration of 0 sets it at once; a
  // negative duration or power keeps the current setting.
  bool ON(float distance, float duration, float power);

 protected:
  void Awake() override;
  void Start() override { fDefault = Get(); }
};

}  // namespace tapsmith
