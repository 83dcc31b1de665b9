#pragma once
// Game objects: a name, tag and layer, an active flag, a transform (always the
// first component) and further components. Objects without a parent sit at
// the root of a scene. Objects are owned by the engine; keep Ref<GameObject>
// handles, not pointers, across frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_handle.h"
#include "engine/transform.h"

namespace engine {

class GameObject : public Object {
 public:
  // A new object at the root of the active scene (or of the scene or
  // template being built). `rect` gives it a RectTransform.
  static GameObject* Create(std::string name = "GameObject", bool rect = false);
  static GameObject* CreateUI(std::string name) { return Create(std::move(name), true); }
  // Creates a child of `parent`.
  static GameObject* Create(std::string name, Transform* parent, bool rect = false);

  GameObject(const GameObject& other);
  ~GameObject() override;

  engine::Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const {
    return transform_ && transform_->IsRect() ? static_cast<RectTransform*>(transform_) : nullptr;
  }

  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Scene GetScene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
  }
  // Depth first in sibling order, self first; inactive objects are skipped
  // unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&found](const GameObject& go) {
      found = go.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&out](const GameObject& go) {
      auto cs = go.GetComponents<T>();
      out.insert(out.end(), cs.begin(), cs.end());
      return false;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* t = transform_; t; t = t->Parent()) {
      GameObject* go = t->gameObject();
      if (!includeInactive && !go->ActiveInHierarchy()) continue;
      if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Visits the subtree depth first, self first; stops when fn returns true.
  template <class Fn>
  bool Walk(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !ActiveInHierarchy()) return false;
    return WalkFrom(includeInactive, fn);
  }

  // Whether the object sits in a loaded (or loading) scene rather than in a
  // template.
  bool IsLive() const;

 private:
  friend class Engine;
  GameObject() = default;
  template <class Fn>
  bool WalkFrom(bool includeInactive, Fn& fn) const {
    if (fn(*this)) return true;
    for (Transform* child : transform_->Children()) {
      const GameObject* go = child->gameObject();
      if (!includeInactive && !go->ActiveSelf()) continue;
      if (go->WalkFrom(includeInactive, fn)) return true;
    }
    return false;
  }
  void Attach(std::unique_ptr<Component> component);

  bool activeSelf_ = true;
  uint32_t sceneId_ = 0;     // scene of the root; templates use the template store
  size_t ownerIndex_ = 0;    // position in the engine's object list
  size_t rootIndex_ = 0;     // a root's place in its scene's list of roots
  const GameObject* pooledFrom_ = nullptr;  // the original of a pooled instance's root
  engine::Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Calls `fn(handler)` on every enabled component of `go` that implements the
// interface H. The handlers are gathered first, so a handler may add or
// destroy components; one destroyed meanwhile is skipped. Returns whether
// there was any handler.
template <class H, class Fn>
bool ForEachHandler(GameObject* go, Fn&& fn) {
  if (!go) return false;
  // The handles of the first few handlers sit on the stack: events run on
  // every tap and should not allocate; more spill into a list.
  constexpr size_t kInline = 8;
  Ref<Component> inlineTargets[kInline];
  std::vector<Ref<Component>> moreTargets;
  size_t count = 0;
  for (const auto& c : go->Components()) {
    if (!dynamic_cast<H*>(c.get())) continue;
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && !b->IsActiveAndEnabled()) continue;
    if (count < kInline) {
      inlineTargets[count] = Ref<Component>(c.get());
    } else {
      moreTargets.emplace_back(c.get());
    }
    ++count;
  }
  for (size_t i = 0; i < count; ++i) {
    const Ref<Component>& r = i < kInline ? inlineTargets[i] : moreTargets[i - kInline];
    if (Component* c = r.get()) fn(*dynamic_cast<H*>(c));
  }
  return count > 0;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}

}  // namespace engine
