// Cloning object trees (Instantiate) and the pool of kept trees behind
// InstantiatePooled.
#include "engine/engine.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/log.h"
#include "engine/engine_internal.h"

namespace engine {

using internal::AsBehaviour;
using internal::CollectTree;

GameObject* Engine::Clone(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  GameObject* root = CloneTree(original);
  PlaceInstance(root, original, parent, worldPositionStays);
  return root;
}

// Copies the tree, not yet placed or woken.
GameObject* Engine::CloneTree(const GameObject* original) {
  ScratchLists<const GameObject*>::Borrow sourceList(sourceScratch_);
  std::vector<const GameObject*>& sources = *sourceList;
  CollectTree(original, sources);
  std::vector<GameObject*> clones;
  clones.reserve(sources.size());
  {
    ScratchLists<CloneContext::Entry>::Borrow map(cloneMapScratch_);
    CloneContext context(*map);
    for (const GameObject* src : sources) {
      context.Map(src->Slot(), Object::NewSlot());
      for (const auto& c : src->components_) context.Map(c->Slot(), Object::NewSlot());
    }
    for (const GameObject* src : sources) {
      auto owned = std::unique_ptr<GameObject>(new GameObject(*src));
      GameObject* go = owned.get();
      go->ownerIndex_ = objects_.size();
      objects_.push_back(std::move(owned));
      for (const auto& c : src->components_) {
        if (c->IsPendingDestroy()) continue;
        std::unique_ptr<Component> copy = c->CloneComponent();
        const Component& made = *copy;
        const Component& original = *c;
        if (typeid(made) != typeid(original)) {
          Log::Error(std::string("component type ") + typeid(original).name() +
                     " lacks ENGINE_COMPONENT; cannot clone it");
          std::abort();
        }
        copy->gameObject_ = go;
        go->components_.push_back(std::move(copy));
      }
      go->transform_ = static_cast<Transform*>(go->components_.front().get());
      clones.push_back(go);
    }
  }
  // Rebuild the hierarchy links between the clones.
  for (size_t i = 0; i < sources.size(); ++i) {
    for (Transform* child : sources[i]->transform_->Children()) {
      auto it = std::find(sources.begin(), sources.end(), child->gameObject());
      GameObject* cc = clones[static_cast<size_t>(it - sources.begin())];
      cc->transform_->parent_ = clones[i]->transform_;
      clones[i]->transform_->children_.Add(cc->transform_);
    }
  }
  return clones.front();
}

// Names a new instance's root, places it under `parent` (or at the root of
// the scene being built, else the active one) and wakes it.
void Engine::PlaceInstance(GameObject* root, const GameObject* original, Transform* parent, bool worldPositionStays) {
  root->name_.assign(original->name_).append("(Clone)");
  glm::vec3 worldPos = original->transform_->Position();
  glm::quat worldRot = original->transform_->Rotation();
  if (parent) {
    root->transform_->parent_ = parent;
    parent->children_.Add(root->transform_);
  } else {
    root->sceneId_ = buildingScene_ ? buildingScene_ : activeScene;
    if (SceneRecord* s = FindScene(root->sceneId_)) s->roots.Add(root);
  }
  if (worldPositionStays) {
    root->transform_->SetPosition(worldPos);
    root->transform_->SetRotation(worldRot);
  }
  if (root->ActiveInHierarchy() && ObjectWakes(root)) WakeTree(root);
}

Engine::Pool* Engine::FindPool(const GameObject* original) {
  for (Pool& pool : pools_)
    if (pool.original.get() == original) return &pool;
  return nullptr;
}

GameObject* Engine::ClonePooled(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  Pool* pool = FindPool(original);
  if (!pool) {
    pools_.push_back(Pool{Ref<GameObject>(const_cast<GameObject*>(original)), {}, 0});
    pool = &pools_.back();
  }
  GameObject* root = pool->kept > 0 ? TakeFromPool(*pool) : nullptr;
  if (!root) root = CloneTree(original);
  root->pooledFrom_ = original;
  PlaceInstance(root, original, parent, worldPositionStays);
  return root;
}

// A kept tree back in use: each object and component gets a live handle
// slot with a new id and the state a clone of its original starts with.
GameObject* Engine::TakeFromPool(Pool& pool) {
  const GameObject* original = pool.original.get();
  std::vector<std::unique_ptr<GameObject>>& tree = pool.trees[--pool.kept];
  ScratchLists<const GameObject*>::Borrow sources(sourceScratch_);
  CollectTree(original, *sources);
  // A live original may have changed since the tree was kept: a tree that no
  // longer matches it is freed, and the caller clones afresh.
  bool matches = sources->size() == tree.size();
  for (size_t i = 0; matches && i < tree.size(); ++i) {
    const auto& mine = tree[i]->components_;
    const auto& theirs = (*sources)[i]->components_;
    matches = mine.size() == theirs.size();
    for (size_t j = 0; matches && j < mine.size(); ++j) {
      const Component& a = *mine[j];
      const Component& b = *theirs[j];
      matches = typeid(a) == typeid(b);
    }
  }
  if (!matches) {
    tree.clear();
    return nullptr;
  }
  for (auto& go : tree) {
    go->Revive();
    for (auto& c : go->components_) c->Revive();
  }
  {
    ScratchLists<CloneContext::Entry>::Borrow map(cloneMapScratch_);
    CloneContext context(*map);
    for (size_t i = 0; i < tree.size(); ++i) {
      const GameObject* src = (*sources)[i];
      context.Map(src->Slot(), tree[i]->Slot());
      for (size_t j = 0; j < src->components_.size(); ++j)
        context.Map(src->components_[j]->Slot(), tree[i]->components_[j]->Slot());
    }
    for (size_t i = 0; i < tree.size(); ++i) {
      const GameObject* src = (*sources)[i];
      GameObject* go = tree[i].get();
      go->name_ = src->name_;
      go->pendingDestroy_ = false;
      go->tag = src->tag;
      go->layer = src->layer;
      go->activeSelf_ = src->activeSelf_;
      go->sceneId_ = 0;
      go->pooledFrom_ = nullptr;
      for (size_t j = 0; j < src->components_.size(); ++j) go->components_[j]->AssignFrom(*src->components_[j]);
    }
  }
  for (auto& go : tree) {
    go->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(go));
  }
  GameObject* root = objects_[objects_.size() - tree.size()].get();
  tree.clear();  // the list stays, with its storage, for the next tree kept
  return root;
}

