// Objects and components coming to life: creation, waking and sleeping
// trees, activation, enabling, re-parenting, and finding live objects.
#include "engine/engine.h"

#include "engine/engine_internal.h"

namespace engine {

using internal::AsBehaviour;

GameObject* Engine::NewObject(std::string name, bool rect, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  // Taken before the push, so the index is the object's own position: with three entries stored it
  // gets 3.
  go->ownerIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  t->gameObject_ = go;
  go->transform_ = t.get();
  go->components_.push_back(std::move(t));
  // Only a root records its scene and joins the scene's root list. Code that needs a child's scene
  // reads it from the root, as ObjectWakes does.
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.Add(go->transform_);
  } else {
    go->sceneId_ = buildingScene_ ? buildingScene_ : activeScene;
    if (SceneRecord* s = FindScene(go->sceneId_)) s->roots.Add(go);
  }
  return go;
}

void Engine::AttachComponent(GameObject* go, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = go;
  ++hierarchyVersion_;
  go->components_.push_back(std::move(component));
  // A component added to an inactive or still loading object stays asleep here; a later WakeTree
  // on that object reaches it.
  if (!go->ActiveInHierarchy() || !ObjectWakes(go)) return;
  WakeComponent(go, c);
}

// Awake once, then OnEnable when the behaviour is enabled and its object is
// still active after Awake.
void Engine::WakeComponent(GameObject* go, Component* c) {
  // Awake runs game code that may destroy the component or its object, so both are held by handles
  // and tested again before enabling.
  Ref<GameObject> keep(go);
  Ref<Component> alive(c);
  if (!c->awake_) {
    // Set before the call, so a nested wake from inside Awake does not run Awake a second time.
    c->awake_ = true;
    c->Awake();
  }
  if (!alive || !keep || !go->ActiveInHierarchy() || c->IsPendingDestroy() || !ObjectWakes(go)) return;
  if (Behaviour* b = AsBehaviour(c); b && b->enabled_ && !b->running_) EnableNow(b);
}

void Engine::EnableNow(Behaviour* b) {
  // Marked as running before OnEnable, so a handler that disables the behaviour at once reaches
  // DisableNow, and a nested wake does not enable it twice.
  b->running_ = true;
  Register(b);
  b->OnEnable();
}

void Engine::DisableNow(Behaviour* b) {
  b->running_ = false;
  Unregister(b);
  b->OnDisable();
}

// A scene's own objects wait while it is built, and wake together when the
// build ends (BuildScene); templates never wake. Every other object follows
// its activity at once, even while some scene or template is being built.
bool Engine::ObjectWakes(const GameObject* go) const {
  // The scene is looked up from the root, since a child's own sceneId_ is not kept up to date. An
  // id without a scene record means the object does not wake.
  const SceneRecord* s = FindScene(go->transform_->Root()->gameObject()->sceneId_);
  return s && s->state != SceneRecord::State::Loading;
}

void Engine::WakeTree(GameObject* go) {
  Ref<GameObject> keep(go);
  // Goes by index and reads the size again each turn, because Awake and OnEnable may add
  // components and move the vector's storage.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!keep || !go->ActiveInHierarchy()) return;
    Component* c = go->components_[i].get();
    if (!c->IsPendingDestroy()) WakeComponent(go, c);
  }
  if (!keep) return;
  // The children are copied into handles first, as waking one may destroy, move or add others. The
  // parent test below then skips a child that has since moved elsewhere.
  ScratchLists<Ref<GameObject>>::Borrow children(treeScratch_);
  for (Transform* t : go->transform_->Children()) children->emplace_back(t->gameObject());
  for (auto& child : *children) {
    if (!keep || !go->ActiveInHierarchy()) return;
    if (child && child->activeSelf_ && child->transform_->parent_ == go->transform_) WakeTree(child.get());
  }
}

void Engine::SleepTree(GameObject* go, bool stopRoutines) {
  Ref<GameObject> keep(go);
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!keep) return;
    if (Behaviour* b = AsBehaviour(go->components_[i].get())) {
      // Routines are stopped even for a behaviour that is not running; OnDisable goes only to
      // those that are.
      if (stopRoutines) StopRoutinesOf(b);
      if (b->running_) DisableNow(b);
    }
  }
  if (!keep) return;
  ScratchLists<Ref<GameObject>>::Borrow children(treeScratch_);
  for (Transform* t : go->transform_->Children()) children->emplace_back(t->gameObject());
  for (auto& child : *children)
    if (child && child->activeSelf_) SleepTree(child.get(), stopRoutines);
}

void Engine::SetObjectActive(GameObject* go, bool active) {
  if (go->activeSelf_ == active) return;
  bool was = go->ActiveInHierarchy();
  go->activeSelf_ = active;
  bool now = go->ActiveInHierarchy();
  // Under an inactive parent both values are false, so only the flag changes and no callbacks run.
  // The new flag counts once the parent is activated.
  if (was == now || !ObjectWakes(go)) return;
  if (now) {
    WakeTree(go);
  } else {
    SleepTree(go, true);
  }
}

void Engine::SetBehaviourEnabled(Behaviour* b, bool enabled) {
  if (b->enabled_ == enabled) return;
  // Stored even when nothing can happen yet, because WakeComponent reads it when the object wakes.
  b->enabled_ = enabled;
  GameObject* go = b->gameObject_;
  if (!go || b->IsPendingDestroy() || !go->ActiveInHierarchy() || !ObjectWakes(go)) return;
  if (enabled) {
    if (!b->awake_) {
      b->awake_ = true;
      b->Awake();
    }
    // Awake may have changed enabled_ or already started the behaviour through a nested call, so
    // both are read again.
    if (b->enabled_ && !b->running_) EnableNow(b);
  } else if (b->running_) {
    DisableNow(b);
  }
}

void Engine::Reparent(Transform* t, Transform* newParent) {
  GameObject* go = t->gameObject();
  bool wasRunning = go->ActiveInHierarchy() && ObjectWakes(go);
  Transform* old = t->parent_;
  ++hierarchyVersion_;
  // Must be read before the link to the old parent is cut: a child that becomes a root stays in
  // the scene of its old root.
  uint32_t scene = old ? old->Root()->gameObject()->sceneId_ : go->sceneId_;
  if (old) {
    old->children_.Remove(t);
  } else if (SceneRecord* s = FindScene(go->sceneId_)) {
    s->roots.Remove(go);
  }
  t->parent_ = newParent;
  if (newParent) {
    newParent->children_.Add(t);
  } else {
    go->sceneId_ = scene;
    if (SceneRecord* s = FindScene(scene)) s->roots.Add(go);
  }
  bool nowRunning = go->ActiveInHierarchy() && ObjectWakes(go);
  // Compares the state before and after the move, so going from one running parent to another
  // raises no OnDisable or OnEnable.
  if (!wasRunning && nowRunning) {
    WakeTree(go);
  } else if (wasRunning && !nowRunning) {
    SleepTree(go, true);
  }
}

std::vector<GameObject*> Engine::LiveObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && o->IsLive()) out.push_back(o.get());
  return out;
}

// Returns the first match in storage order. Inactive objects and those marked for destruction are
// passed over, while LiveObjects does not filter on either.
GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && o->IsLive() && !o->IsPendingDestroy() && o->ActiveInHierarchy() && o->tag == tag) return o.get();
  return nullptr;
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && o->IsLive() && !o->IsPendingDestroy() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
  return nullptr;
}

}  // namespace engine
