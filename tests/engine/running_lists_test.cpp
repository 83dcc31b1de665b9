// The engine's running lists by type: what ForEachRunning visits must be,
// at every moment, what a scan of every component finds (running, not being
// destroyed, in creation order), however behaviours come and go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
  ENGINE_COMPONENT(Marker)
 public:
  std::string id;
  std::function<void()> onUpdate;  // run in the first Update, then dropped
  int updates = 0;

 protected:
  void Update() override {
    ++updates;
    if (auto run = std::move(onUpdate)) run();
  }
};

// A subtype: visited in Marker's list too.
class SubMarker : public Marker {
  ENGINE_COMPONENT(SubMarker)
};

// Makes its object inactive as it wakes.
class Hider : public Marker {
  ENGINE_COMPONENT(Hider)
 public:
  Hider() { id = "h"; }

 protected:
  void Awake() override { gameObject()->SetActive(false); }
};

class RunningListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig c;
    c.memoryPrefs = true;
    engine_ = std::make_unique<Engine>(c);
  }
  Marker* Make(const std::string& id, Transform* parent = nullptr) {
    Marker* m = GameObject::Create(id, parent)->AddComponent<Marker>();
    m->id = id;
    return m;
  }
  // What the list visits, checked against a scan of every component.
  std::string Running() {
    std::string listed, scanned;
    engine_->ForEachRunning<Marker>([&listed](Marker& m) { listed += m.id + " "; });
    engine_->ForEachComponentOfType<Marker>([&scanned](Marker& m) {
      if (m.IsActiveAndEnabled()) scanned += m.id + " ";
    });
    EXPECT_EQ(listed, scanned);
    return listed;
  }
  void Frame() { engine_->Step(1.0f / 60.0f); }
  // Runs a frame; those whose Update ran in it.
  std::string UpdatedInAFrame() {
    engine_->ForEachComponentOfType<Marker>([](Marker& m) { m.updates = 0; }, true);
    Frame();
    std::string updated;
    engine_->ForEachComponentOfType<Marker>([&updated](Marker& m) { updated += m.updates ? m.id + " " : ""; }, true);
    return updated;
  }
  std::unique_ptr<Engine> engine_;
};

TEST_F(RunningListTest, FollowsEnablingActivityAndDestroysInCreationOrder) {
  Marker* a = Make("a");
  Marker* b = Make("b");
  Marker* c = Make("c", b->transform());
  Marker* d = Make("d");
  EXPECT_EQ(Running(), "a b c d ");  // the list is made on first use, from those already running
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* expected;
  };
  const Step steps[] = {
      {"re-enabled keeps its place", [&] { a->SetEnabled(false), a->SetEnabled(true); }, "a b c d "},
      {"woken later, out of order", [&] { d->SetEnabled(false), a->SetEnabled(false), d->SetEnabled(true), a->SetEnabled(true); },
       "a b c d "},
      {"inactive up the tree", [&] { b->gameObject()->SetActive(false); }, "a d "},
      {"child off, then tree on", [&] { c->SetEnabled(false), b->gameObject()->SetActive(true); }, "a b d "},
      {"child back on", [&] { c->SetEnabled(true); }, "a b c d "},
      {"moved under an inactive parent", [&] { b->gameObject()->SetActive(false), d->transform()->SetParent(b->transform()); },
       "a "},
      {"parent active again", [&] { b->gameObject()->SetActive(true); }, "a b c d "},
      {"destroyed: gone at once", [&] { Destroy(c->gameObject()); }, "a b d "},
      {"destroyed component", [&] { Destroy(a); }, "b d "},
      {"destroyed now, with its children", [&] { DestroyImmediate(b->gameObject()); }, ""},
      {"a subtype on a new object, a disabled one beside it",
       [&] {
         GameObject* e = GameObject::Create("e");
         e->AddComponent<SubMarker>()->id = "e1";
         Marker* off = e->AddComponent<Marker>();
         off->id = "e2";
         off->SetEnabled(false);
       },
       "e1 "},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(Running(), s.expected) << s.what;
    Frame();
    EXPECT_EQ(Running(), s.expected) << s.what << " (after the frame)";
  }
}

// Changes made by a behaviour's Update are seen by a visit later in the same
// frame, and the list is right again once the frame's destroys are done.
TEST_F(RunningListTest, ChangesMidFrameAreSeenAtOnce) {
  Marker* a = Make("a");
  Marker* b = Make("b");
  Marker* c = Make("c");
  Marker* late = Make("late");
  late->SetEnabled(false);
  Frame();
  std::string seen;
  a->onUpdate = [&] {
    b->SetEnabled(false);
    late->SetEnabled(true);
    Destroy(c->gameObject());
    seen = Running();
  };
  Frame();
  EXPECT_EQ(seen, "a late ");
  EXPECT_EQ(Running(), "a late ");
  b->SetEnabled(true);
  EXPECT_EQ(Running(), "a b late ");
}

