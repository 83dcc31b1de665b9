#include "engine/engine.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/log.h"
#include "engine/prefs.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;

Behaviour* AsBehaviour(Component* c) { return dynamic_cast<Behaviour*>(c); }

void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->Children()) CollectTree(child->gameObject(), out);
}
void CollectTree(const GameObject* go, std::vector<const GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->Children()) CollectTree(child->gameObject(), out);
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  previous_ = gCurrent;
  gCurrent = this;
  if (config_.memoryPrefs) {
    prefs_ = std::make_unique<PrefsStore>(":memory:");
  } else {
    prefs_ = std::make_unique<PrefsStore>(config_.prefsPath.empty() ? PrefsStore::DefaultPath() : config_.prefsPath);
  }
  // The engine always has a scene, so objects made before the first load
  // have a home.
  SceneRecord untitled;
  untitled.id = nextSceneId_++;
  untitled.name = "Untitled";
  untitled.state = SceneRecord::State::Loaded;
  activeScene = untitled.id;
  scenes.push_back(std::move(untitled));
  persistent.id = kPersistentScene;
  persistent.name = "DontDestroyOnLoad";
  persistent.state = SceneRecord::State::Loaded;
}

Engine::~Engine() {
  tearingDown_ = true;
  for (auto& s : routines_) {
    if (s->handle) s->handle.destroy();
    s->handle = {};
    s->done = true;
  }
  routines_.clear();
  // Tear the scenes down with their callbacks, then the templates.
  for (auto& scene : scenes) {
    auto roots = scene.roots;
    for (GameObject* root : roots) {
      Ref<GameObject> r(root);
      if (r) DestroyObjectNow(root);
    }
  }
  auto kept = persistent.roots;
  for (GameObject* root : kept) {
    Ref<GameObject> r(root);
    if (r) DestroyObjectNow(root);
  }
  for (auto& o : objects_) {
    if (o && o->transform()->Parent() == nullptr) {
      Ref<GameObject> r(o.get());
      if (r) DestroyObjectNow(o.get());
    }
  }
  objects_.clear();
  pools_.clear();
  assets.clear();
  modules_.clear();
  // Only the current engine hands "current" back; an older engine that dies
  // after a newer one started leaves the newer one current.
  if (gCurrent == this) gCurrent = previous_;
}

Engine& Engine::Current() {
  if (!gCurrent) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *gCurrent;
}
Engine* Engine::CurrentOrNull() { return gCurrent; }

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name, bool rect, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  go->ownerIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  t->gameObject_ = go;
  go->transform_ = t.get();
  go->components_.push_back(std::move(t));
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  } else {
    go->sceneId_ = buildingScene_ ? buildingScene_ : activeScene;
    if (SceneRecord* s = FindScene(go->sceneId_)) s->roots.push_back(go);
  }
  return go;
}

void Engine::AttachComponent(GameObject* go, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = go;
  go->components_.push_back(std::move(component));
  if (wakeSuspended_ || !go->IsLive() || !go->ActiveInHierarchy()) return;
  WakeComponent(go, c);
}

// Awake once, then OnEnable when the behaviour is enabled and its object is
// still active after Awake.
void Engine::WakeComponent(GameObject* go, Component* c) {
  Ref<GameObject> keep(go);
  Ref<Component> alive(c);
  if (!c->awake_) {
    c->awake_ = true;
    c->Awake();
  }
  if (!alive || !keep || !go->ActiveInHierarchy() || c->IsPendingDestroy()) return;
  if (Behaviour* b = AsBehaviour(c); b && b->enabled_ && !b->running_) EnableNow(b);
}

void Engine::EnableNow(Behaviour* b) {
  b->running_ = true;
  Register(b);
  b->OnEnable();
}

void Engine::DisableNow(Behaviour* b) {
  b->running_ = false;
  Unregister(b);
  b->OnDisable();
}

