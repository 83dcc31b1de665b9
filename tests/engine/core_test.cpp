// The object model: lifecycle order, handles, clones, scenes and routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/player_prefs.h"
#include "engine/var.h"

using namespace engine;

namespace {

// Where Note writes. It is null outside SetUp and TearDown, so callbacks that run while an engine
// is being torn down leave no entry.
std::vector<std::string>* gLog = nullptr;

void Note(const std::string& who, const char* what) {
  if (gLog) gLog->push_back(who + ":" + what);
}

// Writes an entry such as "a:Awake" for every lifecycle callback it gets, so a test can compare
// the exact order. Its public fields also serve as the data that clones must copy or remap.
class Probe : public Behaviour {
  ENGINE_COMPONENT(Probe)
 public:
  Probe() = default;
  // On an active object Awake runs inside AddComponent, so a name assigned afterwards comes too
  // late and the entry reads "p:Awake". Passing the name here avoids that; setting id later works
  // on an inactive object.
  explicit Probe(std::string name) : id(std::move(name)) {}
  std::string id = "p";
  Ref<GameObject> spawnOnUpdate;  // template to instantiate in the first Update
  bool destroySelfOnUpdate = false;
  Ref<GameObject> other;          // a reference that clones must remap
  Ref<Probe> peer;

 protected:
  void Awake() override { Note(id, "Awake"); }
  void OnEnable() override { Note(id, "OnEnable"); }
  void Start() override { Note(id, "Start"); }
  void Update() override {
    Note(id, "Update");
    if (spawnOnUpdate) {
      Instantiate(spawnOnUpdate.get());
      // Without the reset every later Update would spawn another instance.
      spawnOnUpdate.Reset();
    }
    if (destroySelfOnUpdate) Destroy(gameObject());
  }
  void LateUpdate() override { Note(id, "LateUpdate"); }
  void OnDisable() override { Note(id, "OnDisable"); }
  void OnDestroy() override { Note(id, "OnDestroy"); }
};

// Gives each test its own engine and an empty log. Probe entries reach log_ through gLog, and Take
// hands them over.
class CoreTest : public ::testing::Test {
 public:
  void SetUp() override {
    EngineConfig config;
    config.memoryPrefs = true;
    engine_ = std::make_unique<Engine>(config);
    gLog = &log_;
  }
  void TearDown() override {
    // The log is detached before the engine goes. A table test calls TearDown and SetUp on this
    // same fixture, and entries from the old engine's end would otherwise land in the next case.
    gLog = nullptr;
    engine_.reset();
  }
  Probe* MakeProbe(const std::string& id, GameObject** out = nullptr) {
    GameObject* go = GameObject::Create(id);
    Probe* p = go->AddComponent<Probe>(id);
    if (out) *out = go;
    return p;
  }
  void Frame(float dt = 1.0f / 60.0f) { engine_->Step(dt); }
  // Empties the log as it returns it, so a check sees only what happened since the previous Take.
  // Calling it without using the result drops set-up noise.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }

