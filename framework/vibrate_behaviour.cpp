/*
 * Shakes the local position by random offsets that shrink over time: ON stores the origin and
 * amplitude and enables the component, Update displaces and decays, and OFF ends the shake once
 * the amplitude is down to 0.001.
 */
#include "framework/vibrate_behaviour.h"

#include <algorithm>

#include "framework/motion_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void VibrateBehaviour::Awake() {
  AwakeTransform();
  if (Enabled()) SetEnabled(false);
}

bool VibrateBehaviour::IsAction() const {
  return Enabled() && gameObject() && gameObject()->ActiveInHierarchy();
}

void VibrateBehaviour::ON(float amplitude) {
  if (amplitude <= 0.0f) return;
  // Reading the position during a shake would take a displaced point as the origin, and the object
  // would drift.
  if (!IsAction()) vOrigin = Transform()->LocalPosition();
  fAmplitude = amplitude;
  if (!Enabled()) SetEnabled(true);
}

void VibrateBehaviour::OFF() {
  if (IsAction()) Transform()->SetLocalPosition(vOrigin);
  // The callback runs before the shake switches itself off, so a shake it
  // starts is switched off with it.
  InvokeOnce(callback);
  if (Enabled()) SetEnabled(false);
}

void VibrateBehaviour::CallBack(engine::Callback cb, engine::Var wParam, engine::Var lParam) {
  callback.Set(std::move(cb), std::move(wParam), std::move(lParam));
}

void VibrateBehaviour::Update() {
  const float rx = CUtil::RandomRange(-fAmplitude, fAmplitude);
  const float ry = CUtil::RandomRange(-fAmplitude, fAmplitude);
  const float rz = CUtil::RandomRange(-fAmplitude, fAmplitude);
  Transform()->SetLocalPosition(vOrigin + glm::vec3(rx, ry, rz));
  // A frame ratio of 0.5 takes 7.5% off the amplitude; the cap at 0.98 limits the loss to 14.7% a
  // frame.
  fAmplitude += fAmplitude * (std::min(CUtil::FrameRatio(false), 0.98f) * -0.15f);
  if (fAmplitude <= 0.001f) OFF();
}

}  // namespace tapsmith
