/*
 * Recycles scene objects through one queue per object name. Pull takes from the front and has
 * NewPrefab fill the queue when needed; Push, PushList and the delayed PushRoutine return objects
 * to the back. PoolFor finds or makes the queue and its holder. An object's name is its only link
 * to its pool, so renaming one while it is out sends it to a different pool.
 */
#include "standard/managers/object_manager.h"

#include <algorithm>

#include "engine/resources.h"
#include "standard/managers/single_instance.h"

namespace standard {

namespace {

// An object marked for destruction can still be referenced, so a non-empty handle alone is not
// enough.
bool Alive(const engine::Ref<engine::GameObject>& go) { return go && !go->IsPendingDestroy(); }

}  // namespace

void ObjectManager::Awake() {
  if (!ClaimSingleInstance(instance_, this)) return;
  objectPool_->clear();
}

const std::map<std::string, InstanceSet>& ObjectManager::Pools() {
  static const std::map<std::string, InstanceSet> kNone;
  ObjectManager* m = instance_.get();
  return m ? *m->objectPool_ : kNone;
}

InstanceSet& ObjectManager::PoolFor(const std::string& name) {
  auto it = objectPool_->find(name);
  if (it != objectPool_->end() && it->second.Parent) return it->second;
  // A holder destroyed from outside is made again; its idle objects went
  // with it.
  engine::GameObject* holder = engine::GameObject::Create(name, transform());
  // Map entries keep their address when others are added, so a reference handed out earlier, such
  // as the one Pull holds across NewPrefab, stays valid.
  InstanceSet& set = (*objectPool_)[name];
  set.Parent = engine::Ref<engine::Transform>(holder->transform());
  set.Instaces.clear();
  return set;
}

void ObjectManager::NewPrefab(const engine::GameObject* prefab, int instanceNum) {
  ObjectManager* m = instance_.get();
  if (!m || !prefab) return;
  const std::string name = prefab->Name();
  InstanceSet& set = m->PoolFor(name);
  for (int i = 0; i < instanceNum; ++i) {
    engine::GameObject* copy = engine::Instantiate(prefab, nullptr, true);
    if (!copy) return;
    // Push looks the pool up by this name, so the copy must carry the template's name exactly.
    copy->SetName(name);
    copy->transform()->SetParent(set.Parent.get(), true);
    set.Instaces.emplace_back(copy);
    copy->SetActive(false);
  }
}

engine::GameObject* ObjectManager::Pull(const engine::GameObject* prefab) {
  ObjectManager* m = instance_.get();
  if (!m || !prefab) return nullptr;
  const std::string& name = prefab->Name();
  // The first pull makes two and leaves one idle, the second empties the queue, and a third with
  // nothing pushed back makes one more and hands it out.
  if (!m->objectPool_->contains(name)) NewPrefab(prefab, 2);
  InstanceSet& set = m->PoolFor(name);
  // Idle objects destroyed from outside are dropped rather than handed out.
  while (!set.Instaces.empty() && !Alive(set.Instaces.front())) set.Instaces.pop_front();
  if (set.Instaces.empty()) NewPrefab(prefab, 1);
  if (set.Instaces.empty()) return nullptr;
  engine::GameObject* go = set.Instaces.front().get();
  set.Instaces.pop_front();
  go->SetActive(false);
  return go;
}

void ObjectManager::Push(engine::GameObject* instance) {
  ObjectManager* m = instance_.get();
  if (!m || !instance || instance->IsPendingDestroy()) return;
  if (!m->objectPool_->contains(instance->Name())) NewPrefab(instance, 0);
  InstanceSet& set = m->PoolFor(instance->Name());
  // A second entry for the same object would let Pull hand it to two callers.
  if (std::find(set.Instaces.begin(), set.Instaces.end(), instance) != set.Instaces.end()) return;
  set.Instaces.emplace_back(instance);
  instance->transform()->SetParent(set.Parent.get(), true);
  instance->SetActive(false);
}

engine::Routine ObjectManager::PushRoutine(engine::Ref<engine::GameObject> instance, float time, bool useRealTime) {
  if (useRealTime)
    co_await engine::WaitForSecondsRealtime{time};
  else
    co_await engine::WaitForSeconds{time};
  // The object is held as a Ref through the wait, so its destruction in between shows here.
  if (Alive(instance)) Push(instance.get());
}

void ObjectManager::ReservePush(engine::GameObject* instance, float time, bool useRealTime) {
  ObjectManager* m = instance_.get();
  if (!m || !instance) return;
  m->StartCoroutine(m->PushRoutine(engine::Ref<engine::GameObject>(instance), time, useRealTime));
}

void ObjectManager::PushList(std::vector<engine::Ref<engine::GameObject>>& instanceList) {
  for (auto& go : instanceList)
    if (Alive(go)) Push(go.get());
  instanceList.clear();
}

}  // namespace standard
