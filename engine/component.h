#pragma once
// Components and behaviours.
//
// A component sits on one game object. Behaviours are components with an
// enabled flag and the frame callbacks. The engine calls, for each behaviour:
//   Awake       once, when its object is first active in a loaded scene
//               (inside AddComponent or Instantiate when it already is);
//   OnEnable    at every activation, after Awake;
//   Start       once, before its first Update, only while enabled; a
//               behaviour enabled during a frame's updates starts next frame;
//   Update, LateUpdate (after every Update), FixedUpdate (each fixed step);
//   OnDisable, OnDestroy;
//   OnApplicationPause, OnApplicationFocus, OnApplicationQuit.
// Components are cloned by copy construction (ENGINE_COMPONENT); handles to
// objects inside the cloned tree are redirected to the clones.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;
class Behaviour;
class Engine;
struct RoutineState;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other) {}
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  engine::Transform* transform() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  virtual const char* TypeName() const = 0;
  bool IsAwake() const { return awake_; }

 protected:
  // Lifecycle callbacks shared by every component.
  virtual void Awake() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;  // the owner; set by the engine
  bool awake_ = false;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other)
      : Component(other), enabled_(other.enabled_), lateUpdateLast_(other.lateUpdateLast_) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object is active in a loaded scene.
  bool IsActiveAndEnabled() const { return running_; }

  // Routines (see routine.h).
  class Coroutine StartCoroutine(class Routine routine);
  void StopCoroutine(const class Coroutine& routine);
  void StopAllCoroutines();

 protected:
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Runs this behaviour's LateUpdate after every other LateUpdate of the
  // frame (set before it is enabled; copied to clones).
  void SetLateUpdateLast(bool last) { lateUpdateLast_ = last; }

 private:
  friend class Engine;
  bool enabled_ = true;
  bool lateUpdateLast_ = false;
  bool running_ = false;   // OnEnable called and no OnDisable since
  bool started_ = false;
  bool startQueued_ = false;
  size_t liveIndex_ = 0;   // position in the engine's update list while running
};

// A component type known at run time, for adding components by type.
struct ComponentType {
  std::type_index type = std::type_index(typeid(void));
  const char* name = "";
  std::unique_ptr<Component> (*make)() = nullptr;
  explicit operator bool() const { return make != nullptr; }
  bool operator==(const ComponentType& o) const { return type == o.type; }
};

template <class T>
ComponentType TypeOf() {
  return ComponentType{std::type_index(typeid(T)), typeid(T).name(),
                       []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }};
}

}  // namespace engine

// Declares a concrete component class: cloning by copy and its type name.
#define ENGINE_COMPONENT(T)                                                                        \
 public:                                                                                           \
  std::unique_ptr<::engine::Component> CloneComponent() const override {                         \
    return std::make_unique<T>(*this);                                                             \
  }                                                                                                \
  const char* TypeName() const override { return #T; }                                             \
                                                                                                   \
 private:
