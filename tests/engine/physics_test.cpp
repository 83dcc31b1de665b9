// Colliders, overlap and ray queries, bodies and contact events, on a real
// engine stepping a fixed clock.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/resources.h"

using namespace engine;

namespace {

// Places colliders and bodies on an engine with a Physics module, then checks the static overlap
// and ray queries, the motion of bodies and the contact events. The fixture's helpers create the
// objects. Queries are made directly after placing or changing colliders, without a step, while
// motion and contact events need Step to advance the fixed clock. Recorder components write the
// events of several objects into one shared log, so the order between objects is checked as well.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine_(Config()) { engine_.AddModule(std::make_unique<Physics>()); }
  // Static, because it runs in the constructor's initializer list before engine_ exists.
  static EngineConfig Config() {
    EngineConfig c;
    c.memoryPrefs = true;
    return c;
  }
  // The size is the full edge length, while the overlap query takes half extents: a default box
  // reaches 0.5 from its centre, the same as a query with half 0.5.
  BoxCollider* Box(const char* name, glm::vec3 pos, glm::vec3 size = glm::vec3(1), int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  SphereCollider* Ball(const char* name, glm::vec3 pos, float radius) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<SphereCollider>();
    s->radius = radius;
    return s;
  }
  // The buffer has eight slots, so the count returned cannot go above eight. By default the query
  // box is unrotated and the mask lets every layer through.
  int OverlapBox(glm::vec3 c, glm::vec3 half, glm::quat q = glm::quat(1, 0, 0, 0), uint32_t mask = ~0u) {
    std::array<Ref<Collider>, 8> out;
    return Physics::OverlapBoxNonAlloc(c, half, out, q, mask);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine_.Step(0.02f);  // one fixed step a frame
  }
  Engine engine_;
};

TEST_F(PhysicsTest, OverlapQueries) {
  Box("a", {0, 0, 0});
  Ball("s", {5, 0, 0}, 0.5f);
  Box("far", {0, 10, 0}, glm::vec3(1), 3);
  // The queries run while the table is being filled, so the objects must be in place by now. Box
  // "a" ends at x 0.5: a query centred at 1.0 starts right there and counts as touching, one at
  // 1.01 starts at 0.51 and misses. Turned by 45 degrees, the query at 1.2 reaches back to about
  // 0.493 and meets the box; unturned it stops at 0.7.
  struct Case {
    const char* what;
    int found;
    int expected;
  } cases[] = {
      {"boxes touching at a face", OverlapBox({1.0f, 0, 0}, glm::vec3(0.5f)), 1},
      {"box just apart", OverlapBox({1.01f, 0, 0}, glm::vec3(0.5f)), 0},
      // A box turned 45 degrees reaches sqrt(0.5) along x.
      {"turned box reaches a corner", OverlapBox({1.2f, 0, 0}, glm::vec3(0.5f), glm::angleAxis(glm::radians(45.f), glm::vec3(0, 0, 1))), 1},
      {"unturned box does not", OverlapBox({1.2f, 0, 0}, glm::vec3(0.5f)), 0},
      {"box meets sphere", OverlapBox({4.2f, 0, 0}, glm::vec3(0.5f)), 1},
      {"layer masked off", OverlapBox({0, 10, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), ~(1u << 3)), 0},
      {"layer in mask", OverlapBox({0, 10, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), 1u << 3), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;

  std::array<Ref<Collider>, 8> out;
  // The radii add up to 1.25, so centres 1.2 apart overlap and centres 1.3 apart do not.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 1.2f, 0}, 0.75f, out, ~0u), 1);
  EXPECT_EQ(out[0]->gameObject()->Name(), "s");
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 1.3f, 0}, 0.75f, out, ~0u), 0);
}