  std::unique_ptr<Engine> engine_;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(CoreTest, LifecycleOrderAcrossActivationEnableAndDestroy) {
  struct Case {
    const char* name;
    std::function<void(CoreTest&)> act;
    Log expected;
  };
  // Each case starts from a fresh engine with nothing in it.
  std::vector<Case> cases = {
      {"add to active object wakes at once, starts next frame",
       [](CoreTest& t) {
         GameObject* go = GameObject::Create("a");
         go->AddComponent<Probe>("a");
         t.Frame();
       },
       {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
      {"inactive object wakes at its first activation",
       [](CoreTest& t) {
         GameObject* go = GameObject::Create("a");
         go->SetActive(false);
         go->AddComponent<Probe>()->id = "a";
         t.Frame();
         // The marker splits the log: entries before it belong to the frame spent inactive, where
         // none are expected, and those after it to the activation.
         if (gLog) gLog->push_back("--");
         go->SetActive(true);
         t.Frame();
       },
       {"--", "a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
      {"disabled behaviour wakes but neither enables nor starts",
       [](CoreTest& t) {
         GameObject* go = GameObject::Create("a");
         go->SetActive(false);
         Probe* p = go->AddComponent<Probe>();
         p->id = "a";
         // Disabled while the object is still inactive, so the first activation meets a behaviour
         // that was never enabled. It gets Awake then, and OnEnable and Start wait for
         // SetEnabled(true).
         p->SetEnabled(false);
         go->SetActive(true);
         t.Frame();
         if (gLog) gLog->push_back("--");
         p->SetEnabled(true);
         t.Frame();
       },
       {"a:Awake", "--", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
      {"disabled after it was queued to start: starts only once enabled again",
       [](CoreTest& t) {
         Probe* p = t.MakeProbe("a");
         p->SetEnabled(false);
         t.Frame();
         if (gLog) gLog->push_back("--");
         p->SetEnabled(true);
         t.Frame();
       },
       {"a:Awake", "a:OnEnable", "a:OnDisable", "--", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
      {"deactivation disables, reactivation enables without a second start",
       [](CoreTest& t) {
         GameObject* go = nullptr;
         t.MakeProbe("a", &go);
         t.Frame();
         // Drops the entries of the normal start, so the expected list shows that reactivation
         // brings OnEnable but no second Start.
         t.Take();
         go->SetActive(false);
         t.Frame();
         go->SetActive(true);
         t.Frame();
       },
       {"a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}},
      {"destroy during update is deferred to the end of the frame",
       [](CoreTest& t) {
         Probe* p = t.MakeProbe("a");
         t.Frame();
         t.Take();
         p->destroySelfOnUpdate = true;
         t.Frame();
         // This second frame must add nothing: in the first one LateUpdate still ran, and
         // OnDisable and OnDestroy followed it.
         t.Frame();
       },
       {"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}},
      {"instantiate during update: wakes at once, starts next frame",
       [](CoreTest& t) {
         GameObject* tpl = nullptr;
         // The builder writes to a local through a reference, so it must run while this case is
         // still on the stack, as it does in the Load below. The template's own Probe logs
         // nothing; the expected t entries come from the instance.
         Resources::RegisterTemplate("T", [&tpl]() {
           tpl = GameObject::Create("t");
           tpl->AddComponent<Probe>()->id = "t";
           return tpl;
         });
         Probe* p = t.MakeProbe("a");
         p->spawnOnUpdate = Resources::Load<GameObject>("T");
         t.Frame();
         if (gLog) gLog->push_back("--");
         t.Frame();
       },
       {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "t:Awake", "t:OnEnable", "a:LateUpdate", "--", "t:Start",
        "a:Update", "t:Update", "a:LateUpdate", "t:LateUpdate"}},
  };
  for (auto& c : cases) {
    // The fixture has already been set up once by the test framework, so the loop tears down
    // first. The engine of the last case is left for the framework's own TearDown.
    TearDown();
    SetUp();
    c.act(*this);
    EXPECT_EQ(Take(), c.expected) << c.name;
  }
}

TEST_F(CoreTest, ALongFrameAdvancesGameTimeByTheLongestStepOnly) {
  // A 2 s hitch (the process was stopped, a slow load) moves game time by
  // the longest step, scaled; real time moves by all of it.
  Frame(1.0f / 60);
  // Both clocks are read after a first frame, so the checks below measure the long frame alone.
  const double time = Time::Now();
  const double real = Time::UnscaledNow();
  Time::SetTimeScale(0.5f);
  Frame(2.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
  // The step is clamped first and scaled afterwards: 2 s becomes the longest step of 1/3 s, and at
  // scale 0.5 that is 1/6 s. Scaling first would give 1 s, clamped to 1/3.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 3.0f);
  EXPECT_NEAR(Time::Now() - time, 0.5 / 3.0, 1e-6);
  EXPECT_NEAR(Time::UnscaledNow() - real, 2.0, 1e-6);
  // A frame shorter than the longest step is not clamped.
  Frame(0.25f);
  // 0.25 s is below 1/3 s, so only the scale applies: 0.25 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.125f);
}

// A parent's children and a scene's roots leave holes when one goes and
// close them up when read: every way of reading them must see the list as
// if the one gone had been taken out at once, order kept.
TEST_F(CoreTest, ChildrenAndRootsKeepTheirOrderAsManyLeave) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* elsewhere = GameObject::Create("elsewhere");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 10; ++i) kids.push_back(GameObject::Create("c" + std::to_string(i), parent->transform()));
  // Every name is followed by a space, the last one included, which is why the expected strings
  // end in one.
  auto names = [](const std::vector<Transform*>& list) {
    std::string out;
    for (const Transform* t : list) out += t->gameObject()->Name() + " ";
    return out;
  };
  auto rootNames = [] {
    std::string out;
    for (const GameObject* go : SceneManager::GetRootObjects(SceneManager::GetActiveScene())) out += go->Name() + " ";
    return out;
  };
  // One change to the child list and what each way of reading it must then return. Reading closes
  // the holes, so the order of the checks matters as much as their values.
  struct Step {
    const char* what;
    std::function<void()> act;
    int count;            // ChildCount, asked before anything else reads the list
    const char* second;   // GetChild(1)
    const char* children;
    int siblingOfC8;
  };
  // The steps build on one another and cannot be reordered. For example, the second removes c1, c3
  // and c7 from the nine children left by the first, which leaves c0 c2 c4 c6 c8 c9 with c8 at
  // index 4.
  const Step steps[] = {
      {"destroyed now", [&] { DestroyImmediate(kids[5]); }, 9, "c1", "c0 c1 c2 c3 c4 c6 c7 c8 c9 ", 7},
      {"two more now, one moved away",
       [&] { DestroyImmediate(kids[1]), DestroyImmediate(kids[3]), kids[7]->transform()->SetParent(elsewhere->transform()); },
       6, "c2", "c0 c2 c4 c6 c8 c9 ", 4},
      {"moved first while holes are open",
       [&] { DestroyImmediate(kids[0]), kids[9]->transform()->SetAsFirstSibling(); }, 5, "c2", "c9 c2 c4 c6 c8 ", 4},
      {"moved back: joins at the end", [&] { kids[7]->transform()->SetParent(parent->transform()); }, 6, "c2",
       "c9 c2 c4 c6 c8 c7 ", 4},
      {"destroyed at the end of the frame", [&] { Destroy(kids[2]), Destroy(kids[6]), Frame(); }, 4, "c4", "c9 c4 c8 c7 ", 2},
  };
  for (const Step& s : steps) {
    s.act();
    // Must stay the first read after the change. If the names were listed first, the count would
    // be taken from a list already closed up and a wrong count over open holes would go unnoticed.
    EXPECT_EQ(parent->transform()->ChildCount(), s.count) << s.what;
    EXPECT_EQ(parent->transform()->GetChild(1)->gameObject()->Name(), s.second) << s.what;
    EXPECT_EQ(names(parent->transform()->Children()), s.children) << s.what;
    EXPECT_EQ(kids[8]->transform()->GetSiblingIndex(), s.siblingOfC8) << s.what;
  }
  EXPECT_EQ(parent->transform()->Find("c4"), kids[4]->transform());

  // The scene's roots: destroyed, moved under a parent and back, in order.
  for (int i = 0; i < 4; ++i) GameObject::Create("r" + std::to_string(i));
  // The remaining c objects are all children of parent, so they do not appear among the roots.
  EXPECT_EQ(rootNames(), "parent elsewhere r0 r1 r2 r3 ");
  DestroyImmediate(engine_->Find("r1"));
  engine_->Find("r0")->transform()->SetParent(parent->transform());
  EXPECT_EQ(rootNames(), "parent elsewhere r2 r3 ");
  // Index 3 counts parent, elsewhere and r2 before it; the places r0 and r1 had must not count.
  EXPECT_EQ(engine_->Find("r3")->transform()->GetSiblingIndex(), 3);
  // An object given no parent joins the roots at the end, not at its former place, so r0 comes
  // after r3 below.
  engine_->Find("r0")->transform()->SetParent(nullptr);
  // elsewhere has no children by now, since c7 went back to parent, so only one root disappears.
  Destroy(elsewhere);
  Frame();
  EXPECT_EQ(rootNames(), "parent r2 r3 r0 ");
}

TEST_F(CoreTest, ChildrenDeactivateWithParentAndDestroyWithIt) {
  GameObject* parent = nullptr;
  MakeProbe("parent", &parent);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>()->id = "child";
  Frame();
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Deactivating the parent changes the child's state in the hierarchy but not its own flag, which
  // lets it come back with the parent.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(Take(), (Log{"parent:OnDisable", "child:OnDisable"}));
  Ref<GameObject> childRef(child);
  Ref<Probe> childProbe(child->GetComponent<Probe>());
  DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childProbe);
  // There is no second OnDisable here, because both were already disabled when the parent was
  // deactivated. The parent's entry comes before the child's in both lists.
  EXPECT_EQ(Take(), (Log{"parent:OnDestroy", "child:OnDestroy"}));
}

TEST_F(CoreTest, HandlesReadAsNoneOnceTheTargetIsDestroyed) {
  GameObject* go = nullptr;
  Probe* p = MakeProbe("a", &go);
  Ref<GameObject> goRef(go);
  Ref<Probe> pRef(p);
  // A handle converted to the base type follows the same component, so it must read as none at the
  // same moment as pRef.
  Ref<Behaviour> asBase = pRef;
  Destroy(p);
  EXPECT_TRUE(pRef) << "deferred destroy keeps the component until the frame ends";
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr) << "but lookups no longer find it";
  Frame();
  EXPECT_FALSE(pRef);
  EXPECT_FALSE(asBase);
  // Destroying a component leaves its object alive; go is destroyed separately below.
  EXPECT_TRUE(goRef);
  Destroy(go);
  Frame();
  EXPECT_FALSE(goRef);
  EXPECT_EQ(goRef.get(), nullptr);
}

TEST_F(CoreTest, CloneRemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* root = nullptr;
  Probe* rootProbe = MakeProbe("root", &root);
  GameObject* child = GameObject::Create("child", root->transform());
  Probe* childProbe = child->AddComponent<Probe>();
  // The three references cover both kinds: this one leaves the tree and must be kept, while the
  // root's two point at the child and its Probe and must be remapped to the clone's own.
  childProbe->other = outside;
  rootProbe->other = child;
  rootProbe->peer = childProbe;
  child->transform()->SetLocalPosition({1, 2, 3});

  GameObject* clone = Instantiate(root);
  ASSERT_NE(clone, nullptr);
  // The suffix goes on the root of the clone; its children keep their names, as the check on
  // cloneChild shows.
  EXPECT_EQ(clone->Name(), "root(Clone)");
  GameObject* cloneChild = clone->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(cloneChild->Name(), "child");
  EXPECT_EQ(cloneChild->transform()->LocalPosition(), glm::vec3(1, 2, 3));
  auto* cloneProbe = clone->GetComponent<Probe>();
  // Had the handle been copied as it stands, the clone would act on the child of the original.
  EXPECT_EQ(cloneProbe->other.get(), cloneChild);
  EXPECT_EQ(cloneProbe->peer.get(), cloneChild->GetComponent<Probe>());
  EXPECT_EQ(cloneChild->GetComponent<Probe>()->other.get(), outside);
  EXPECT_NE(cloneProbe->InstanceId(), rootProbe->InstanceId());
}

// An effect's own state: a per-instance counter, a handle into its tree and
// a timed self-destruction.
class Fuse : public Behaviour {
  ENGINE_COMPONENT(Fuse)
 public:
  int frames = 3;            // destroys its object after this many updates
  Ref<GameObject> spark;     // a child: clones point at their own
  Transient<int> updates;    // starts at 0 in every instance
  Transient<std::vector<int>> seen;

 protected:
  void Update() override {
    // Counts first and stores the new value, so an instance that starts clean sees 1, 2, 3. Values
    // left over from an earlier life would show up in front of these.
    seen->push_back(++*updates);
    // Destroy is deferred, so with frames at 3 the object still finishes the frame of its third
    // update.
    if (*updates >= frames) Destroy(gameObject());
  }
};

// Builds a tree with something of each kind that reuse has to restore: plain fields, per-instance
// state, a handle to a child, a child's position and a running particle effect. The fixed seed
// makes particle counts comparable between two instances.
GameObject* BuildEffect() {
  GameObject* root = GameObject::Create("Effect");
  root->tag = "Fx";
  root->AddComponent<Probe>("fx");
  auto* particles = root->AddComponent<ParticleSystem>();
  particles->bursts = {{0.0f, 12}};
  particles->startLifetime = {0.02f, 0.09f};
  particles->duration = 0.1f;
  particles->seed = 7;
  GameObject* spark = GameObject::Create("Spark", root->transform());
  spark->transform()->SetLocalPosition({0, 1, 0});
  root->AddComponent<Fuse>()->spark = spark;
  return root;
}

// What a test can see of an effect instance, frame by frame.
struct EffectView {
  std::string name, tag, sparkName;
  glm::vec3 sparkPosition;
  bool sparkIsOwnChild;
  bool fuseEnabled;
  int updates, particles, frames;
  bool operator==(const EffectView&) const = default;
};

// Expects a live instance with a Fuse, a ParticleSystem and at least one child, as BuildEffect
// makes it; none of these is checked for null.
EffectView View(GameObject* go) {
  auto* fuse = go->GetComponent<Fuse>();
  GameObject* child = go->transform()->GetChild(0)->gameObject();
  return {go->Name(),
          go->tag,
          child->Name(),
          child->transform()->LocalPosition(),
          fuse->spark.get() == child,
          fuse->Enabled(),
          *fuse->updates,
          go->GetComponent<ParticleSystem>()->ParticleCount(),
          fuse->frames};
}

TEST_F(CoreTest, PooledInstanceBehavesAsAFreshClone) {
  Resources::RegisterTemplate("Effect", BuildEffect);
  auto* tpl = Resources::Load<GameObject>("Effect");
  GameObject* outside = GameObject::Create("outside");

  // A first instance lives and changes everything it can, then is destroyed.
  GameObject* first = InstantiatePooled(tpl);
  Ref<GameObject> firstRef(first);
  Ref<Fuse> firstFuse(first->GetComponent<Fuse>());
  // Saved now because first and pooled turn out to be the same address, so the old id cannot be
  // read later.
  const uint64_t firstId = first->InstanceId();
  first->tag = "Changed";
  first->GetComponent<Probe>()->id = "changed";
  first->GetComponent<Probe>()->other = outside;
  // Lowered from 3, so the second of the two frames below destroys the instance. The reused one
  // must be back at 3.
  first->GetComponent<Fuse>()->frames = 2;
  first->transform()->GetChild(0)->SetLocalPosition({5, 5, 5});
  first->transform()->GetChild(0)->gameObject()->SetActive(false);
  Frame();
  Frame();
  EXPECT_FALSE(firstRef) << "destroyed after its frames";
  EXPECT_FALSE(firstFuse);
  Take();

  // A pooled instance and a fresh clone, made in the same frame, stay alike.
  GameObject* pooled = InstantiatePooled(tpl);
  // The same address proves that the tree was reused. Without that, everything below would merely
  // compare two fresh clones.
  ASSERT_EQ(pooled, first) << "the destroyed tree was not reused";
  Ref<GameObject> pooledRef(pooled);
  GameObject* fresh = Instantiate(tpl);
  // The address is live again, but a handle must go by the instance it was made for, or old code
  // would act on the new effect.
  EXPECT_FALSE(firstRef) << "a handle to the old instance sees the new one";
  EXPECT_FALSE(firstFuse);
  EXPECT_NE(pooled->InstanceId(), firstId);
  EXPECT_NE(pooled->GetComponent<Fuse>()->InstanceId(), fresh->GetComponent<Fuse>()->InstanceId());
  EXPECT_EQ(pooled->GetComponent<Probe>()->id, "fx");
  // The first life pointed this at outside; the template has nothing there, so the reused instance
  // must not either.
  EXPECT_EQ(pooled->GetComponent<Probe>()->other.get(), nullptr);
  EXPECT_TRUE(pooled->transform()->GetChild(0)->gameObject()->ActiveSelf());
  // The first pair is the pooled instance, the second the fresh clone: a reused tree wakes and
  // enables again like a new one.
  EXPECT_EQ(Take(), (Log{"fx:Awake", "fx:OnEnable", "fx:Awake", "fx:OnEnable"}));
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    // Compared before the first frame and again after it, so both the restored state and the first
    // step of the effect must agree.
    EXPECT_EQ(View(pooled), View(fresh));
    Frame();
  }
  // Had the first life's entries stayed, this would read 1, 2, 1, 2.
  EXPECT_EQ(*pooled->GetComponent<Fuse>()->seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(Take(), (Log{"fx:Start", "fx:Start", "fx:Update", "fx:Update", "fx:LateUpdate", "fx:LateUpdate",
                         "fx:Update", "fx:Update", "fx:LateUpdate", "fx:LateUpdate"}));
  // The third update reaches frames = 3, so both instances end in this frame: one gets its
  // OnDisable and OnDestroy, then the other.
  Frame();
  EXPECT_FALSE(pooledRef);
  EXPECT_EQ(Take(), (Log{"fx:Update", "fx:Update", "fx:LateUpdate", "fx:LateUpdate", "fx:OnDisable",
                         "fx:OnDestroy", "fx:OnDisable", "fx:OnDestroy"}));
}

TEST_F(CoreTest, PooledInstanceThatChangedShapeIsNotReused) {
  Resources::RegisterTemplate("Effect", BuildEffect);
  auto* tpl = Resources::Load<GameObject>("Effect");
  struct Case {
    const char* what;
    void (*change)(GameObject*);
  };
  // Each change leaves a tree that no longer matches the template in its components or children,
  // so resetting field values could not restore it.
  const Case cases[] = {
      {"component added", [](GameObject* go) { go->AddComponent<Probe>("extra"); }},
      {"component removed", [](GameObject* go) { DestroyImmediate(go->GetComponent<Probe>()); }},
      {"child added", [](GameObject* go) { GameObject::Create("extra", go->transform()); }},
      {"child moved out", [](GameObject* go) { go->transform()->GetChild(0)->SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* first = InstantiatePooled(tpl);
    c.change(first);
    // Destroying offers the changed tree for reuse, and the next line asks for an instance while
    // it is the latest one given back.
    DestroyImmediate(first);
    GameObject* next = InstantiatePooled(tpl);
    EXPECT_EQ(next->Components().size(), tpl->Components().size());
    EXPECT_EQ(next->GetComponents<Probe>().size(), 1u);
    // Stops here on a wrong count, because GetChild(0) on the next line needs a child.
    ASSERT_EQ(next->transform()->ChildCount(), 1);
    EXPECT_EQ(next->transform()->GetChild(0)->ChildCount(), 0);
    DestroyImmediate(next);
    // In the case where the child was moved out, it became a root and outlived its old parent. It
    // is removed so that the next case does not inherit it.
    if (GameObject* stray = engine_->Find("Spark")) DestroyImmediate(stray);
  }
  // A live original that changes after one of its instances was kept.
  GameObject* live = GameObject::Create("Live");
  // Leaves a kept instance that was made while Live had no Probe. Reusing it after the change
  // below would return one component instead of two.
  DestroyImmediate(InstantiatePooled(live));
  live->AddComponent<Probe>("added");
  GameObject* next = InstantiatePooled(live);
  ASSERT_EQ(next->Components().size(), 2u);
  EXPECT_EQ(next->GetComponent<Probe>()->id, "added");
}

// A type that adds Update below a concrete component and forgets its own
// ENGINE_COMPONENT still gets every pass.
class Counter : public Behaviour {
  ENGINE_COMPONENT(Counter)
 public:
  int updates = 0, lateUpdates = 0;
};
// Counter overrides neither callback, so an engine that judged this object by Counter alone would
// skip it and both counts would stay at 0.
class CountingUpdates : public Counter {
 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

TEST_F(CoreTest, UpdatePassesSkipOnlyCallbacksATypeDoesNotDeclare) {
  auto* counter = GameObject::Create("c")->AddComponent<CountingUpdates>();
  Frame();
  Frame();
  EXPECT_EQ(counter->updates, 2);
  EXPECT_EQ(counter->lateUpdates, 2);
}

// One module type per N.
template <int N>
class NotingModule : public EngineModule {
 public:
  explicit NotingModule(std::string name) : name_(std::move(name)) {}
  // Records the moment the module is freed, which shows that the replacement happens inside
  // AddModule and not at some later frame.
  ~NotingModule() override { Note(name_, "gone"); }
  void BeginFrame() override { Note(name_, "BeginFrame"); }
  void FixedStep() override { Note(name_, "FixedStep"); }
  void Render() override { Note(name_, "Render"); }
  void EndFrame() override { Note(name_, "EndFrame"); }

 private:
  std::string name_;
};

// A module added in place of one of its type frees the old one, which the
// frame never reaches again; the new one takes the old one's turn.
TEST_F(CoreTest, AModuleReplacedByOneOfItsTypeTakesItsTurnInTheFrame) {
  engine_->AddModule(std::make_unique<NotingModule<0>>("first"));
  engine_->AddModule(std::make_unique<NotingModule<1>>("other"));
  auto* second = engine_->AddModule(std::make_unique<NotingModule<0>>("second"));
  EXPECT_EQ(Take(), Log{"first:gone"});
  EXPECT_EQ(engine_->GetModule<NotingModule<0>>(), second);
  // One and a half steps put the frame safely past one fixed step and short of two; exactly one
  // step could fall either way through rounding.
  Frame(engine_->time().fixedDeltaTime * 1.5f);  // one fixed step
  // All modules finish one phase before the next begins. The second module comes ahead of the
  // other although it was added later, since it took over the place of the first.
  EXPECT_EQ(Take(), (Log{"second:BeginFrame", "other:BeginFrame", "second:FixedStep", "other:FixedStep", "second:Render",
                         "other:Render", "second:EndFrame", "other:EndFrame"}));
}

TEST_F(CoreTest, GetComponentInChildrenIsDepthFirstInSiblingOrderSelfFirst) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* a1 = GameObject::Create("a1", a->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  b->AddComponent<Probe>()->id = "b";
  // Added after b's Probe on purpose: the search must return a1 because of its place in the tree,
  // not because of creation order.
  a1->AddComponent<Probe>()->id = "a1";
  EXPECT_EQ(root->GetComponentInChildren<Probe>()->id, "a1");
  a->SetActive(false);
  // a1 is still active in itself but sits under an inactive parent, so the plain search passes it
  // over. Passing true includes it again.
  EXPECT_EQ(root->GetComponentInChildren<Probe>()->id, "b");
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true)->id, "a1");
  auto all = root->GetComponentsInChildren<Probe>(true);
  ASSERT_EQ(all.size(), 2u);
  // Moves b ahead of a, so the depth-first walk now meets b before it goes down to a1.
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true)[0]->id, "b");
  // The search upwards begins at the object itself. It needs true here because a1 is inactive
  // through its parent.
  EXPECT_EQ(a1->GetComponentInParent<Probe>(true), a1->GetComponent<Probe>());
}

TEST_F(CoreTest, AdditiveLoadCompletesOnALaterFrameAndUnloadDestroys) {
  SceneManager::SetBuildList({{"Zero", [] { GameObject::Create("zero"); }},
                              {"One", [] { GameObject::Create("one")->AddComponent<Probe>()->id = "one"; }}});
  SceneManager::LoadScene(0);
  Frame();
  EXPECT_EQ(std::string(SceneManager::GetActiveScene().Name()), "Zero");
  AsyncOperationPtr op = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(op);
  // The scene can be looked up as soon as the load is requested. It is valid but not loaded until
  // a frame has run, so callers must not expect its objects yet.
  Scene one = SceneManager::GetSceneByBuildIndex(1);
  EXPECT_TRUE(one.IsValid());
  EXPECT_FALSE(one.IsLoaded());
  EXPECT_FALSE(op->isDone);
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(one.IsLoaded());
  EXPECT_EQ(std::string(SceneManager::GetActiveScene().Name()), "Zero") << "additive loads leave the active scene";
  ASSERT_EQ(SceneManager::GetRootObjects(one).size(), 1u);
  // A handle rather than a pointer, because it is read after the unload has destroyed the object.
  Ref<GameObject> oneObject(SceneManager::GetRootObjects(one)[0]);
  Take();
  auto unload = SceneManager::UnloadSceneAsync(one);
  Frame();
  EXPECT_TRUE(unload->isDone);
  EXPECT_FALSE(oneObject);
  EXPECT_FALSE(one.IsValid());
  // Only Zero remains, so the unloaded scene no longer counts.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
}

// ---------------------------------------------------------------- routines

class Host : public Behaviour {
  ENGINE_COMPONENT(Host)
 public:
  std::vector<std::string> steps;
  Routine Waits(float scaled, float real) {
    steps.push_back("begin");
    co_await WaitForSeconds{scaled};
    steps.push_back("scaled");
    co_await WaitForSecondsRealtime{real};
    steps.push_back("real");
  }
  Routine Forever() {
    for (;;) {
      // Noted before the wait, so starting the routine already gives one entry and every frame it
      // survives adds another.
      steps.push_back("tick");
      co_await WaitForNextFrame{};
    }
  }
  Routine Child() {
    co_await WaitForNextFrame{};
    steps.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    steps.push_back("parent");
  }
};

TEST_F(CoreTest, RoutineRunsFirstStepInlineAndRealWaitsIgnoreTimeScale) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  h->StartCoroutine(h->Waits(0.5f, 0.5f));
  // No frame has run yet: StartCoroutine itself carries the routine to its first wait.
  EXPECT_EQ(h->steps, (std::vector<std::string>{"begin"}));
  Time::SetTimeScale(0.0f);
  // Six seconds of real time pass but no scaled time, so a wait of 0.5 scaled seconds cannot end.
  for (int i = 0; i < 60; ++i) Frame(0.1f);
  EXPECT_EQ(h->steps.size(), 1u) << "scaled waits never end at time scale 0";
  Time::SetTimeScale(1.0f);
  // 0.6 s at normal speed ends the scaled wait. The real wait begins only then, so it has not yet
  // run its 0.5 s when the loop ends.
  for (int i = 0; i < 6; ++i) Frame(0.1f);
  EXPECT_EQ(h->steps.size(), 2u);
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 6; ++i) Frame(0.1f);
  EXPECT_EQ(h->steps.size(), 3u) << "real-time waits run while frozen";
}

TEST_F(CoreTest, RoutinesStopWithTheirHostAndByHandle) {
  GameObject* go = GameObject::Create("h");
  Host* h = go->AddComponent<Host>();
  Coroutine c = h->StartCoroutine(h->Forever());
  Frame();
  // One entry from the start and one from the frame.
  EXPECT_EQ(h->steps.size(), 2u);
  h->SetEnabled(false);
  Frame();
  EXPECT_EQ(h->steps.size(), 3u) << "a disabled behaviour keeps its routines";
  go->SetActive(false);
  Frame();
  EXPECT_EQ(h->steps.size(), 3u);
  // A routine stopped by its host counts as done, although Forever never returns.
  EXPECT_TRUE(c.IsDone());
  // Activating the object again does not revive the old routine, so further entries can come only
  // from the new one.
  go->SetActive(true);
  Coroutine d = h->StartCoroutine(h->Forever());
  h->StopCoroutine(d);
  Frame();
  // The fourth entry is the inline first step of d. It was stopped before the frame, which
  // therefore adds nothing.
  EXPECT_EQ(h->steps.size(), 4u);
  go->SetActive(false);
  EXPECT_FALSE(h->StartCoroutine(h->Forever())) << "an inactive host runs no routine";
}

// Each host stops its own routines only: finished ones, nested ones and
// those of a pooled instance taken again included.
TEST_F(CoreTest, StoppingAHostsRoutinesLeavesOthersRunning) {
  // Both hosts run the same Forever routine. Whatever happens to a, the handle of b must stay
  // unfinished until b itself stops it at the end.
  Host* a = GameObject::Create("a")->AddComponent<Host>();
  Host* b = GameObject::Create("b")->AddComponent<Host>();
  a->StartCoroutine(a->Waits(0, 0));  // finishes after two frames
  Coroutine aForever = a->StartCoroutine(a->Forever());
  Coroutine bForever = b->StartCoroutine(b->Forever());
  Coroutine aNested = a->StartCoroutine(a->Parent());
  // Long enough for Waits and the nested Parent to finish, so the deactivation below meets a host
  // with finished routines as well as a running one.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(aNested.IsDone());
  a->gameObject()->SetActive(false);
  EXPECT_TRUE(aForever.IsDone());
  EXPECT_FALSE(bForever.IsDone());
  a->gameObject()->SetActive(true);
  Coroutine again = a->StartCoroutine(a->Parent());
  Frame();
  Destroy(a->gameObject());
  Frame();
  EXPECT_TRUE(again.IsDone());
  EXPECT_FALSE(bForever.IsDone());

  Resources::RegisterTemplate("Host", [] {
    GameObject* root = GameObject::Create("host");
    root->AddComponent<Host>();
    return root;
  });
  GameObject* tpl = Resources::Load<GameObject>("Host");
  // The second round can take the instance given back by the first. Its new routine must run
  // although the routine of the earlier life was stopped.
  for (int round = 0; round < 2; ++round) {
    Host* pooled = InstantiatePooled(tpl)->GetComponent<Host>();
    Coroutine ticking = pooled->StartCoroutine(pooled->Forever());
    Frame();
    EXPECT_FALSE(ticking.IsDone()) << round;
    Destroy(pooled->gameObject());
    Frame();
    EXPECT_TRUE(ticking.IsDone()) << round;
  }
  EXPECT_FALSE(bForever.IsDone());
  b->StopAllCoroutines();
  EXPECT_TRUE(bForever.IsDone());
}

TEST_F(CoreTest, RoutineWaitsForANestedRoutine) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  h->StartCoroutine(h->Parent());
  // Child waits one frame and ends in this one. Parent goes on a frame later, not at the moment
  // Child ends, which is why its entry is still missing.
  Frame();
  EXPECT_EQ(h->steps, (std::vector<std::string>{"child"}));
  Frame();
  EXPECT_EQ(h->steps, (std::vector<std::string>{"child", "parent"}));
}

// ---------------------------------------------------------------- callbacks

class Target : public Behaviour {
  ENGINE_COMPONENT(Target)
 public:
  int calls = 0;
  // Keeps the argument as it was passed, so the test can check that the very same box arrived.
  Var lastW;
  void funcA(Var w, Var) {
    ++calls;
    lastW = w;
  }
  // Has the signature of funcA and the same target type, so that only the method differs when the
  // two callbacks are compared.
  void funcB(Var, Var) {}
};

TEST_F(CoreTest, CallbacksCompareByMethodAndTargetAndDropDeadTargets) {
  GameObject* go = GameObject::Create("t");
  // Two components of one type on one object: callbacks must tell them apart by instance.
  Target* a = go->AddComponent<Target>();
  Target* b = go->AddComponent<Target>();
  Callback a1 = Callback::Of(a, &Target::funcA);
  EXPECT_EQ(a1, Callback::Of(a, &Target::funcA));
  EXPECT_FALSE(a1 == Callback::Of(a, &Target::funcB));
  EXPECT_FALSE(a1 == Callback::Of(b, &Target::funcA));
  Var box = Var::Box(3);
  a1(box, nullptr);
  EXPECT_EQ(a->calls, 1);
  EXPECT_TRUE(a->lastW == box);
  EXPECT_FALSE(a->lastW == Var::Box(3)) << "boxes compare by identity";
  EXPECT_EQ(a->lastW.Get<int>(), 3);
  // A raw pointer and a handle to the same object give equal values.
  EXPECT_TRUE(Var(go) == Var(Ref<GameObject>(go)));
  // Only this component goes. The object and the second Target stay alive for the checks that
  // follow.
  DestroyImmediate(a);
  EXPECT_FALSE(a1);
  a1(nullptr, nullptr);  // dropped, no crash

  // A handle keeps its identity after its object is destroyed.
  Var held(b), again(b), other(go);
  DestroyImmediate(b);
  EXPECT_TRUE(held.IsNone()) << "no live object behind it";
  EXPECT_FALSE(held.IsNull()) << "but it was given one";
  // Equality goes by the object the values were made from. Two values for one dead object stay
  // equal, and neither turns into null or matches the live object go.
  EXPECT_TRUE(held == again);
  EXPECT_FALSE(held == Var(nullptr));
  EXPECT_FALSE(held == other);
  EXPECT_TRUE(Var(nullptr).IsNull());
}

// Euler angles: z turns first, then x, then y, and angles read back in
// [0, 360).
TEST_F(CoreTest, EulerAnglesTurnZThenXThenYAndReadBackFrom0To360) {
  struct Case {
    glm::vec3 euler, forward, up;
  };
  // The first row settles the order. Turning z by 90 first takes up to -x, and forward is
  // untouched until x by 90 takes it to -y. With x first, the later z turn would leave forward at
  // +x.
  const Case turns[] = {
      {{90, 0, 90}, {0, -1, 0}, {-1, 0, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
  };
  GameObject* go = GameObject::Create("turned");
  for (const Case& c : turns) {
    SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    go->transform()->SetEulerAngles(c.euler);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(go->transform()->Forward()[i], c.forward[i], 1e-5f);
      EXPECT_NEAR(go->transform()->Up()[i], c.up[i], 1e-5f);
    }
  }

  struct Read {
    glm::vec3 set, read;
  };
  // Covers angles below 0 and above 360, which must come back inside the range: -10 reads as 350,
  // 370 as 10 and -30 as 330.
  const Read reads[] = {
      {{0, 0, 350}, {0, 0, 350}},     {{0, 0, -10}, {0, 0, 350}},   {{0, 0, 370}, {0, 0, 10}},
      {{-30, 0, 0}, {330, 0, 0}},     {{20, 200, 300}, {20, 200, 300}}, {{10, 20, 30}, {10, 20, 30}},
      {{0, 0, 0}, {0, 0, 0}},         {{80, 350, 5}, {80, 350, 5}},
      {{90, 30, 0}, {90, 30, 0}},     // at the pole the whole turn reads as y
      {{270, 40, 0}, {270, 40, 0}},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(testing::Message() << r.set.x << " " << r.set.y << " " << r.set.z);
    go->transform()->SetLocalEulerAngles(r.set);
    const glm::vec3 got = go->transform()->LocalEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(got[i], 0.0f);
      EXPECT_LT(got[i], 360.0f);
      // Compares around the circle. A result of 359.9995 where 0 is expected is 359.9995 off on
      // the line but 0.0005 off as an angle, and must pass.
      const float off = std::fmod(std::fabs(got[i] - r.read[i]), 360.0f);
      EXPECT_LT(std::min(off, 360.0f - off), 1e-3f) << got[i];
    }
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(EulerToQuat(got), EulerToQuat(r.set))), 1.0f, 1e-6f) << "same rotation";
  }
  // Under a parent, world angles use the same conversion.
  GameObject* child = GameObject::Create("child", go->transform());
  go->transform()->SetLocalEulerAngles({0, 0, 200});
  child->transform()->SetLocalEulerAngles({0, 0, 150});
  // Both turn about z, so the angles add up: 200 + 150 = 350.
  EXPECT_NEAR(child->transform()->EulerAngles().z, 350.0f, 1e-3f);
}

TEST_F(CoreTest, PreferencesRoundTripThroughTheEngine) {
  PlayerPrefs::SetInt("StageIndex", 5);
  PlayerPrefs::SetString("Name", "Player");
  // A stored value wins over the default passed to the getter, so this gives 5 and not 0. The
  // missing key further down gives its default, 7.
  EXPECT_EQ(PlayerPrefs::GetInt("StageIndex", 0), 5);
  EXPECT_EQ(PlayerPrefs::GetString("Name", ""), "Player");
  EXPECT_EQ(PlayerPrefs::GetInt("Missing", 7), 7);
  EXPECT_TRUE(PlayerPrefs::HasKey("StageIndex"));
  PlayerPrefs::DeleteKey("StageIndex");
  EXPECT_FALSE(PlayerPrefs::HasKey("StageIndex"));
}

}  // namespace