void Engine::WakeTree(GameObject* go) {
  Ref<GameObject> keep(go);
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!keep || !go->ActiveInHierarchy()) return;
    Component* c = go->components_[i].get();
    if (!c->IsPendingDestroy()) WakeComponent(go, c);
  }
  if (!keep) return;
  ScratchLists<Ref<GameObject>>::Borrow children(treeScratch_);
  for (Transform* t : go->transform_->children_) children->emplace_back(t->gameObject());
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
      if (stopRoutines) StopRoutinesOf(b);
      if (b->running_) DisableNow(b);
    }
  }
  if (!keep) return;
  ScratchLists<Ref<GameObject>>::Borrow children(treeScratch_);
  for (Transform* t : go->transform_->children_) children->emplace_back(t->gameObject());
  for (auto& child : *children)
    if (child && child->activeSelf_) SleepTree(child.get(), stopRoutines);
}

void Engine::SetObjectActive(GameObject* go, bool active) {
  if (go->activeSelf_ == active) return;
  bool was = go->ActiveInHierarchy();
  go->activeSelf_ = active;
  bool now = go->ActiveInHierarchy();
  if (wakeSuspended_ || !go->IsLive() || was == now) return;
  if (now) {
    WakeTree(go);
  } else {
    SleepTree(go, true);
  }
}

void Engine::SetBehaviourEnabled(Behaviour* b, bool enabled) {
  if (b->enabled_ == enabled) return;
  b->enabled_ = enabled;
  GameObject* go = b->gameObject_;
  if (!go || wakeSuspended_ || !go->IsLive() || !go->ActiveInHierarchy() || b->IsPendingDestroy()) return;
  if (enabled) {
    if (!b->awake_) {
      b->awake_ = true;
      b->Awake();
    }
    if (b->enabled_ && !b->running_) EnableNow(b);
  } else if (b->running_) {
    DisableNow(b);
  }
}

void Engine::Reparent(Transform* t, Transform* newParent) {
  GameObject* go = t->gameObject();
  bool wasActive = go->ActiveInHierarchy();
  bool wasLive = go->IsLive();
  Transform* old = t->parent_;
  uint32_t scene = old ? old->Root()->gameObject()->sceneId_ : go->sceneId_;
  if (old) {
    std::erase(old->children_, t);
  } else if (SceneRecord* s = FindScene(go->sceneId_)) {
    std::erase(s->roots, go);
  }
  t->parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(t);
  } else {
    go->sceneId_ = scene;
    if (SceneRecord* s = FindScene(scene)) s->roots.push_back(go);
  }
  bool nowActive = go->ActiveInHierarchy();
  bool nowLive = go->IsLive();
  if (wakeSuspended_) return;
  if ((!wasActive || !wasLive) && nowActive && nowLive) {
    WakeTree(go);
  } else if (wasActive && wasLive && (!nowActive || !nowLive)) {
    SleepTree(go, true);
  }
}

unsigned Engine::LiveFlags(const Behaviour* b) {
  const std::type_info* answeredBy = nullptr;
  unsigned flags = b->FrameCallbacks(answeredBy);
  // A type without its own ENGINE_COMPONENT answers with its base's list,
  // which may lack callbacks it adds: it gets every pass.
  if (answeredBy == nullptr || *answeredBy != typeid(*b)) flags = ~0u;
  flags &= Behaviour::kFixedUpdate | Behaviour::kUpdate | Behaviour::kLateUpdate;
  if (b->started_) flags |= kLiveStarted;
  if (b->lateUpdateLast_) flags |= kLiveLateLast;
  return flags;
}

void Engine::RefreshLiveFlags(Behaviour* b) {
  if (b->liveIndex_ < live_.size() && live_[b->liveIndex_].behaviour == b) live_[b->liveIndex_].flags = LiveFlags(b);
}

void Engine::Register(Behaviour* b) {
  b->liveIndex_ = live_.size();
  live_.push_back({b, LiveFlags(b)});
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
  }
}

void Engine::Unregister(Behaviour* b) {
  if (b->liveIndex_ < live_.size() && live_[b->liveIndex_].behaviour == b) {
    live_[b->liveIndex_] = {nullptr, 0};
    ++liveHoles_;
  }
  CompactLive();
}