TEST_F(PhysicsTest, QueriesFillTheBufferOnlyAndSkipDisabledColliders) {
  for (int i = 0; i < 4; ++i) Box("b", {0, 0, 0});
  std::array<Ref<Collider>, 2> small;
  // Four boxes overlap the sphere, but the result is the number written to the two-slot buffer,
  // not the number of matches.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, small, ~0u), 2);
  BoxCollider* off = Box("off", {9, 9, 9});
  off->SetEnabled(false);
  EXPECT_EQ(OverlapBox({9, 9, 9}, glm::vec3(1)), 0);
  // Enabled again first, so that the inactive object is the one reason left for the next query to
  // find nothing.
  off->SetEnabled(true);
  off->gameObject()->SetActive(false);
  EXPECT_EQ(OverlapBox({9, 9, 9}, glm::vec3(1)), 0);
}

TEST_F(PhysicsTest, ScaleAndRotationShapeTheColliders) {
  BoxCollider* b = Box("b", {0, 0, 0});
  b->transform()->SetLocalScale({2, 1, 1});
  SphereCollider* s = Ball("s", {10, 0, 0}, 0.5f);
  s->transform()->SetLocalScale({1, 3, 1});  // the largest axis counts
  EXPECT_EQ(OverlapBox({1.4f, 0, 0}, glm::vec3(0.5f)), 1);  // reaches x 1, not 0.5
  // The radius grows to 0.5 * 3 = 1.5, and the query box's lower face is at y 1.4, just within it.
  EXPECT_EQ(OverlapBox({10, 1.9f, 0}, glm::vec3(0.5f)), 1);
}

TEST_F(PhysicsTest, RaycastsFindTheNearestHitWithItsNormal) {
  Box("near", {0, 0, 5});
  Ball("farther", {0, 0, 10}, 1);
  Box("behind", {0, 0, -5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 2}}, hit, 100, ~0u));  // direction need not be unit
  EXPECT_EQ(hit.collider->gameObject()->Name(), "near");
  // Distance is in world units, not in multiples of the direction: the near face is at 5 - 0.5 =
  // 4.5, though the direction has length 2.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 4.4f, ~0u));  // too short
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100, 0u));    // no layer
  // The ray starts at the box's centre and ends 0.1 short of its face, so merely being inside a
  // collider is not a hit.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 5}, {0, 0, 1}}, hit, 0.4f, ~0u));  // starts inside

  std::array<RaycastHit, 4> hits;
  // The box and the ball along the ray both count; the box behind the origin does not.
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray{{0, 0, 0}, {0, 0, 1}}, hits, 100, ~0u), 2);
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 3, 10}, {0, -1, 0}}, hit, 100, ~0u));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, BodiesFallAndTakeImpulsesUnlessKinematic) {
  GameObject* go = GameObject::Create("body");
  auto* rb = go->AddComponent<Rigidbody>();
  GameObject* held = GameObject::Create("held");
  auto* kin = held->AddComponent<Rigidbody>();
  kin->isKinematic = true;
  Step(50);  // one second
  EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
  // Free fall over one second covers about 4.9; the looser bound leaves room for the error of
  // stepping in 0.02 s pieces.
  EXPECT_LT(go->transform()->Position().y, -4.5f);
  EXPECT_EQ(held->transform()->Position(), glm::vec3(0));

  rb->useGravity = false;
  // Impulses add to the present velocity, so the speed gained in the fall must be cleared before
  // the next checks.
  rb->velocity = glm::vec3(0);
  go->transform()->SetPosition({3, 0, 0});
  // The body is 3 from the centre of a blast with radius 6, so 10 * (1 - 3/6) = 5 is left, pushing
  // along x.
  rb->AddExplosionForce(10, {0, 0, 0}, 6, 0, ForceMode::Impulse);  // half way: half the force
  EXPECT_NEAR(rb->velocity.x, 5.0f, 1e-4f);
  rb->AddExplosionForce(10, {0, 0, 0}, 2, 0, ForceMode::Impulse);  // out of reach
  EXPECT_NEAR(rb->velocity.x, 5.0f, 1e-4f);
  kin->AddExplosionForce(10, {0, 0, 0}, 6, 0, ForceMode::Impulse);
  EXPECT_EQ(kin->velocity, glm::vec3(0));
}