// Keeps a destroyed pooled tree (unlinked, its callbacks run) for its
// original's next instance. False when it cannot be kept: the pool is full,
// the engine is closing, or the tree no longer has its original's shape
// (objects or components were added or removed, or a type cannot be
// assigned); it is then freed as any object.
bool Engine::KeepInPool(GameObject* root, const std::vector<GameObject*>& tree) {
  Pool* pool = tearingDown_ ? nullptr : FindPool(root->pooledFrom_);
  if (!pool || !pool->original || pool->kept == kPoolLimit) return false;
  ScratchLists<const GameObject*>::Borrow sources(sourceScratch_);
  CollectTree(pool->original.get(), *sources);
  if (sources->size() != tree.size()) return false;
  for (size_t i = 0; i < tree.size(); ++i) {
    const GameObject* src = (*sources)[i];
    const GameObject* go = tree[i];
    if (src->transform_->ChildCount() != go->transform_->ChildCount()) return false;
    if (src->components_.size() != go->components_.size()) return false;
    if (go->ownerIndex_ >= objects_.size() || objects_[go->ownerIndex_].get() != go) return false;
    for (size_t j = 0; j < src->components_.size(); ++j) {
      const Component& a = *src->components_[j];
      const Component& b = *go->components_[j];
      if (a.IsPendingDestroy() || b.IsPendingDestroy() || typeid(a) != typeid(b)) return false;
    }
  }
  // Reset now, so the kept tree holds no handles to other objects (nor
  // their slots) while it waits; handles into the tree go back to the
  // original's objects until it is taken again.
  for (size_t i = 0; i < tree.size(); ++i) {
    const GameObject* src = (*sources)[i];
    for (size_t j = 0; j < src->components_.size(); ++j) {
      if (!tree[i]->components_[j]->AssignFrom(*src->components_[j])) return false;
    }
  }
  if (pool->kept == pool->trees.size()) pool->trees.emplace_back();
  std::vector<std::unique_ptr<GameObject>>& kept = pool->trees[pool->kept++];
  for (GameObject* o : tree) {
    size_t index = o->ownerIndex_;
    kept.push_back(std::move(objects_[index]));
    objectHoles_ = true;
    o->Retire();
    for (auto& c : o->components_) {
      c->Retire();
      if (auto* b = AsBehaviour(c.get())) {
        b->started_ = false;
        b->startQueued_ = false;
        b->routines_->clear();  // its routines' handles to it died with Retire
      }
    }
  }
  root->pooledFrom_ = nullptr;
  return true;
}

}  // namespace engine