void Engine::CompactLive() {
  if (iterating_ || liveHoles_ == 0) return;
  if (liveHoles_ * 4 < live_.size() && liveHoles_ < 64) return;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i].behaviour) continue;
    live_[i].behaviour->liveIndex_ = out;
    live_[out++] = live_[i];
  }
  live_.resize(out);
  liveHoles_ = 0;
}

// Calls `fn` for each started behaviour whose flags hold all of `need` and
// none of `without` (behaviours enabled meanwhile wait for the next pass).
template <class Fn>
void Engine::ForEachLive(unsigned need, unsigned without, Fn&& fn) {
  need |= kLiveStarted;
  ++iterating_;
  for (size_t i = 0, n = live_.size(); i < n; ++i) {
    const LiveEntry& e = live_[i];
    if ((e.flags & (need | without)) == need) fn(e.behaviour);
  }
  --iterating_;
  CompactLive();
}

std::vector<GameObject*> Engine::LiveObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && o->IsLive()) out.push_back(o.get());
  return out;
}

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

// ---------------------------------------------------------------- clone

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
    for (Transform* child : sources[i]->transform_->children_) {
      auto it = std::find(sources.begin(), sources.end(), child->gameObject());
      GameObject* cc = clones[static_cast<size_t>(it - sources.begin())];
      cc->transform_->parent_ = clones[i]->transform_;
      clones[i]->transform_->children_.push_back(cc->transform_);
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
    parent->children_.push_back(root->transform_);
  } else {
    root->sceneId_ = buildingScene_ ? buildingScene_ : activeScene;
    if (SceneRecord* s = FindScene(root->sceneId_)) s->roots.push_back(root);
  }
  if (worldPositionStays) {
    root->transform_->SetPosition(worldPos);
    root->transform_->SetRotation(worldRot);
  }
  if (!wakeSuspended_ && root->IsLive() && root->ActiveInHierarchy()) WakeTree(root);
}

// ---------------------------------------------------------------- pools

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
    if (src->transform_->children_.size() != go->transform_->children_.size()) return false;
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
      }
    }
  }
  root->pooledFrom_ = nullptr;
  return true;
}

// ---------------------------------------------------------------- destroy

void Engine::DestroyDeferred(Object* object) {
  if (!object || object->pendingDestroy_) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Warning("a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  object->pendingDestroy_ = true;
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
  Ref<Component> keep(c);
  c->pendingDestroy_ = true;
  if (Behaviour* b = AsBehaviour(c)) {
    StopRoutinesOf(b);
    if (b->running_) DisableNow(b);
  }
  if (keep && c->awake_) {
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
  if (go->IsLive() && go->ActiveInHierarchy()) SleepTree(go, true);
  if (!keep) return;
  ScratchLists<GameObject*>::Borrow treeList(destroyTreeScratch_);
  std::vector<GameObject*>& tree = *treeList;
  CollectTree(go, tree);
  ScratchLists<Ref<Component>>::Borrow awakeList(destroyAwakeScratch_);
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
    std::erase(parent->children_, go->transform_);
    go->transform_->parent_ = nullptr;
  } else {
    SceneRecord* s = go->sceneId_ == kPersistentScene ? &persistent : FindScene(go->sceneId_);
    if (s) std::erase(s->roots, go);
  }
  tree.clear();
  CollectTree(go, tree);
  for (GameObject* o : tree) {
    for (auto& c : o->components_)
      if (Behaviour* b = AsBehaviour(c.get()); b && b->running_) {
        b->running_ = false;
        Unregister(b);
      }
  }
  if (go->pooledFrom_ && KeepInPool(go, tree)) return;
  // Free children before parents; the hierarchy links die with them.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    size_t index = (*it)->ownerIndex_;
    if (index < objects_.size() && objects_[index].get() == *it) {
      objects_[index].reset();
      objectHoles_ = true;
    }
  }
}

