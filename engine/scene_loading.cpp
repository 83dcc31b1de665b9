// Scene records and their loads and unloads, completed at the start of a
// frame.
#include "engine/engine.h"

#include <string>

#include "engine/log.h"

namespace engine {

// Queues scene loads and unloads and carries them out in RunScenePending: a single load first,
// then additive loads, then unloads. Content functions and object callbacks can change the scene
// list while this runs, so records are found again by id after such calls. Objects made during a
// build wake only once BuildScene has marked their scene Loaded.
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
  // There is one slot, so a later request made before the next run replaces this one.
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
  // The record joins the list while still Loading, so the operation's scene handle is valid before
  // any content exists.
  scenes.push_back(std::move(record));
  pendingLoads_.emplace_back(buildIndex, op);
  return op;
}

AsyncOperationPtr Engine::QueueUnload(uint32_t sceneId) {
  SceneRecord* s = FindScene(sceneId);
  // Only a Loaded scene can be unloaded: a second request finds it Unloading and gets null, as
  // does a request for the persistent scene.
  if (!s || s == &persistent || s->state != SceneRecord::State::Loaded) return nullptr;
  s->state = SceneRecord::State::Unloading;
  auto op = std::make_shared<AsyncOperation>();
  op->scene = Scene(sceneId);
  pendingUnloads_.emplace_back(sceneId, op);
  return op;
}

void Engine::MoveToPersistent(GameObject* go) {
  if (!go || go->transform_->parent_ || go->sceneId_ == kPersistentScene || !go->IsLive()) return;
  // Read before the scene id changes, since it tells whether the old scene was holding the object
  // back.
  bool waiting = !ObjectWakes(go);
  if (SceneRecord* s = FindScene(go->sceneId_)) s->roots.Remove(go);
  go->sceneId_ = kPersistentScene;
  persistent.roots.Add(go);
  // Kept while its scene was being built: it no longer waits for that build.
  if (waiting && go->ActiveInHierarchy()) WakeTree(go);
}

void Engine::BuildScene(SceneRecord& record, int buildIndex) {
  uint32_t id = record.id;
  uint32_t previousBuilding = buildingScene_;
  buildingScene_ = id;
  // The scene is Loading: its objects wait to wake until the build is done.
  if (const auto& build = buildList[static_cast<size_t>(buildIndex)].build) build();
  buildingScene_ = previousBuilding;
  // The content function may have changed the scene list, so `record` is not used after it; a
  // scene that is gone is not woken.
  SceneRecord* s = FindScene(id);
  if (!s) return;
  s->state = SceneRecord::State::Loaded;
  // Waking can run code that destroys or adds roots, so this walks a copy, and the Refs let
  // destroyed roots be skipped.
  std::vector<Ref<GameObject>> roots(s->roots.Items().begin(), s->roots.Items().end());
  for (auto& r : roots)
    if (r && r->ActiveSelf()) WakeTree(r.get());
}

void Engine::RunScenePending() {
  if (pendingSingleLoad_ >= 0) {
    int index = pendingSingleLoad_;
    // Cleared before anything is destroyed or built, so a single load requested by that code stays
    // queued for the next run.
    pendingSingleLoad_ = -1;
    std::vector<uint32_t> ids;
    for (auto& s : scenes) ids.push_back(s.id);
    for (uint32_t id : ids) {
      SceneRecord* s = FindScene(id);
      if (!s) continue;
      auto roots = s->roots.Items();
      for (GameObject* root : roots) {
        Ref<GameObject> r(root);
        if (r) DestroyObjectNow(root);
      }
    }
    // The persistent scene is a separate record outside this list, which is how its objects
    // outlive a single load.
    scenes.clear();
    pendingLoads_.clear();
    pendingUnloads_.clear();
    SceneRecord record;
    record.id = nextSceneId_++;
    record.buildIndex = index;
    record.name = buildList[static_cast<size_t>(index)].name;
    // Made active before the build, so the content function already sees its own scene as the
    // active one.
    activeScene = record.id;
    scenes.push_back(std::move(record));
    BuildScene(scenes.back(), index);
  }
  // Taken into locals so that requests made during these builds and destructions land in the
  // emptied queues and wait for the next run.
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
      auto roots = s->roots.Items();
      for (GameObject* root : roots) {
        Ref<GameObject> r(root);
        if (r) DestroyObjectNow(root);
      }
      std::erase_if(scenes, [sceneId = id](const SceneRecord& r) { return r.id == sceneId; });
      if (activeScene == id) {
        // The first Loaded scene in the list takes over. With scene 4 active, 5 Loading and 6
        // Loaded, unloading 4 makes 6 active; with none Loaded the id stays 0, which scene handles
        // treat as no scene.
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

}  // namespace engine
