#pragma once
// A pool of reusable scene objects keyed by name: objects are taken from the
// pool instead of being created and handed back instead of being destroyed,
// at once or after a delay. Idle objects are inactive, named exactly like
// their template, and sit under a holder object of the pool's name placed
// under the manager. A pool starts with two objects and then grows by one,
// only when it is empty; the idle list is first in, first out.
//
// The static operations act on the live manager and do nothing without one
// (Pull then returns none).
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace standard {

struct InstanceSet {
  engine::Ref<engine::Transform> Parent;             // holder of the idle objects
  std::deque<engine::Ref<engine::GameObject>> Instaces;  // idle objects, oldest first
};

class ObjectManager : public engine::Behaviour {
  ENGINE_COMPONENT(ObjectManager)
 public:
  static ObjectManager* Instance() { return instance_.get(); }
  // Pool name -> pool, for the live manager (empty without one).
  static const std::map<std::string, InstanceSet>& Pools();

  // Makes `instanceNum` idle copies of `prefab` in its pool (creating the
  // pool and its holder on first use).
  static void NewPrefab(const engine::GameObject* prefab, int instanceNum);
  // The oldest idle object of the template's pool, still inactive and under
  // the holder: the caller places and activates it.
  static engine::GameObject* Pull(const engine::GameObject* prefab);
  // Hands an object back to the pool of its name (made empty when none
  // exists); an object already idle there is left alone.
  static void Push(engine::GameObject* instance);
  // Pushes after `time` seconds (real or game time) unless the object was
  // destroyed meanwhile. The wait cannot be cancelled.
  static void ReservePush(engine::GameObject* instance, float time, bool useRealTime = false);
  // Pushes every object of the list in order, then empties it.
  static void PushList(std::vector<engine::Ref<engine::GameObject>>& instanceList);

 protected:
  void Awake() override;

 private:
  engine::Routine PushRoutine(engine::Ref<engine::GameObject> instance, float time, bool useRealTime);
  InstanceSet& PoolFor(const std::string& name);

  engine::Transient<std::map<std::string, InstanceSet>> objectPool_;
  static inline engine::Ref<ObjectManager> instance_;
};

}  // namespace standard
