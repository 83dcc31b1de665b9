#pragma once
// Engine objects and weak handles.
//
// Every engine object (game object, component, asset) owns a small shared
// slot that points back at it. Handles (`Ref<T>`) keep the slot, not the
// object: when the object goes away the slot is emptied and every handle to it
// reads as none. Game code keeps only handles, so "does it still exist?" is a
// plain boolean test everywhere.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Object;

struct ObjectSlot {
  Object* object = nullptr;
  uint64_t id = 0;
};

// While a tree is being cloned, copies of objects take the slots prepared for
// them and copies of handles into the source tree are redirected to the clone.
class CloneContext {
 public:
  using Entry = std::pair<const ObjectSlot*, std::shared_ptr<ObjectSlot>>;
  // `storage` holds the map (a list the caller keeps, so a clone need not
  // allocate one); it is emptied when the context ends.
  explicit CloneContext(std::vector<Entry>& storage);
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;
  // Prepares the clone's slot for a source object's slot.
  void Map(const std::shared_ptr<ObjectSlot>& from, std::shared_ptr<ObjectSlot> to);
  std::shared_ptr<ObjectSlot> Lookup(const std::shared_ptr<ObjectSlot>& from) const;
  static CloneContext* Current();

 private:
  std::vector<Entry>& map_;
  mutable bool sorted_ = true;  // sorted by source slot, for lookups
  CloneContext* previous_;
};

class Object {
 public:
  Object();
  Object(const Object& other);
  virtual ~Object();

  // A fresh slot with a new instance id (used when preparing a clone).
  static std::shared_ptr<ObjectSlot> NewSlot();
  uint64_t InstanceId() const { return slot_->id; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }
  // Marked for destruction at the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }

 protected:
  // Gives an object that is reused for a new instance the state a copy of
  // `other` starts with; the object keeps its own slot.
  Object& operator=(const Object& other) {
    name_ = other.name_;
    pendingDestroy_ = false;
    return *this;
  }
  std::string name_;
  bool pendingDestroy_ = false;
  friend class Engine;
  friend class GameObject;

 private:
  // Handles to the object read as none from now on.
  void Retire() { slot_->object = nullptr; }
  // Back in use as a new instance with a new id: the old slot is taken again
  // when no handle still holds it, so handles to the old instance never see
  // the new one.
  void Revive();
  std::shared_ptr<ObjectSlot> slot_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) : slot_(object ? object->Slot() : nullptr) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : slot_(other.Slot()) {}  // NOLINT
  Ref(const Ref& other) : slot_(Remap(other.slot_)) {}
  Ref(Ref&&) noexcept = default;
  Ref& operator=(const Ref& other) {
    slot_ = Remap(other.slot_);
    return *this;
  }
  Ref& operator=(Ref&&) noexcept = default;

  T* get() const { return slot_ && slot_->object ? static_cast<T*>(slot_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* o) const { return get() == o; }
  const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }
  void Reset() { slot_.reset(); }

 private:
  static std::shared_ptr<ObjectSlot> Remap(const std::shared_ptr<ObjectSlot>& s) {
    if (CloneContext* ctx = CloneContext::Current()) {
      if (auto mapped = ctx->Lookup(s)) return mapped;
    }
    return s;
  }
  std::shared_ptr<ObjectSlot> slot_;
};

// Checked down-cast of a handle.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.get()));
}

// A field that is not copied when its component is cloned: the clone starts
// with a default value (runtime caches, per-instance state).
template <class T>
class Transient {
 public:
  Transient() = default;
  Transient(T value) : value_(std::move(value)) {}  // NOLINT
  Transient(const Transient&) : value_() {}
  // Assigning (reusing a component for a new instance) starts over from the
  // default value as a copy does, keeping a container's storage.
  Transient& operator=(const Transient&) {
    if constexpr (requires { value_.clear(); }) {
      value_.clear();
    } else if constexpr (requires { value_.ClearKeepingStorage(); }) {
      value_.ClearKeepingStorage();
    } else {
      value_ = T{};
    }
    return *this;
  }
  Transient& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  T& get() { return value_; }
  const T& get() const { return value_; }

 private:
  T value_{};
};

}  // namespace engine
