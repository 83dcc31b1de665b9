/*
 * Plays a scale pulse, using the component's enabled flag as the running state. ON resets the
 * angle and enables the component; Update advances the angle and writes the scale until the angle
 * reaches π, then restores the default scale and disables it. The default comes from the companion
 * component if the object has one, otherwise from the scale recorded here.
 */
#include "framework/chubby_behaviour.h"

#include <cmath>

#include "engine/time.h"

namespace tapsmith {

namespace {
constexpr float kPi = 3.1415927f;
}

void objDefaultScale::Awake() { vDefaultScale = transform()->LocalScale(); }

void ChubbyBehaviour::Awake() {
  // A second wake must not read the scale again, as it could be in the middle of a pulse.
  if (*cachedTransform) return;
  cachedTransform = engine::Ref<engine::Transform>(transform());
  cachedGameObject = engine::Ref<engine::GameObject>(gameObject());
  m_image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  m_objDefaultScale = engine::Ref<objDefaultScale>(GetComponent<objDefaultScale>());
  vDefaultScale = transform()->LocalScale();
}

engine::Transform* ChubbyBehaviour::Transform() {
  if (!*cachedTransform) Awake();
  return cachedTransform->get();
}

engine::GameObject* ChubbyBehaviour::_GameObject() {
  if (!*cachedTransform) Awake();
  return cachedGameObject->get();
}

void ChubbyBehaviour::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void ChubbyBehaviour::SetScale(glm::vec3 scale) { Transform()->SetLocalScale(scale); }

glm::vec3 ChubbyBehaviour::GetDefaultScale() const {
  if (const objDefaultScale* d = m_objDefaultScale->get()) return d->GetDefaultScale();
  return vDefaultScale;
}

void ChubbyBehaviour::Start() {
  if (!AutoStart) {
    Stop();
    return;
  }
  SetScale(glm::vec3(0.0f));
  if (delay <= 0.0f)
    ON(0.0f, false);
  else if (engine::Image* image = Image())
    image->SetEnabled(false);  // shown again when the pulse starts
}

void ChubbyBehaviour::ON(float delaySeconds, bool restart) {
  if (delaySeconds > 0.0f) return;
  if (Enabled() && !restart) return;
  // Read only at rest: a running pulse has already offset the scale, and that offset would end up
  // in the default.
  if (!Enabled()) vDefaultScale = Transform()->LocalScale();
  time = 0.0f;
  SetEnable(true);
}

void ChubbyBehaviour::funcON(engine::Var /*wParam*/, engine::Var lParam) {
  if (!gameObject() || IsPendingDestroy()) return;
  ON(0.0f, lParam.Is<bool>() && lParam.Get<bool>());
}

void ChubbyBehaviour::Update() {
  const float step = engine::Time::UnscaledDeltaTime();
  if (delay > 0.0f) {
    delay -= step;
    return;
  }
  // The cosine falls from 1 to -1, so with base 1 and Power 0.025 the scale goes from 1.025 to
  // about 0.975 and then returns to 1. At fSpeed 1 the angle grows by 20 a second, which makes a
  // pulse last about 0.16 seconds.
  const float c = std::cos(time);
  time += step * fSpeed * 20.0f;
  const glm::vec3 base = GetDefaultScale();
  if (time >= kPi) {
    SetScale(base);
    time = kPi;
    SetEnable(false);
  } else {
    const float d = c * Power;
    SetScale(glm::vec3(base.x + d, base.y + d, is3D ? base.z + d : base.z));
  }
  if (engine::Image* image = Image(); image && !image->Enabled()) image->SetEnabled(true);
}

}  // namespace tapsmith
