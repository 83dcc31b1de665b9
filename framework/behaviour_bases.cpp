/*
 * Caches handles to a component's object and transform and to the application root. The accessors
 * fill an empty cache by calling the virtual Awake, so they can be used before the engine has run
 * it. An Awake override may therefore run more than once and must allow for that.
 */
#include "framework/behaviour_bases.h"

#include "framework/application_behaviour.h"

namespace tapsmith {

engine::GameObject* GameObjectBehaviour::_GameObject() {
  if (!*cachedGameObject) Awake();
  return cachedGameObject->get();
}
void GameObjectBehaviour::Awake() { AwakeGameObject(); }
void GameObjectBehaviour::AwakeGameObject() {
  if (!*cachedGameObject) cachedGameObject = engine::Ref<engine::GameObject>(gameObject());
}

engine::Transform* TransformBehaviour::Transform() {
  if (!*cachedTransform) Awake();
  return cachedTransform->get();
}
void TransformBehaviour::Awake() { AwakeTransform(); }
void TransformBehaviour::AwakeTransform() {
  // A filled handle ends the step here, which lets Awake run repeatedly without replacing it.
  if (*cachedTransform) return;
  AwakeGameObject();
  cachedTransform = engine::Ref<engine::Transform>(transform());
}

engine::RectTransform* RectTransformBehaviour::Transform() {
  if (!*cachedRectTransform) Awake();
  return cachedRectTransform->get();
}
void RectTransformBehaviour::Awake() { AwakeRectTransform(); }
void RectTransformBehaviour::AwakeRectTransform() {
  if (*cachedRectTransform) return;
  AwakeGameObject();
  cachedRectTransform = engine::Ref<engine::RectTransform>(gameObject() ? gameObject()->rectTransform() : nullptr);
}

void FrameworkBehaviour::Awake() { AwakeFramework(); }
void FrameworkBehaviour::AwakeFramework() {
  AwakeTransform();
  // Refreshed on every run of the handler: none while no root exists.
  application = engine::Ref<ApplicationBehaviour>(ApplicationBehaviourBase::This.get());
}

}  // namespace tapsmith