// ---------------------------------------------------------------- scenes

Engine::SceneRecord* Engine::FindScene(uint32_t id) {
  if (id == kPersistentScene) return &persistent;
  for (auto& s : scenes)
    if (s.id == id) return &s;
  return nullptr;
}
const Engine::SceneRecord* Engine::FindScene(uint32_t id) const {
  if (id == kPersistentScene) return &persistent;
  for (const auto& s : scenes)
    if (s.id == id) return &s;
  return nullptr;
}

bool Engine::IsLiveScene(uint32_t id) const { return id != kTemplateScene && FindScene(id) != nullptr; }

void Engine::QueueSingleLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList.size())) {
    Log::Error("scene build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  pendingSingleLoad_ = buildIndex;
}

AsyncOperationPtr Engine::QueueAdditiveLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList.size())) {
    Log::Error("scene build index " + std::to_string(buildIndex) + " is not in the build");
    return nullptr;
  }
  SceneRecord record;
  record.id = nextSceneId_++;
  record.buildIndex = buildIndex;
  record.name = buildList[static_cast<size_t>(buildIndex)].name;
  record.state = SceneRecord::State::Loading;
  auto op = std::make_shared<AsyncOperation>();
  op->scene = Scene(record.id);
  scenes.push_back(std::move(record));
  pendingLoads_.emplace_back(buildIndex, op);
  return op;
}

AsyncOperationPtr Engine::QueueUnload(uint32_t sceneId) {
  SceneRecord* s = FindScene(sceneId);
  if (!s || s == &persistent || s->state != SceneRecord::State::Loaded) return nullptr;
  s->state = SceneRecord::State::Unloading;
  auto op = std::make_shared<AsyncOperation>();
  op->scene = Scene(sceneId);
  pendingUnloads_.emplace_back(sceneId, op);
  return op;
}

void Engine::MoveToPersistent(GameObject* go) {
  if (!go || go->transform_->parent_ || go->sceneId_ == kPersistentScene || !go->IsLive()) return;
  if (SceneRecord* s = FindScene(go->sceneId_)) std::erase(s->roots, go);
  go->sceneId_ = kPersistentScene;
  persistent.roots.push_back(go);
}

void Engine::BuildScene(SceneRecord& record, int buildIndex) {
  uint32_t id = record.id;
  uint32_t previousBuilding = buildingScene_;
  buildingScene_ = id;
  ++wakeSuspended_;
  if (const auto& build = buildList[static_cast<size_t>(buildIndex)].build) build();
  --wakeSuspended_;
  buildingScene_ = previousBuilding;
  SceneRecord* s = FindScene(id);
  if (!s) return;
  s->state = SceneRecord::State::Loaded;
  std::vector<Ref<GameObject>> roots(s->roots.begin(), s->roots.end());
  for (auto& r : roots)
    if (r && r->ActiveSelf()) WakeTree(r.get());
}

void Engine::RunScenePending() {
  if (pendingSingleLoad_ >= 0) {
    int index = pendingSingleLoad_;
    pendingSingleLoad_ = -1;
    std::vector<uint32_t> ids;
    for (auto& s : scenes) ids.push_back(s.id);
    for (uint32_t id : ids) {
      SceneRecord* s = FindScene(id);
      if (!s) continue;
      auto roots = s->roots;
      for (GameObject* root : roots) {
        Ref<GameObject> r(root);
        if (r) DestroyObjectNow(root);
      }
    }
    scenes.clear();
    pendingLoads_.clear();
    pendingUnloads_.clear();
    SceneRecord record;
    record.id = nextSceneId_++;
    record.buildIndex = index;
    record.name = buildList[static_cast<size_t>(index)].name;
    activeScene = record.id;
    scenes.push_back(std::move(record));
    BuildScene(scenes.back(), index);
  }
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  auto unloads = std::move(pendingUnloads_);
  pendingUnloads_.clear();
  for (auto& [index, op] : loads) {
    SceneRecord* s = FindScene(op->scene.Id());
    if (!s) continue;
    BuildScene(*s, index);
    op->progress = 1.0f;
    op->isDone = true;
  }
  for (auto& [id, op] : unloads) {
    SceneRecord* s = FindScene(id);
    if (s) {
      auto roots = s->roots;
      for (GameObject* root : roots) {
        Ref<GameObject> r(root);
        if (r) DestroyObjectNow(root);
      }
      std::erase_if(scenes, [sceneId = id](const SceneRecord& r) { return r.id == sceneId; });
      if (activeScene == id) {
        activeScene = 0;
        for (auto& other : scenes)
          if (other.state == SceneRecord::State::Loaded) {
            activeScene = other.id;
            break;
          }
      }
    }
    op->progress = 1.0f;
    op->isDone = true;
  }
}

