#pragma once
// Untyped callback arguments and two-argument callbacks.
//
// A `Var` holds nothing, a handle to an engine object, or a boxed value.
// Vars compare by identity: two handles to the same object are equal, a
// handle stays equal to other handles of its object after the object is
// destroyed (and to nothing else), and a boxed value equals only copies of
// the same box, never a new box holding the same number.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/object.h"
#include "engine/scene_handle.h"

namespace engine {

class Var {
 public:
  using Boxed = std::variant<bool, int, float, glm::vec2, glm::vec3, std::string, Scene>;

  Var() = default;
  Var(std::nullptr_t) {}  // NOLINT
  template <class T>
  Var(const Ref<T>& ref) : object_(ref.Slot()) {}  // NOLINT
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Var(T* object) : object_(object ? object->Slot() : nullptr) {}  // NOLINT

  // A new box: equal only to copies of itself.
  template <class T>
  static Var Box(T value) {
    Var v;
    v.box_ = std::make_shared<const Boxed>(Boxed(std::move(value)));
    return v;
  }
  static Var Box(const char* text) { return Box(std::string(text)); }

  // Holds no live object and no value (a handle to a destroyed object reads
  // as none here).
  bool IsNone() const { return !box_ && !(object_ && object_->object); }
  // Was given nothing at all: a handle, even to a destroyed object, is not null.
  bool IsNull() const { return !box_ && !object_; }
  bool IsObject() const { return object_ && object_->object; }
  template <class T>
  bool Is() const {
    if constexpr (std::is_base_of_v<Object, T>) {
      return As<T>() != nullptr;
    } else {
      return box_ && std::holds_alternative<T>(*box_);
    }
  }
  // Boxed value, or the type's default when the var holds something else.
  template <class T>
  T Get() const {
    if (box_ && std::holds_alternative<T>(*box_)) return std::get<T>(*box_);
    return T{};
  }
  // The object when it is (a subclass of) T.
  template <class T>
  T* As() const {
    return object_ && object_->object ? dynamic_cast<T*>(object_->object) : nullptr;
  }
  Object* AsObject() const { return object_ ? object_->object : nullptr; }
  bool operator==(const Var& o) const {
    if (box_ || o.box_) return box_ == o.box_;
    return object_ == o.object_;  // each object has one slot for its whole life
  }
  std::string ToString() const;

 private:
  std::shared_ptr<ObjectSlot> object_;
  std::shared_ptr<const Boxed> box_;
};

// A callable of the shape (wParam, lParam). Two callbacks are equal when they
// call the same method on the same target. A callback whose target has been
// destroyed is dropped: it reads as empty and calling it does nothing.
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT

  template <class T, class C>
  static Callback Of(T* target, void (C::*method)(Var, Var)) {
    static_assert(std::is_base_of_v<Object, T> && std::is_base_of_v<C, T>);
    Callback cb;
    if (!target) return cb;
    cb.target_ = Ref<Object>(target);
    cb.hasTarget_ = true;
    cb.type_ = std::type_index(typeid(C));
    static_assert(sizeof(method) <= sizeof(cb.key_));
    std::memcpy(cb.key_, &method, sizeof(method));
    cb.call_ = [method](Object* t, Var w, Var l) {
      C* self = static_cast<T*>(t);
      (self->*method)(std::move(w), std::move(l));
    };
    return cb;
  }
  static Callback Of(void (*function)(Var, Var));
  // A callback with no method identity: equal only to copies of itself.
  static Callback Lambda(std::function<void(Var, Var)> fn);
  // Bound to a target: dropped once the target is gone, equal to copies only.
  static Callback Lambda(Ref<Object> target, std::function<void(Var, Var)> fn);

  explicit operator bool() const { return call_ && (!hasTarget_ || target_); }
  void operator()(Var wParam, Var lParam) const;
  bool operator==(const Callback& o) const;
  Object* Target() const { return target_.get(); }
  std::string ToString() const;

 private:
  Ref<Object> target_;
  bool hasTarget_ = false;
  std::type_index type_ = std::type_index(typeid(void));
  unsigned char key_[16] = {};
  std::shared_ptr<const void> identity_;  // lambdas: identity of the original
  std::function<void(Object*, Var, Var)> call_;
};

// Makes a callback from a method on `this`: FUNC(&NoteBehaviour::funcHammer).
#define ENGINE_FUNC(method) ::engine::Callback::Of(this, method)

}  // namespace engine