// Clones join in their creation order; a pooled tree taken again counts as
// made anew (after everything made before it).
TEST_F(RunningListTest, ClonesAndPooledInstancesJoinAsMadeNow) {
  Resources::RegisterTemplate("Pair", [] {
    GameObject* root = GameObject::Create("t");
    root->AddComponent<Marker>()->id = "t";
    GameObject::Create("u", root->transform())->AddComponent<Marker>()->id = "u";
    return root;
  });
  GameObject* tpl = Resources::Load<GameObject>("Pair");
  EXPECT_EQ(Running(), "");  // templates never run
  Make("a");
  GameObject* first = InstantiatePooled(tpl);
  Make("b");
  EXPECT_EQ(Running(), "a t u b ");
  Destroy(first);
  Frame();
  EXPECT_EQ(Running(), "a b ");
  InstantiatePooled(tpl);  // the kept tree
  Instantiate(tpl);
  EXPECT_EQ(Running(), "a b t u t u ");
}

// While a scene is built, its own objects wait for the end of the build to
// wake; everything else follows activity and enabling as at any other time.
// "a" and "off" (inactive) are kept across the load, which builds "n".
TEST_F(RunningListTest, ActivityChangedWhileASceneIsBuiltFollowsTheUsualRule) {
  struct Scene {
    Marker* a;
    Marker* off;
    Marker* n;
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> duringBuild;
    const char* loaded;
    std::function<void(Scene&)> after;  // then, outside the build
    const char* then;
  };
  const auto hide = [](Marker* m) { m->gameObject()->SetActive(false); };
  const auto show = [](Marker* m) { m->gameObject()->SetActive(true); };
  const Case cases[] = {
      {"a running object made inactive", [&](Scene& s) { hide(s.a); }, "n ", [&](Scene& s) { show(s.a); }, "a n "},
      {"an inactive object made active", [&](Scene& s) { show(s.off); }, "a off n ", [&](Scene& s) { hide(s.off); }, "a n "},
      {"a running behaviour disabled", [](Scene& s) { s.a->SetEnabled(false); }, "n ",
       [](Scene& s) { s.a->SetEnabled(true); }, "a n "},
      {"a running object moved under a new inactive one",
       [&](Scene& s) { hide(s.n), s.a->transform()->SetParent(s.n->transform()); }, "",
       [&](Scene& s) { show(s.n); }, "a n "},
      {"a behaviour added to a running object, waking at once",
       [](Scene& s) { s.a->gameObject()->AddComponent<Marker>()->id = "a2"; }, "a a2 n ", nullptr, "a a2 n "},
      {"a wake that makes a running object inactive", [](Scene& s) { s.a->gameObject()->AddComponent<Hider>(); }, "n ",
       [&](Scene& s) { show(s.a); }, "a h n "},
      {"a template built that makes a running object inactive",
       [&](Scene& s) {
         Resources::RegisterTemplate("Hides a", [&] {
           hide(s.a);
           return GameObject::Create("t");
         });
         Resources::Load<GameObject>("Hides a");
       },
       "n ", [&](Scene& s) { show(s.a); }, "a n "},
      {"one of the scene's own made inactive", [&](Scene& s) { hide(s.n); }, "a ", [&](Scene& s) { show(s.n); }, "a n "},
      {"one of the scene's own kept across loads", [](Scene& s) { SceneManager::DontDestroyOnLoad(s.n->gameObject()); },
       "a n ", [&](Scene& s) { hide(s.n); }, "a "},
      // Shown later in the build, it is still active then: it wakes, and
      // hides, only once the build is done.
      {"one of the scene's own hiding itself as it wakes, after the build",
       [&](Scene& s) { s.n->gameObject()->AddComponent<Hider>(), show(s.n); }, "a ", [&](Scene& s) { show(s.n); },
       "a n h "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.reset();
    SetUp();
    Scene s{Make("a"), Make("off"), nullptr};
    hide(s.off);
    SceneManager::DontDestroyOnLoad(s.a->gameObject());
    SceneManager::DontDestroyOnLoad(s.off->gameObject());
    SceneManager::SetBuildList({{"Built", [&] {
                                   s.n = Make("n");
                                   c.duringBuild(s);
                                 }}});
    SceneManager::LoadScene(0);
    Frame();
    EXPECT_EQ(Running(), c.loaded);
    EXPECT_EQ(UpdatedInAFrame(), c.loaded);
    if (c.after) c.after(s);
    EXPECT_EQ(Running(), c.then);
    EXPECT_EQ(UpdatedInAFrame(), c.then);
  }
}

}  // namespace
