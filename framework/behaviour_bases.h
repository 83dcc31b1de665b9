#pragma once
// The four small bases of the game's components. Each caches one engine
// object of its own component on first need; the cache doubles as the "has
// woken" marker, so an accessor that finds it empty runs the (virtual) wake
// handler itself and a component can be used before the engine wakes it.
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace tapsmith {

class ApplicationBehaviour;

class GameObjectBehaviour : public engine::Behaviour {
 public:
  // The object this component sits on; runs the wake handler when empty.
  engine::GameObject* _GameObject();

  // Runs the wake handler (subclasses override Awake and call the base).
  void Awake() override;

 protected:
  engine::Transient<engine::Ref<engine::GameObject>> cachedGameObject;
  void AwakeGameObject();  // the base handler, called directly
};

class TransformBehaviour : public GameObjectBehaviour {
 public:
  engine::Transform* Transform();
  void Awake() override;

 protected:
  engine::Transient<engine::Ref<engine::Transform>> cachedTransform;
  void AwakeTransform();  // step 1, then the transform
  bool IsWoken() const { return static_cast<bool>(*cachedTransform); }
};

class RectTransformBehaviour : public GameObjectBehaviour {
 public:
  // The rect transform, or none on an object with a plain transform (the
  // wake handler then runs again on every call).
  engine::RectTransform* Transform();
  void Awake() override;

 protected:
  engine::Transient<engine::Ref<engine::RectTransform>> cachedRectTransform;
  void AwakeRectTransform();
  bool IsWoken() const { return static_cast<bool>(*cachedRectTransform); }
};

class FrameworkBehaviour : public TransformBehaviour {
 public:
  void Awake() override;

 protected:
  // The application root as it was when this component last woke.
  engine::Transient<engine::Ref<ApplicationBehaviour>> application;
  void AwakeFramework();
};

}  // namespace tapsmith
