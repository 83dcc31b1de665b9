#include "framework/motion_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/resources.h"
#include "engine/time.h"
#include "framework/util.h"

namespace tapsmith {

namespace {
constexpr float kPi = 3.1415927f;
}

float Ease(float t, float power) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float a = power == 1.0f ? t : std::pow(t, power);
  return std::clamp(std::sin(a * kPi * 0.5f), 0.0f, 1.0f);
}

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::normalize(from * (1.0f - t) + target * t);
}

void InvokeOnce(tagCallback& record) {
  if (!record.IsValid()) return;
  tagCallback done = std::move(record);
  record = tagCallback();
  done.Invoke(true);
}

void InvokeOnce(std::optional<tagCallback>& record) {
  if (record) InvokeOnce(*record);
}

void DelayBehaviour::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void MotionBehaviour::Awake() {
  // Only the first wake idles the component, as TranslateBehaviour's does.
  // A motion started on an inactive object wakes the component early (its
  // transform accessor); idling it again when the engine wakes it on
  // activation would drop that motion without a word: a main-menu tab
  // selected before its bar is shown would show its mark beside an icon
  // that never grows.
  if (IsWoken()) return;
  AwakeTransform();
  SetEnable(false);
}

void MotionBehaviour::StartMotion(float duration, float power, float delaySeconds, eMotionEnd endAction) {
  fLerp = 0.0f;
  if (duration > 0.0f) fSpeed = CUtil::SafeDivide(1.0f, duration);
  if (power > 0.0f) fPower = power;
  if (delaySeconds > 0.0f) delay = delaySeconds;
  nEndAction = endAction;
  SetEnable(true);
}

void MotionBehaviour::SetCallback(engine::Callback cb, engine::Var wParam, engine::Var lParam) {
  if (!cb) return;
  if (callback)
    callback->Set(std::move(cb), std::move(wParam), std::move(lParam));
  else
    callback.emplace(std::move(cb), std::move(wParam), std::move(lParam));
}

bool MotionBehaviour::IsAction() const {
  return Enabled() && gameObject() && gameObject()->ActiveInHierarchy();
}

void MotionBehaviour::Cencel() { SetEnable(false); }

void MotionBehaviour::Update() {
  const float step = unscaleDeltaTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  if (delay > 0.0f) {
    delay -= step;
    return;
  }
  fLerp += step * fSpeed;
  OnProgress(std::min(fLerp, 1.0f));
  if (fLerp < 1.0f) return;
  if (nEndAction == eMotionEnd::COMPONENT_DESTROY)
    engine::Destroy(this);
  else if (nEndAction == eMotionEnd::DESTROY)
    engine::Destroy(gameObject());
  // The callback runs while the motion is still enabled; the motion then
  // switches itself off, a restart made from inside the callback included.
  InvokeOnce(callback);
  SetEnable(false);
}

}  // namespace tapsmith
