// The engine's lifetime: construction, teardown and the current engine.
#include "engine/engine.h"

#include <cstdlib>

#include "engine/log.h"
#include "engine/prefs.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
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
    auto roots = scene.roots.Items();
    for (GameObject* root : roots) {
      Ref<GameObject> r(root);
      if (r) DestroyObjectNow(root);
    }
  }
  auto kept = persistent.roots.Items();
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
  moduleLookup_.clear();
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

}  // namespace engine
