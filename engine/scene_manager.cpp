// Scene handles and the SceneManager facade.
#include "engine/engine.h"

namespace engine {

namespace {
// Answers scene handle queries and forwards the static scene calls to the current engine. Handle
// queries share one lookup that gives null for id 0, an unknown id or no engine, so a stale handle
// reports invalid, -1 or a null name. Loads and unloads are only queued from here; the engine
// carries them out later.
const Engine::SceneRecord* Record(uint32_t id) {
  Engine* e = Engine::CurrentOrNull();
  if (!e || id == 0) return nullptr;
  return e->FindScene(id);
}
}  // namespace

bool Scene::IsValid() const { return Record(id_) != nullptr; }
bool Scene::IsLoaded() const {
  const auto* r = Record(id_);
  // False for a scene that is Loading or Unloading, though IsValid still holds for it.
  return r && r->state == Engine::SceneRecord::State::Loaded;
}
int Scene::BuildIndex() const {
  const auto* r = Record(id_);
  return r ? r->buildIndex : -1;
}
const char* Scene::Name() const {
  const auto* r = Record(id_);
  // Points into the record's own string, so it must not be kept once the scene list may change.
  return r ? r->name.c_str() : nullptr;
}

void SceneManager::SetBuildList(std::vector<SceneEntry> list) { Engine::Current().buildList = std::move(list); }
int SceneManager::BuildCount() { return static_cast<int>(Engine::Current().buildList.size()); }
const std::string& SceneManager::BuildName(int buildIndex) {
  // Gives the returned reference something lasting to name when the index is out of range.
  static const std::string kNone;
  auto& list = Engine::Current().buildList;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return kNone;
  return list[static_cast<size_t>(buildIndex)].name;
}
int SceneManager::BuildIndexOf(std::string_view name) {
  auto& list = Engine::Current().buildList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}
int SceneManager::SceneCount() { return static_cast<int>(Engine::Current().scenes.size()); }
Scene SceneManager::GetSceneAt(int index) {
  auto& s = Engine::Current().scenes;
  if (index < 0 || index >= static_cast<int>(s.size())) return Scene();
  return Scene(s[static_cast<size_t>(index)].id);
}
Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  // The same build entry can be loaded more than once; the first in load order wins, even if it is
  // still Loading.
  for (auto& s : Engine::Current().scenes)
    if (s.buildIndex == buildIndex) return Scene(s.id);
  return Scene();
}
Scene SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Engine::Current().scenes)
    if (s.name == name) return Scene(s.id);
  return Scene();
}
Scene SceneManager::GetActiveScene() { return Scene(Engine::Current().activeScene); }
bool SceneManager::SetActiveScene(Scene scene) {
  // Refuses empty and stale handles too, since IsLoaded is false for them.
  if (!scene.IsLoaded()) return false;
  Engine::Current().activeScene = scene.Id();
  return true;
}
void SceneManager::LoadScene(int buildIndex) { Engine::Current().QueueSingleLoad(buildIndex); }
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, bool additive) {
  if (!additive) {
    Engine::Current().QueueSingleLoad(buildIndex);
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = false;
    return op;
  }
  return Engine::Current().QueueAdditiveLoad(buildIndex);
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) { return Engine::Current().QueueUnload(scene.Id()); }
std::vector<GameObject*> SceneManager::GetRootObjects(Scene scene) {
  const auto* r = Engine::Current().FindScene(scene.Id());
  if (!r) return {};
  // Returned as a copy, so the caller can destroy or move roots while walking it.
  return r->roots.Items();
}
// Does nothing for null, for an object with a parent or for one already persistent.
void SceneManager::DontDestroyOnLoad(GameObject* object) { Engine::Current().MoveToPersistent(object); }

}  // namespace engine
