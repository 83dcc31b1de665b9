/*
 * Eases a camera value from its current reading to a target. The base class keeps the clocks, the
 * ease, the change event and the end callback; the subclasses supply Get and Set and start a
 * change with ON. ON calls Begin, sets the speed and enables the component. Update and FixedUpdate
 * both step the value, but ending a change is left to Update.
 */
#include "framework/field_of_view_behaviour.h"

#include <algorithm>

#include "engine/game_object.h"
#include "framework/motion_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void CameraValueBehaviour::Awake() {
  // Every run fills the list and idles the component: a change started
  // before the engine woke the component (ON wakes it early) is idled by the
  // engine's wake.
  woken = true;
  cameras->clear();
  for (engine::Camera* c : GetComponentsInChildren<engine::Camera>()) cameras->emplace_back(c);
  if (Enabled()) SetEnabled(false);
}

void CameraValueBehaviour::SetCallback(engine::Callback cb, engine::Var wParam, engine::Var lParam) {
  if (!cb) return;
  callback.emplace(std::move(cb), std::move(wParam), std::move(lParam));
}

void CameraValueBehaviour::Begin(float target, float progress) {
  fTimeUpdate = fTimeFixed = progress;
  fFrom = Get();
  fTarget = target;
}

float CameraValueBehaviour::Step(float& clock, float delta) {
  clock += delta * fSpeed;
  const float p = std::max(fTimeUpdate, fTimeFixed);
  Set(fFrom + (fTarget - fFrom) * Ease(p, fPower));
  // Only the clock in the lead reports a change. With the frame clock at 0.50, a physics step from
  // 0.40 to 0.45 leaves p at 0.50 and sends no event. The exact comparison works because p is a
  // copy of one of the clocks.
  if (p == clock) onChange.Invoke(Get());
  return p;
}

void CameraValueBehaviour::Update() {
  if (Step(fTimeUpdate, CUtil::UnscaledDeltaTime(false)) < 1.0f) return;
  // Progress can pass 1, so the exact target is written before the callback runs.
  Set(fTarget);
  InvokeOnce(callback);
  if (Enabled()) SetEnabled(false);
}

void CameraValueBehaviour::FixedUpdate() { Step(fTimeFixed, CUtil::FixedUnscaledDeltaTime(false)); }

float FieldOfViewBehaviour::Get() const {
  for (const auto& c : *cameras)
    if (c) return c->fieldOfView;
  return 0.0f;
}

void FieldOfViewBehaviour::Set(float v) {
  for (const auto& c : *cameras)
    if (c) c->fieldOfView = v;
}

bool FieldOfViewBehaviour::ON(float fieldOfView, float duration) {
  EnsureAwake();
  if (fieldOfView == Get()) return false;
  if (duration != 0.0f) {
    // A field-of-view change starts at the middle of the ease curve at twice
    // the rate, so it completes after a quarter of the duration.
    Begin(fieldOfView, 0.5f);
    // A duration of 2 gives 0.5 / 0.5 = 1 per second, so going from 0.5 to 1 takes 0.5 s.
    fSpeed = CUtil::SafeDivide(1.0f, duration) / 0.5f;
    if (!Enabled()) SetEnabled(true);
  } else {
    Set(fieldOfView);
    onChange.Invoke(Get());
  }
  return true;
}

void ZoomBehaviour::Awake() {
  CameraValueBehaviour::Awake();
  // The base wake has to run first, because it fills the list read here.
  zoomTransform = engine::Ref<engine::Transform>(cameras->empty() || !cameras->front() ? nullptr
                                                                                      : cameras->front()->transform());
}

float ZoomBehaviour::Get() const {
  const engine::Transform* t = zoomTransform->get();
  // A camera at local z -10 reads as distance 10.
  return t ? -t->LocalPosition().z : 0.0f;
}

void ZoomBehaviour::Set(float d) {
  engine::Transform* t = zoomTransform->get();
  if (!t) return;
  const glm::vec3 p = t->LocalPosition();
  t->SetLocalPosition(glm::vec3(p.x, p.y, -d));
}

bool ZoomBehaviour::ON(float distance, float duration, float power) {
  EnsureAwake();
  if (distance == Get()) return false;
  if (duration != 0.0f) {
    Begin(distance, 0.0f);
    if (duration >= 0.0f) fSpeed = CUtil::SafeDivide(1.0f, duration);
    if (power >= 0.0f) fPower = power;
    if (!Enabled()) SetEnabled(true);
  } else {
    Set(distance);
    onChange.Invoke(Get());
  }
  return true;
}

}  // namespace tapsmith
