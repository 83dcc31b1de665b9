// Resources: templates and assets registered by path, built on first load;
// Instantiate and Destroy.
#include "engine/engine.h"

namespace engine {

// Registering a path again replaces its builder, but a template already built from the old one
// stays in templates, where LoadResource looks first.
void Resources::RegisterTemplate(std::string path, std::function<GameObject*()> build) {
  Engine::Current().templateBuilders[std::move(path)] = std::move(build);
}
void Resources::RegisterAsset(std::string path, std::function<std::shared_ptr<Object>()> make) {
  Engine::Current().assetMakers[std::move(path)] = std::move(make);
}
// A registered path counts before anything is built, and no builder runs here, so Load can still
// return null for a path that exists.
bool Resources::Exists(std::string_view path) {
  Engine& e = Engine::Current();
  std::string key(path);
  return e.templateBuilders.count(key) || e.assetMakers.count(key) || e.templates.count(key) || e.assets.count(key);
}
Object* Resources::Load(std::string_view path) {
  if (path.empty()) return nullptr;
  return Engine::Current().LoadResource(path);
}
// Erasing from assets drops the cache's shared ownership: a raw pointer that Load returned stays
// valid only while something else holds the asset.
void Resources::Unregister(std::string_view path) {
  Engine& e = Engine::Current();
  std::string key(path);
  e.templateBuilders.erase(key);
  e.assetMakers.erase(key);
  e.assets.erase(key);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::Current().Clone(original, parent, worldPositionStays);
}
GameObject* InstantiatePooled(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::Current().ClonePooled(original, parent, worldPositionStays);
}
// Does nothing when there is no current engine.
void Destroy(Object* object) {
  if (Engine* e = Engine::CurrentOrNull()) e->DestroyDeferred(object);
}
void DestroyImmediate(Object* object) {
  if (Engine* e = Engine::CurrentOrNull()) e->DestroyNow(object);
}

// Built objects come before builders, and templates before assets, so a path registered as both
// yields the template unless only the asset is loaded yet.
Object* Engine::LoadResource(std::string_view path) {
  // Loaded paths are found without making a key (effects load by path on every strike).
  if (auto it = templates.find(path); it != templates.end()) return it->second;
  if (auto it = assets.find(path); it != assets.end()) return it->second.get();
  std::string key(path);
  if (auto it = templateBuilders.find(key); it != templateBuilders.end()) {
    // Saved rather than reset, because a builder may load another template: the inner load then
    // puts back kTemplateScene, and the outer build goes on outside every scene.
    uint32_t previousBuilding = buildingScene_;
    buildingScene_ = kTemplateScene;  // outside every scene: its objects never wake
    GameObject* root = it->second ? it->second() : nullptr;
    buildingScene_ = previousBuilding;
    // A null result is not kept, so the next load runs the builder again.
    if (root) templates[key] = root;
    return root;
  }
  if (auto it = assetMakers.find(key); it != assetMakers.end()) {
    std::shared_ptr<Object> asset = it->second ? it->second() : nullptr;
    if (!asset) return nullptr;
    if (asset->Name().empty()) asset->SetName(key);
    // Taken before the move, which leaves asset empty; the map then owns the object and callers
    // only borrow it.
    Object* raw = asset.get();
    assets[key] = std::move(asset);
    return raw;
  }
  return nullptr;
}

}  // namespace engine
