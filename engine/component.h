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
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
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
  // Gives this component the state a clone of `source` (of the same type)
  // starts with, for an object reused as a new instance; false when the type
  // cannot be assigned, and the object is then not reused.
  virtual bool AssignFrom(const Component& source) = 0;
  // The frame callbacks (FrameCallback bits) the type declares below
  // Behaviour, and the type that answered.
  virtual unsigned FrameCallbacks(const std::type_info*& answeredBy) const {
    answeredBy = nullptr;
    return ~0u;
  }
  bool IsAwake() const { return awake_; }

 protected:
  Component& operator=(const Component& other) {
    Object::operator=(other);
    return *this;
  }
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

  enum FrameCallback : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object is active in a loaded scene.
  bool IsActiveAndEnabled() const { return running_; }

  // Routines (see routine.h).
  class Coroutine StartCoroutine(class Routine routine);
  void StopCoroutine(const class Coroutine& routine);
  void StopAllCoroutines();

 protected:
  Behaviour& operator=(const Behaviour& other) {
    Component::operator=(other);
    enabled_ = other.enabled_;
    lateUpdateLast_ = other.lateUpdateLast_;
    return *this;
  }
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
  void SetLateUpdateLast(bool last);

 private:
  friend class Engine;
  bool enabled_ = true;
  bool lateUpdateLast_ = false;
  bool running_ = false;   // OnEnable called and no OnDisable since
  bool started_ = false;
  bool startQueued_ = false;
  size_t liveIndex_ = 0;   // position in the engine's update list while running
  uint32_t runningLists_ = 0;  // the engine's running lists (by type) that hold it
  size_t runningSlot_ = 0;     // its place in the last of them it joined (or was moved in)
  // Its routines not yet done, in the order they started (the engine's
  // list holds them too), so that stopping them reads only its own.
  Transient<std::vector<std::shared_ptr<RoutineState>>> routines_;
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

namespace engine::detail {
// Whether the type reached through `Self` declares frame callback `Fn` below
// Behaviour: `&Self::Fn` names the class that declares it. An inaccessible
// declaration counts as declared.
template <class Pointer>
constexpr unsigned DeclaredBelowBehaviour(unsigned bit) {
  return std::is_same_v<Pointer, void (::engine::Behaviour::*)()> ? 0u : bit;
}
}  // namespace engine::detail

// Declares a concrete component class: cloning by copy, reuse by assignment,
// its type name and the frame callbacks it declares.
#define ENGINE_COMPONENT(T)                                                                        \
 public:                                                                                           \
  std::unique_ptr<::engine::Component> CloneComponent() const override {                         \
    return std::make_unique<T>(*this);                                                             \
  }                                                                                                \
  bool AssignFrom(const ::engine::Component& source) override {                                  \
    if constexpr (std::is_copy_assignable_v<T>) {                                                  \
      *this = static_cast<const T&>(source);                                                       \
      return true;                                                                                 \
    } else {                                                                                       \
      return false;                                                                                \
    }                                                                                              \
  }                                                                                                \
  const char* TypeName() const override { return #T; }                                             \
  unsigned FrameCallbacks(const std::type_info*& answeredBy) const override {                    \
    answeredBy = &typeid(T);                                                                       \
    return EngineDeclaredCallbacks<T>();                                                           \
  }                                                                                                \
                                                                                                   \
 private:                                                                                          \
  template <class EngineSelf>                                                                      \
  static constexpr unsigned EngineDeclaredCallbacks() {                                            \
    if constexpr (std::is_base_of_v<::engine::Behaviour, EngineSelf>) {                            \
      unsigned calls = 0;                                                                          \
      if constexpr (requires { &EngineSelf::FixedUpdate; }) {                                      \
        calls |= ::engine::detail::DeclaredBelowBehaviour<decltype(&EngineSelf::FixedUpdate)>(::engine::Behaviour::kFixedUpdate); \
      } else {                                                                                     \
        calls |= ::engine::Behaviour::kFixedUpdate;                                                                              \
      }                                                                                            \
      if constexpr (requires { &EngineSelf::Update; }) {                                           \
        calls |= ::engine::detail::DeclaredBelowBehaviour<decltype(&EngineSelf::Update)>(::engine::Behaviour::kUpdate);      \
      } else {                                                                                     \
        calls |= ::engine::Behaviour::kUpdate;                                                                              \
      }                                                                                            \
      if constexpr (requires { &EngineSelf::LateUpdate; }) {                                       \
        calls |= ::engine::detail::DeclaredBelowBehaviour<decltype(&EngineSelf::LateUpdate)>(::engine::Behaviour::kLateUpdate);  \
      } else {                                                                                     \
        calls |= ::engine::Behaviour::kLateUpdate;                                                                              \
      }                                                                                            \
      return calls;                                                                                \
    } else {                                                                                       \
      return ~0u;                                                                                  \
    }                                                                                              \
  }                                                                                                \
                                                                                                   \
 private:
