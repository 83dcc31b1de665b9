/*
 * Moves a position from vFrom to vTo over scaled time. ON records the start, the target and the
 * speed and enables the component; Update then advances fLerp until it reaches 1, writes the
 * target, disables the component and fires the end callback. GetPosition and SetPosition both read
 * isAnchored and isLocal to pick the coordinate space, so set these flags before ON and leave them
 * alone during a move.
 */
#include "framework/translate_behaviour.h"

#include <algorithm>

#include "engine/resources.h"
#include "engine/time.h"
#include "framework/motion_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void TranslateBehaviour::Awake() {
  // Only the first wake idles the component, so a move started before the
  // engine woke it keeps running.
  if (IsWoken()) return;
  AwakeTransform();
  SetEnable(false);
}

void TranslateBehaviour::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

engine::RectTransform* TranslateBehaviour::Rect() {
  // The lookup repeats until it finds a rect; after that the cached reference is used.
  if (!*m_rectTransform && gameObject())
    m_rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
  return m_rectTransform->get();
}

glm::vec3 TranslateBehaviour::GetPosition() {
  engine::Transform* t = Transform();
  if (isAnchored) {
    if (engine::RectTransform* rect = Rect()) return glm::vec3(rect->anchoredPosition, 0.0f);
  }
  return isLocal ? t->LocalPosition() : t->Position();
}

void TranslateBehaviour::SetPosition(glm::vec3 position) {
  engine::Transform* t = Transform();
  if (isAnchored) {
    if (engine::RectTransform* rect = Rect()) rect->anchoredPosition = glm::vec2(position.x, position.y);
  } else if (isLocal) {
    t->SetLocalPosition(position);
  } else {
    t->SetPosition(position);
  }
}

void TranslateBehaviour::ON(glm::vec3 target, float duration, float pow) {
  if (!IsWoken()) Awake();
  vFrom = GetPosition();
  vTo = target;
  fLerp = 0.0f;
  // Speed is the share of the way covered per second: a duration of 0.5 gives 2.
  if (duration >= 0.0f) fSpeed = CUtil::SafeDivide(1.0f, duration);
  // A duration of 0 gives the speed 0: the mover stays at its start and
  // runs until it is cancelled or restarted.
  if (pow > 0.0f) fPow = pow;
  SetEnable(true);
}

void TranslateBehaviour::ON(engine::Transform* target, float duration, float pow) {
  if (!target) return;
  // The position is sampled once, so the move does not follow a target that moves on.
  ON(target->Position(), duration, pow);
}

void TranslateBehaviour::funcON(engine::Var wParam, engine::Var lParam) {
  if (!wParam.Is<glm::vec3>() || !lParam.Is<float>()) return;
  // An exponent of 0 fails ON's pow > 0 test, which leaves fPow as it was.
  ON(wParam.Get<glm::vec3>(), lParam.Get<float>(), 0.0f);
}

void TranslateBehaviour::SetEndCallback(engine::Callback cb, engine::Var wParam, engine::Var lParam) {
  if (!cb) return;
  callback.emplace(std::move(cb), std::move(wParam), std::move(lParam));
}

void TranslateBehaviour::Update() {
  fLerp += engine::Time::DeltaTime() * fSpeed;
  const float e = fPow == 0.0f ? std::clamp(fLerp, 0.0f, 1.0f) : Ease(fLerp, fPow);
  const glm::vec3 position = vFrom + (vTo - vFrom) * e;
  SetPosition(position);
  onTranslate.Invoke(position);
  if (fLerp < 1.0f) return;
  // Lands exactly on the target, whatever rounding or easing left in the last step.
  SetPosition(vTo);
  SetEnable(false);
  if (allowDestroy) engine::Destroy(gameObject());
  InvokeOnce(callback);
}

}  // namespace tapsmith
