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

 protected:
  void Update() override {
    if (auto run = std::move(onUpdate)) run();
  }
};

// A subtype: visited in Marker's list too.
class SubMarker : public Marker {
  ENGINE_COMPONENT(SubMarker)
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

}  // namespace