// Records the contact events it gets.
class Recorder : public Behaviour, public ITriggerHandler, public ICollisionHandler {
  ENGINE_COMPONENT(Recorder)
 public:
  // Borrowed from the test and used without a null check, so it must be set before the first step
  // that can bring a contact.
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& o) override { Add("trigger enter ", o); }
  void OnTriggerStay(Collider& o) override { Add("trigger stay ", o); }
  void OnTriggerExit(Collider& o) override { Add("trigger exit ", o); }
  void OnCollisionEnter(const Collision& c) override { Add("collision enter ", *c.collider); }
  void OnCollisionStay(const Collision& c) override { Add("collision stay ", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Add("collision exit ", *c.collider); }

 private:
  // The receiver's name comes first and the other collider's last, as in "zone: trigger enter
  // mover", so one log can tell both sides of a pair apart.
  void Add(const char* what, Collider& o) { log->push_back(gameObject()->Name() + ": " + what + o.gameObject()->Name()); }
};

TEST_F(PhysicsTest, TriggerEventsEnterStayAndExit) {
  std::vector<std::string> log;
  BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2));
  zone->isTrigger = true;
  zone->gameObject()->AddComponent<Recorder>()->log = &log;
  BoxCollider* mover = Box("mover", {5, 0, 0});
  auto* rb = mover->gameObject()->AddComponent<Rigidbody>();
  // A kinematic body is moved by the test alone, and its contacts with a trigger are still
  // reported.
  rb->isKinematic = true;
  mover->gameObject()->AddComponent<Recorder>()->log = &log;

  Step();
  EXPECT_TRUE(log.empty());
  mover->transform()->SetPosition({1, 0, 0});
  // Two steps are needed to see both kinds of event: the first gives enter, the second stay.
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"zone: trigger enter mover", "mover: trigger enter zone",
                                            "zone: trigger stay mover", "mover: trigger stay zone"}));
  log.clear();
  mover->SetEnabled(false);  // a disabled collider leaves
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"zone: trigger exit mover", "mover: trigger exit zone"}));
  log.clear();
  // Exit is sent once; with the pair gone, a further step adds nothing.
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, CollisionEventsNeedAMovingBody) {
  std::vector<std::string> log;
  BoxCollider* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
  ground->gameObject()->AddComponent<Recorder>()->log = &log;
  // Its lower face is at 0.4, below the ground's top at 0.5, so the two do overlap and the silence
  // comes from neither having a body.
  BoxCollider* still = Box("still", {3, 0.9f, 0});  // static against static: nothing
  still->gameObject()->AddComponent<Recorder>()->log = &log;
  Step();
  EXPECT_TRUE(log.empty());

  // The lower face starts at 0.7, which is 0.2 above the ground, so the enter events come from the
  // fall and not from the placing.
  BoxCollider* crate = Box("crate", {0, 1.2f, 0});
  auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
  crate->gameObject()->AddComponent<Recorder>()->log = &log;
  Step(10);  // falls into the ground (no response: it passes through)
  // Stops the test here if the log is too short, since the next lines index its first two entries.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "ground: collision enter crate");
  EXPECT_EQ(log[1], "crate: collision enter ground");
  log.clear();
  engine::DestroyImmediate(rb->gameObject());  // a destroyed collider's pairs go silently
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, CollidersMadeBeforeTheModuleAreSeen) {
  Engine other(Config());
  // Made while the new engine has no Physics module. One hit is expected once the module is added,
  // so the collider must be neither missed nor counted twice.
  Box("early", {0, 0, 0});
  other.AddModule(std::make_unique<Physics>());
  EXPECT_EQ(OverlapBox({0, 0, 0}, glm::vec3(0.5f)), 1);
}

}  // namespace
