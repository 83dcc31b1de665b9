// Destroying objects and components: at the end of the frame or at once.
#include "engine/engine.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/engine_internal.h"

namespace engine {

using internal::AsBehaviour;
using internal::CollectTree;

void Engine::DestroyDeferred(Object* object) {
  if (!object || object->pendingDestroy_) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Warning("a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  // Also makes a repeated call return early, so the object is queued once.
  object->pendingDestroy_ = true;
  // A component being destroyed is no longer found on its object.
  if (dynamic_cast<Component*>(object)) ++hierarchyVersion_;
  destroyQueue_.emplace_back(object);
}

void Engine::DestroyNow(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(c);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (dynamic_cast<Transform*>(c)) return;
  // The callbacks below may destroy this component themselves; `keep` then turns null and `c` must
  // not be touched again.
  Ref<Component> keep(c);
  c->pendingDestroy_ = true;
  ++hierarchyVersion_;
  if (Behaviour* b = AsBehaviour(c)) {
    StopRoutinesOf(b);
    if (b->running_) DisableNow(b);
  }
  if (keep && c->awake_) {
    // Cleared before the call, so a nested destroy from OnDestroy cannot run the callback twice.
    c->awake_ = false;
    c->OnDestroy();
  }
  if (!keep) return;
  GameObject* go = c->gameObject_;
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyObjectNow(GameObject* go) {
  Ref<GameObject> keep(go);
  go->pendingDestroy_ = true;
  // Puts active objects to sleep before any OnDestroy runs.
  if (go->IsLive() && go->ActiveInHierarchy()) SleepTree(go, true);
  if (!keep) return;
  ScratchLists<GameObject*>::Borrow treeList(destroyTreeScratch_);
  std::vector<GameObject*>& tree = *treeList;
  CollectTree(go, tree);
  ScratchLists<Ref<Component>>::Borrow awakeList(destroyAwakeScratch_);
  // Collected as handles before the first callback, because an OnDestroy may free components later
  // in the list; those entries read as null and are skipped.
  std::vector<Ref<Component>>& awake = *awakeList;
  for (GameObject* o : tree) {
    o->pendingDestroy_ = true;
    for (auto& c : o->components_) {
      if (Behaviour* b = AsBehaviour(c.get())) StopRoutinesOf(b);
      if (c->awake_) awake.emplace_back(c.get());
    }
  }
  for (auto& c : awake) {
    if (!c) continue;
    c->awake_ = false;
    c->OnDestroy();
  }
  if (!keep) return;
  // Unlink from the parent or the scene.
  if (Transform* parent = go->transform_->parent_) {
    parent->children_.Remove(go->transform_);
    go->transform_->parent_ = nullptr;
  } else {
    // An object without a parent is listed among its scene's roots; with no such scene record
    // there is nothing to unlink.
    SceneRecord* s = go->sceneId_ == kPersistentScene ? &persistent : FindScene(go->sceneId_);
    if (s) s->roots.Remove(go);
  }
  // The callbacks may have added or freed children, so the earlier raw pointers can be stale and
  // the tree is read again.
  tree.clear();
  CollectTree(go, tree);
  for (GameObject* o : tree) {
    for (auto& c : o->components_)
      if (Behaviour* b = AsBehaviour(c.get()); b && b->running_) {
        // A behaviour still running at this point leaves the update list without an OnDisable
        // call, before its memory can go.
        b->running_ = false;
        Unregister(b);
      }
  }
  // A tree accepted by the pool stays allocated, so the freeing below is skipped.
  if (go->pooledFrom_ && KeepInPool(go, tree)) return;
  // Free children before parents; the hierarchy links die with them.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    size_t index = (*it)->ownerIndex_;
    // Frees the object only if its recorded slot really holds it. The slot is left null rather
    // than erased, which keeps the other objects' indices valid, and objectHoles_ records that
    // gaps exist.
    if (index < objects_.size() && objects_[index].get() == *it) {
      objects_[index].reset();
      objectHoles_ = true;
    }
  }
}

}  // namespace engine