// ---------------------------------------------------------------- resources

Object* Engine::LoadResource(std::string_view path) {
  // Loaded paths are found without making a key (effects load by path on every strike).
  if (auto it = templates.find(path); it != templates.end()) return it->second;
  if (auto it = assets.find(path); it != assets.end()) return it->second.get();
  std::string key(path);
  if (auto it = templateBuilders.find(key); it != templateBuilders.end()) {
    uint32_t previousBuilding = buildingScene_;
    buildingScene_ = kTemplateScene;
    ++wakeSuspended_;
    GameObject* root = it->second ? it->second() : nullptr;
    --wakeSuspended_;
    buildingScene_ = previousBuilding;
    if (root) templates[key] = root;
    return root;
  }
  if (auto it = assetMakers.find(key); it != assetMakers.end()) {
    std::shared_ptr<Object> asset = it->second ? it->second() : nullptr;
    if (!asset) return nullptr;
    if (asset->Name().empty()) asset->SetName(key);
    Object* raw = asset.get();
    assets[key] = std::move(asset);
    return raw;
  }
  return nullptr;
}

// ---------------------------------------------------------------- routines

void Routine::promise_type::Awaiter::await_suspend(Handle) noexcept {
  Engine& e = Engine::Current();
  e.SuspendRoutine(promise->state, std::move(wait));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  return Make(Wait::Of(Wait::Kind::Scaled, Engine::Current().time().time + w.seconds));
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  return Make(Wait::Of(Wait::Kind::Real, Engine::Current().time().unscaledTime + w.seconds));
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine nested) {
  Engine& e = Engine::Current();
  Coroutine c = e.StartRoutine(state->host.get(), std::move(nested));
  return Make(Wait::Routine(c.State()));
}

bool Routine::promise_type::Awaiter::await_ready() const noexcept {
  return wait.kind == Wait::Kind::Other && (!wait.other || wait.other->done);
}

bool Coroutine::IsDone() const { return !state_ || state_->done; }

void Engine::SuspendRoutine(RoutineState* state, Wait wait) {
  if (!state) return;
  state->wait = std::move(wait);
  state->waitFrame = time_.frameCount;
}

Coroutine Engine::StartRoutine(Behaviour* host, Routine routine) {
  if (!routine) return {};
  if (!host || !host->gameObject() || !host->gameObject()->IsLive() || !host->gameObject()->ActiveInHierarchy() ||
      host->IsPendingDestroy()) {
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->handle.promise().state = state.get();
  state->host = Ref<Behaviour>(host);
  routines_.push_back(state);
  ResumeRoutine(state);
  return Coroutine(state);
}

void Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
  auto keep = s;
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle.done() || s->stopRequested) {
    s->handle.destroy();
    s->handle = {};
    s->done = true;
  }
}

void Engine::StopRoutine(const Coroutine& c) {
  const auto& s = c.State();
  if (!s || s->done) return;
  if (s->running) {
    s->stopRequested = true;
    return;
  }
  s->handle.destroy();
  s->handle = {};
  s->done = true;
}

void Engine::StopRoutinesOf(const Behaviour* host) {
  if (routines_.empty()) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (!s->done && s->host.get() == host) StopRoutine(Coroutine(s));
  }
}

