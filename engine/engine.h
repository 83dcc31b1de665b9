#pragma once
// The engine: owns every object, scene, template, routine and the clock, and
// runs the frame. One engine is current at a time; the static facades
// (Time, SceneManager, Resources, Random, PlayerPrefs) reach it.
//
// One frame, in this order:
//   1. modules' BeginFrame (input is polled here)
//   2. the clock advances
//   3. pending scene loads and unloads complete (their objects wake)
//   4. fixed steps: FixedUpdate, modules' FixedStep, then routines waiting
//      for a fixed step
//   5. Start of behaviours enabled since the last frame's start pass
//   6. Update
//   7. routines resume (next frame, seconds, conditions, operations)
//   8. LateUpdate (the "after updates" pass); behaviours marked
//      SetLateUpdateLast run theirs after all others
//   9. modules' Render
//  10. routines waiting for the end of the frame
//  11. deferred destroys
//  12. modules' EndFrame
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scratch.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace engine {

class PrefsStore;

// A platform service plugged into the frame (input, audio, renderer, ...).
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void BeginFrame() {}
  // Each fixed step, after every behaviour's FixedUpdate (physics).
  virtual void FixedStep() {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

struct EngineConfig {
  std::filesystem::path prefsPath;  // empty: PrefsStore::DefaultPath()
  bool memoryPrefs = false;         // keep preferences in memory only (tests)
  uint32_t seed = 5489u;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Runs one frame of `realDeltaSeconds` of real time.
  void Step(float realDeltaSeconds);
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Sends the application callbacks to every behaviour on an active object.
  void SendPause(bool paused);
  void SendFocus(bool focused);
  void SendQuit();

  TimeState& time() { return time_; }
  ScreenState& screen() { return screen_; }
  RandomGenerator& random() { return random_; }
  uint32_t seed() const { return config_.seed; }  // the generator's seed at start
  PrefsStore& prefs() { return *prefs_; }

  // Found by type without hashing its name: modules are asked for many
  // times a frame.
  template <class T>
  T* GetModule() const {
    for (const auto& [type, module] : moduleLookup_)
      if (type == &typeid(T)) return static_cast<T*>(module);
    for (const auto& [type, module] : moduleLookup_)
      if (*type == typeid(T)) return static_cast<T*>(module);
    return nullptr;
  }
  // A module of a type already there replaces the old one, which is freed;
  // the new one takes the old one's turn in the frame.
  template <class T>
  T* AddModule(std::unique_ptr<T> module) {
    T* raw = module.get();
    std::unique_ptr<EngineModule>& owner = modules_[std::type_index(typeid(T))];
    if (owner) {
      std::replace(moduleOrder_.begin(), moduleOrder_.end(), owner.get(), static_cast<EngineModule*>(raw));
    } else {
      moduleOrder_.push_back(raw);
    }
    owner = std::move(module);
    std::erase_if(moduleLookup_, [](const auto& entry) { return *entry.first == typeid(T); });
    moduleLookup_.emplace_back(&typeid(T), raw);
    return raw;
  }

  // Every live object (in scenes, not templates), in creation order.
  std::vector<GameObject*> LiveObjects() const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || !o->IsLive() || o->IsPendingDestroy()) continue;
      if (!includeInactive && !o->ActiveInHierarchy()) continue;
      if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponentOfType<T>([&out](T& c) { out.push_back(&c); }, includeInactive);
    return out;
  }
  // Visits every component of type T on live objects (in scenes, not
  // templates) without allocating; `fn` must not create or destroy objects.
  template <class T, class Fn>
  void ForEachComponentOfType(Fn&& fn, bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || !o->IsLive() || o->IsPendingDestroy()) continue;
      if (!includeInactive && !o->ActiveInHierarchy()) continue;
      for (const auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) fn(*t);
    }
  }
  // Visits every running behaviour of type T (enabled on an active object in
  // a scene: IsActiveAndEnabled) that is not being destroyed, in the order
  // ForEachComponentOfType visits them (objects by creation, then their
  // components). The engine keeps a list for each type asked for, updated as
  // behaviours enable, disable and are destroyed, so a visit reads that list
  // alone. `fn` must not create or destroy objects.
  template <class T, class Fn>
  void ForEachRunning(Fn&& fn) {
    static_assert(std::is_base_of_v<Behaviour, T>, "running lists hold behaviours");
    RunningList& list = RunningListFor(typeid(T), [](const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; });
    PrepareRunningList(list);
    ++runningIterating_;
    // By index: a behaviour enabled meanwhile is appended, one disabled is
    // left as a hole.
    for (size_t i = 0, n = list.items.size(); i < n; ++i) {
      Behaviour* b = list.items[i];
      if (b && !b->IsPendingDestroy() && !b->gameObject()->IsPendingDestroy()) fn(static_cast<T&>(*b));
    }
    --runningIterating_;
  }
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  // Changes whenever an object's parent chain or the components along it may
  // have changed (re-parenting, a component added or destroyed), so that
  // what is found up the chain (a graphic's canvas) can be kept meanwhile.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  // ---- used by the engine's own classes ----
  struct SceneRecord {
    uint32_t id = 0;
    int buildIndex = -1;
    std::string name;
    enum class State { Loading, Loaded, Unloading } state = State::Loading;
    SlotList<GameObject, &GameObject::rootIndex_> roots;
  };
  GameObject* NewObject(std::string name, bool rect, Transform* parent);
  void AttachComponent(GameObject* go, std::unique_ptr<Component> component);
  void SetObjectActive(GameObject* go, bool active);
  void SetBehaviourEnabled(Behaviour* b, bool enabled);
  void Reparent(Transform* t, Transform* newParent);
  GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays);
  GameObject* ClonePooled(const GameObject* original, Transform* parent, bool worldPositionStays);
  // Re-reads a running behaviour's flags that the update passes use.
  void RefreshLiveFlags(Behaviour* b);
  void DestroyDeferred(Object* object);
  void DestroyNow(Object* object);
  Coroutine StartRoutine(Behaviour* host, Routine routine);
  void StopRoutine(const Coroutine& c);
  void StopRoutinesOf(const Behaviour* host);
  void SuspendRoutine(RoutineState* state, Wait wait);
  SceneRecord* FindScene(uint32_t id);
  const SceneRecord* FindScene(uint32_t id) const;
  bool IsLiveScene(uint32_t id) const;
  static constexpr uint32_t kTemplateScene = 0xFFFFFFFFu;
  static constexpr uint32_t kPersistentScene = 0xFFFFFFFEu;

  // Scene operations behind SceneManager.
  std::vector<SceneEntry> buildList;
  std::vector<SceneRecord> scenes;  // loaded and loading, in load order
  uint32_t activeScene = 0;
  SceneRecord persistent;           // objects kept across single loads
  void QueueSingleLoad(int buildIndex);
  AsyncOperationPtr QueueAdditiveLoad(int buildIndex);
  AsyncOperationPtr QueueUnload(uint32_t sceneId);
  void MoveToPersistent(GameObject* go);

  // Templates and assets behind Resources.
  std::unordered_map<std::string, std::function<GameObject*()>> templateBuilders;
  std::unordered_map<std::string, std::function<std::shared_ptr<Object>()>> assetMakers;
  // Looked up by string_view too, without making a string.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>()(path); }
  };
  std::unordered_map<std::string, GameObject*, PathHash, std::equal_to<>> templates;
  std::unordered_map<std::string, std::shared_ptr<Object>, PathHash, std::equal_to<>> assets;
  Object* LoadResource(std::string_view path);

 private:
  bool ObjectWakes(const GameObject* go) const;
  void WakeTree(GameObject* go);
  void WakeComponent(GameObject* go, Component* c);
  void EnableNow(Behaviour* b);
  void DisableNow(Behaviour* b);
  void SleepTree(GameObject* go, bool stopRoutines);
  void RunScenePending();
  void BuildScene(SceneRecord& record, int buildIndex);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  // The engine's update list holds running behaviours with the callbacks
  // their type declares, so a pass reads only the list until it finds a
  // behaviour to call.
  struct LiveEntry {
    Behaviour* behaviour;
    unsigned flags;  // Behaviour::FrameCallback bits and the two below
  };
  static constexpr unsigned kLiveStarted = 1u << 8;
  static constexpr unsigned kLiveLateLast = 1u << 9;
  static unsigned LiveFlags(const Behaviour* b);
  // How many entries of the update list hold each flag bit.
  size_t liveWith_[10] = {};
  void CountLive(unsigned flags, int delta);
  // Trees kept for InstantiatePooled, per original.
  struct Pool {
    Ref<GameObject> original;
    std::vector<std::vector<std::unique_ptr<GameObject>>> trees;  // [0, kept) hold trees; the rest are spare lists
    size_t kept = 0;
  };
  static constexpr size_t kPoolLimit = 16;
  Pool* FindPool(const GameObject* original);
  bool KeepInPool(GameObject* root, const std::vector<GameObject*>& tree);
  GameObject* TakeFromPool(Pool& pool);
  GameObject* CloneTree(const GameObject* original);
  void PlaceInstance(GameObject* root, const GameObject* original, Transform* parent, bool worldPositionStays);
  void Register(Behaviour* b);
  void Unregister(Behaviour* b);
  void CompactLive();
  void RunRoutines(Wait::Kind phase);
  void ResumeRoutine(const std::shared_ptr<RoutineState>& s);
  void FinishRoutine(RoutineState& s);
  bool WaitOver(const RoutineState& s, Wait::Kind phase) const;
  template <class Fn>
  void ForEachLive(unsigned need, unsigned without, Fn&& fn);
  // Running behaviours of one type (and its subtypes), for ForEachRunning.
  struct RunningList {
    const std::type_info* type;
    bool (*matches)(const Behaviour*);
    std::vector<Behaviour*> items;  // null where one left while a visit ran
    size_t holes = 0;
    bool unsorted = false;
  };
  static constexpr size_t kMaxRunningLists = 32;  // one bit each in Behaviour::runningLists_
  RunningList& RunningListFor(const std::type_info& type, bool (*matches)(const Behaviour*));
  void PrepareRunningList(RunningList& list);
  void CloseRunningList(RunningList& list);
  void AddToRunningLists(Behaviour* b);
  void RemoveFromRunningLists(Behaviour* b);
  static uint64_t RunningOrderKey(const Behaviour* b);

  EngineConfig config_;
  TimeState time_;
  ScreenState screen_;
  RandomGenerator random_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> moduleOrder_;
  std::vector<std::pair<const std::type_info*, EngineModule*>> moduleLookup_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<LiveEntry> live_;
  std::vector<std::unique_ptr<RunningList>> runningLists_;
  std::vector<std::pair<uint64_t, Behaviour*>> runningSortScratch_;
  int runningIterating_ = 0;
  uint64_t hierarchyVersion_ = 1;
  size_t liveHoles_ = 0;
  int iterating_ = 0;
  std::vector<Ref<Behaviour>> startQueue_, startRunning_;
  std::vector<Ref<Object>> destroyQueue_, destroyRunning_;
  ScratchLists<Ref<GameObject>> treeScratch_;
  ScratchLists<GameObject*> destroyTreeScratch_;
  ScratchLists<Ref<Component>> destroyAwakeScratch_;
  ScratchLists<const GameObject*> sourceScratch_;
  ScratchLists<std::shared_ptr<RoutineState>> routineScratch_;
  ScratchLists<CloneContext::Entry> cloneMapScratch_;
  std::vector<Pool> pools_;
  bool tearingDown_ = false;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<std::pair<int, AsyncOperationPtr>> pendingLoads_;
  std::vector<std::pair<uint32_t, AsyncOperationPtr>> pendingUnloads_;
  int pendingSingleLoad_ = -1;
  uint32_t nextSceneId_ = 1;
  uint32_t buildingScene_ = 0;  // scene new roots join while a content function runs
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool objectHoles_ = false;
  Engine* previous_ = nullptr;
};

template <class T>
T* Instantiate(const T* component, Transform* parent, bool worldPositionStays) {
  if (!component) return nullptr;
  const GameObject* src = component->gameObject();
  // Position of the component among its object's components, and the path
  // of the object below the cloned root (it is the root here).
  size_t index = 0;
  for (; index < src->Components().size(); ++index)
    if (src->Components()[index].get() == component) break;
  GameObject* clone = Instantiate(src, parent, worldPositionStays);
  if (!clone || index >= clone->Components().size()) return nullptr;
  return dynamic_cast<T*>(clone->Components()[index].get());
}

}  // namespace engine