bool Engine::WaitOver(const RoutineState& s, Wait::Kind phase) const {
  const Wait& w = s.wait;
  if (phase == Wait::Kind::EndOfFrame) return w.kind == Wait::Kind::EndOfFrame;
  if (phase == Wait::Kind::Fixed) return w.kind == Wait::Kind::Fixed && time_.frameCount > s.waitFrame;
  if (time_.frameCount <= s.waitFrame) return false;
  switch (w.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::Scaled: return time_.time >= w.until;
    case Wait::Kind::Real: return time_.unscaledTime >= w.until;
    case Wait::Kind::Until: return !w.condition || w.condition();
    case Wait::Kind::While: return !w.condition || !w.condition();
    case Wait::Kind::Operation: return !w.operation || w.operation->isDone;
    case Wait::Kind::Other: return !w.other || w.other->done;
    case Wait::Kind::EndOfFrame:
    case Wait::Kind::Fixed: return false;
  }
  return false;
}

void Engine::RunRoutines(Wait::Kind phase) {
  if (routines_.empty()) return;
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    auto s = routines_[i];
    if (s->done) continue;
    if (!s->host) {
      StopRoutine(Coroutine(s));
      continue;
    }
    if (WaitOver(*s, phase)) ResumeRoutine(s);
  }
  std::erase_if(routines_, [](const auto& s) { return s->done; });
}

// ---------------------------------------------------------------- frame

void Engine::Step(float realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  for (EngineModule* m : moduleOrder_) m->BeginFrame();

  ++time_.frameCount;
  time_.unscaledDeltaTime = realDeltaSeconds;
  float clamped = std::min(realDeltaSeconds, time_.maximumDeltaTime);
  time_.deltaTime = clamped * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realDeltaSeconds;
  time_.realtimeSinceStartup += realDeltaSeconds;

  RunScenePending();

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (time_.fixedDeltaTime > 0 && fixedAccumulator_ >= time_.fixedDeltaTime && steps < 8) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    ForEachLive(Behaviour::kFixedUpdate, 0, [](Behaviour* b) { b->FixedUpdate(); });
    for (size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->FixedStep();
    time_.inFixedStep = false;
    RunRoutines(Wait::Kind::Fixed);
    ++steps;
  }
  if (steps == 8) fixedAccumulator_ = 0;

  // Start pass.
  // The queue is swapped with a list kept for it, so neither gives up its
  // storage; behaviours enabled by a Start join the next frame's queue.
  {
    startRunning_.swap(startQueue_);
    for (auto& ref : startRunning_) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_) continue;
      if (!b->running_) continue;  // queued again when it is enabled
      b->started_ = true;
      RefreshLiveFlags(b);
      b->Start();
    }
    startRunning_.clear();
  }

  ForEachLive(Behaviour::kUpdate, 0, [](Behaviour* b) { b->Update(); });
  RunRoutines(Wait::Kind::NextFrame);
  ForEachLive(Behaviour::kLateUpdate, kLiveLateLast, [](Behaviour* b) { b->LateUpdate(); });
  ForEachLive(Behaviour::kLateUpdate | kLiveLateLast, 0, [](Behaviour* b) { b->LateUpdate(); });

  for (EngineModule* m : moduleOrder_) m->Render();
  RunRoutines(Wait::Kind::EndOfFrame);

  while (!destroyQueue_.empty()) {
    destroyRunning_.swap(destroyQueue_);
    for (auto& ref : destroyRunning_)
      if (Object* o = ref.get()) DestroyNow(o);
    destroyRunning_.clear();
  }
  if (objectHoles_) {
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->ownerIndex_ = i;
    objectHoles_ = false;
  }

  for (EngineModule* m : moduleOrder_) m->EndFrame();
}

void Engine::SendPause(bool paused) {
  ForEachLive(0, 0, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Engine::SendFocus(bool focused) {
  ForEachLive(0, 0, [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void Engine::SendQuit() {
  ForEachLive(0, 0, [](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
