// The overlap detector, the ray caster, the breakable gate and the grid
// column stagger, on a real engine with its physics module.
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/grid_layout.h"
#include "engine/physics.h"
#include "standard/extensions/collision_detector.h"
#include "standard/extensions/goal_flag.h"
#include "standard/extensions/grid_cell_positioner.h"
#include "standard/extensions/raycaster.h"
#include "tests/standard/standard_fixture.h"

using standard::CollisionDetector;
using standard::CollisionDetectorShape;

namespace {

// Puts a physics module into the shared fixture's engine and builds colliders and detectors on it.
// The tests set public fields first and then either Step, so the components run by themselves, or
// call a query directly on the placed transforms.
class CollisionTest : public standard_test::StandardFixture {
 protected:
  // The base fixture is constructed before this body runs, so engine_ already exists, and the
  // module is in place before a test body creates its first collider.
  CollisionTest() { engine_.AddModule(std::make_unique<engine::Physics>()); }
  // Leaves the collider at its default size, a unit cube, so it reaches 0.5 to each side of pos.
  // The default layer 1 is the one that a mask of 1u << 1 selects.
  engine::BoxCollider* Box(const std::string& name, glm::vec3 pos, int layer = 1) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    return go->AddComponent<engine::BoxCollider>();
  }
  // A detector that records the names it is told, or "-" for nothing.
  CollisionDetector* Detector(CollisionDetectorShape shape, std::vector<std::string>& log) {
    // The callbacks keep a reference to log, so log has to outlive each Step that runs this
    // detector.
    engine::GameObject* go = engine::GameObject::Create("Detector");
    auto* d = go->AddComponent<CollisionDetector>();
    d->shape = shape;
    // size is the full edge length, so the box reaches 0.5 from its centre, the same as the
    // sphere's radius below. That lets one collider position test both shapes.
    d->size = glm::vec3(1);
    d->radius = 0.5f;
    d->OnDetectCollision.push_back(engine::Callback::Lambda([&log](engine::Var w, engine::Var) {
      log.push_back(w.As<engine::GameObject>()->Name());
    }));
    d->OnDetectNothing.push_back(engine::Callback::Lambda([&log](engine::Var, engine::Var) { log.push_back("-"); }));
    return d;
  }
};

// Both boxes overlap the detector by 0.1: a spans x 0.4 to 1.4 while the detector ends at 0.5, and
// b does the same on y. What decides the outcome is therefore the mask, not the distance.
TEST_F(CollisionTest, DetectorRaisesOneEventPerColliderOrNothing) {
  std::vector<std::string> log;
  CollisionDetector* d = Detector(CollisionDetectorShape::Box, log);
  Box("a", {0.9f, 0, 0});
  Box("b", {0, 0.9f, 0});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"-"}));  // mask 0 finds nothing
  EXPECT_FALSE(d->DetectedCollision());

  log.clear();
  // Bit 1 stands for layer 1, where Box puts its colliders.
  d->layerMask = 1u << 1;
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(d->DetectedCollision());
  // Results fill from index 0, so two hits occupy 0 and 1 and leave 2 empty.
  EXPECT_TRUE(d->CollisionResults()[1]);
  EXPECT_FALSE(d->CollisionResults()[2]);
  EXPECT_EQ(CollisionDetector::GetListenerNumber(d->OnDetectCollision), 1);
  // Clear drops the flag and the stored results at once, with no Step in between.
  d->Clear();
  EXPECT_FALSE(d->DetectedCollision());
  EXPECT_FALSE(d->CollisionResults()[0]);
}

// The collider's near face is at x 0.9. Unscaled, either shape ends at 0.5 and misses; an x scale
// of 2 takes it to 1.0 and it hits. The sphere scaled {1, 3, 3} must still miss: using the largest
// axis would give a radius of 1.5 and a false hit.
TEST_F(CollisionTest, DetectorVolumesGrowWithTheObjectsScale) {
  struct Case {
    CollisionDetectorShape shape;
    glm::vec3 scale;
    bool found;
  } cases[] = {
      {CollisionDetectorShape::Box, {1, 1, 1}, false},
      {CollisionDetectorShape::Box, {2, 1, 1}, true},
      {CollisionDetectorShape::Sphere, {1, 1, 1}, false},
      {CollisionDetectorShape::Sphere, {1, 3, 3}, false},  // x scale only
      {CollisionDetectorShape::Sphere, {2, 1, 1}, true},
  };
  Box("a", {1.4f, 0, 0});  // reaches down to x 0.9
  for (const auto& c : cases) {
    std::vector<std::string> log;
    CollisionDetector* d = Detector(c.shape, log);
    d->layerMask = ~0u;
    // Set before the Step, because detection reads the scale when it runs.
    d->transform()->SetLocalScale(c.scale);
    Step();
    EXPECT_EQ(d->DetectedCollision(), c.found) << static_cast<int>(c.shape) << " " << c.scale.x;
    // The detector must go before log leaves scope at the end of this pass, since its callbacks
    // refer to log. It also keeps the next pass down to one detector.
    engine::DestroyImmediate(d->gameObject());
  }
}

// Covers two kinds of test. CheckInsideDetector compares along the world axes, ignores rotation,
// lets each axis be switched off and counts the face as inside. PointInOABB works in the box's own
// turned frame, and its collider form counts the face as outside.
TEST_F(CollisionTest, PointInsideTests) {
  std::vector<std::string> log;
  CollisionDetector* d = Detector(CollisionDetectorShape::Box, log);
  d->size = {2, 2, 2};
  d->transform()->SetPosition({10, 0, 0});
  // The turn separates the two tests. The point {10.9, 0.9} is 0.9 off on each axis, inside a half
  // size of 1, but in the turned frame it lies 1.8 / 1.414 = 1.27 along x and is out. The point
  // {10.7, 0.7} gives 0.99 and is in.
  d->transform()->SetLocalEulerAngles({0, 0, 45});
  engine::BoxCollider* box = Box("box", {0, 0, 0});
  box->size = {2, 2, 2};
  CollisionDetector* mirrored = Detector(CollisionDetectorShape::Box, log);
  mirrored->size = {2, 2, 2};
  mirrored->transform()->SetPosition({-10, 0, 0});
  // The half width is 1 times the scale's size, 2, so the face is at -12. A half width that kept
  // the minus sign would reject even the centre.
  mirrored->transform()->SetLocalScale({-2, 1, 1});
  struct Case {
    const char* what;
    // got is computed while the table is being built, so the detectors and the box must be fully
    // placed above it.
    bool got, expected;
  } cases[] = {
      {"only x checked", d->CheckInsideDetector({11, 50, -50}, true, false, false), true},
      {"face counts inside", d->CheckInsideDetector({11, 0, 0}, true, true, true), true},
      {"rotation ignored", d->CheckInsideDetector({10.9f, 0.9f, 0}, true, true, true), true},
      {"outside on y", d->CheckInsideDetector({10, 1.1f, 0}, true, true, true), false},
      {"mirrored: centre inside", mirrored->CheckInsideDetector({-10, 0, 0}, true, true, true), true},
      {"mirrored: scaled face inside", mirrored->CheckInsideDetector({-12, 0, 0}, true, true, true), true},
      {"mirrored: past the face", mirrored->CheckInsideDetector({-12.1f, 0, 0}, true, true, true), false},
      {"collider face is outside", CollisionDetector::PointInOABB({1, 0, 0}, box), false},
      {"collider inside", CollisionDetector::PointInOABB({0.99f, 0, 0}, box), true},
      {"own box turned: corner out", d->PointInOABB({10.9f, 0.9f, 0}, true, true, true), false},
      {"own box turned: along its axis", d->PointInOABB({10.7f, 0.7f, 0}, true, true, true), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(CollisionTest, RaycasterCastsAlongItsTurnedDirectionAndReportsTheNormal) {
  engine::GameObject* go = engine::GameObject::Create("Ray");
  go->transform()->SetPosition({-1, 0, 0});
  go->transform()->SetLocalEulerAngles({0, 0, 90});  // local down turns to +x
  auto* r = go->AddComponent<standard::Raycaster>();
  r->mask = ~0u;
  // From x -1 the ray ends at x 1, past the wall's face at 0.
  r->length = 2;
  engine::BoxCollider* wall = Box("wall", {0.5f, 0, 0});  // its face lies on the origin
  // No Cast call is made here: the component casts by itself during the step.
  Step();
  ASSERT_TRUE(r->Results()[0].collider);
  EXPECT_NEAR(r->Results()[0].normal.x, -1, 1e-5f);
  EXPECT_EQ(r->GetNormal(), glm::vec3(0, 1, 0));  // a hit at the origin reads as none
  // Moves the face to 0.6 - 0.5 = 0.1, so the hit point is no longer the origin and GetNormal
  // reports the real normal. Cast runs without a Step, so the query has to see the moved collider
  // at once.
  wall->transform()->SetPosition({0.6f, 0, 0});
  ASSERT_TRUE(r->Cast());
  EXPECT_NEAR(r->Results()[0].point.x, 0.1f, 1e-5f);
  EXPECT_NEAR(r->GetNormal().x, -1, 1e-5f);
  // The ray now ends at x 0, which is 0.1 short of the face.
  r->length = 1.0f;
  EXPECT_FALSE(r->Cast());
  EXPECT_FALSE(r->Results()[0].collider);  // nothing kept from the last cast
  // With no hit the normal falls back to straight up.
  EXPECT_EQ(r->GetNormal(), glm::vec3(0, 1, 0));
}

TEST_F(CollisionTest, GoalFlagResetsAndKnocksItsPiecesApart) {
  engine::GameObject* flagGo = engine::GameObject::Create("Flag");
  // Kept off until pillars and blockParent are set, because the flag gathers its blocks from
  // blockParent when it is switched on.
  flagGo->SetActive(false);
  auto* flag = flagGo->AddComponent<standard::GoalFlag>();
  engine::GameObject* blocks = engine::GameObject::Create("Blocks", flagGo->transform());
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* b = engine::GameObject::Create("Block", blocks->transform());
    // Each block gets its own x, so a reset that mixed up the saved positions would show.
    b->transform()->SetLocalPosition({static_cast<float>(i), 1, 0});
    bodies.push_back(b->AddComponent<engine::Rigidbody>());
  }
  engine::GameObject* pillar = engine::GameObject::Create("Pillar", flagGo->transform());
  pillar->transform()->SetLocalPosition({-2, 0, 0});
  flag->pillars = {engine::Ref<engine::Rigidbody>(pillar->AddComponent<engine::Rigidbody>())};
  flag->blockParent = blocks->transform();
  flagGo->SetActive(true);
  // blocks was never filled here; its three entries come from the children of blockParent.
  ASSERT_EQ(flag->blocks.size(), 3u);

  flag->Init();
  Run(0.5f);
  EXPECT_EQ(bodies[2]->transform()->LocalPosition(), glm::vec3(2, 1, 0));  // held still
  // Touch frees the bodies and gives them speed immediately, so both checks below hold before
  // another frame runs.
  flag->Touch();
  EXPECT_FALSE(bodies[0]->isKinematic);
  EXPECT_GT(bodies[0]->velocity.z, 0.0f);  // away from the point behind the flag
  Run(0.5f);
  EXPECT_NE(bodies[2]->transform()->LocalPosition(), glm::vec3(2, 1, 0));
  // A second Init has to undo the knock completely: positions back in place and bodies kinematic
  // again.
  flag->Init();
  for (size_t i = 0; i < bodies.size(); ++i)
    EXPECT_EQ(bodies[i]->transform()->LocalPosition(), glm::vec3(static_cast<float>(i), 1, 0));
  EXPECT_EQ(pillar->transform()->LocalPosition(), glm::vec3(-2, 0, 0));
  EXPECT_TRUE(bodies[0]->isKinematic);
}

TEST_F(CollisionTest, GridColumnsAreStaggered) {
  engine::GameObject* grid = engine::GameObject::Create("Grid", true);
  // Three columns of 100 with no x spacing fill the width of 300 exactly, so the centre of column
  // 1 is at 100 + 50 = 150.
  grid->rectTransform()->sizeDelta = {300, 300};
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 3;
  layout->cellSize = {100, 50};
  layout->spacing = {0, 10};
  auto* stagger = grid->AddComponent<standard::GridCellPositioner>();
  // One extra height per column, by column index; the grid itself knows nothing of it.
  stagger->additionalHeight = {0, 40, 80};
  std::vector<engine::RectTransform*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(engine::GameObject::Create("Cell", grid->transform(), true)->rectTransform());
  Step();
  for (int row = 0; row < 2; ++row) {
    // Heights are compared with column 0 of the same row, whose extra is 0, so the row's own
    // position drops out.
    float first = cells[static_cast<size_t>(row * 3)]->anchoredPosition.y;
    EXPECT_FLOAT_EQ(cells[static_cast<size_t>(row * 3 + 1)]->anchoredPosition.y - first, 40);
    EXPECT_FLOAT_EQ(cells[static_cast<size_t>(row * 3 + 2)]->anchoredPosition.y - first, 80);
  }
  // Both cells are in column 0, so the stagger cancels and the row pitch of 50 + 10 remains.
  EXPECT_FLOAT_EQ(cells[0]->anchoredPosition.y - cells[3]->anchoredPosition.y, 60);  // cell + spacing
  EXPECT_FLOAT_EQ(cells[1]->anchoredPosition.x, 150);  // the grid's own x stays

  stagger->additionalHeight = {0};  // fewer entries than columns: the rest do not move
  Step();
  // The 40 added earlier must be gone as well: offsets start from the grid's fresh layout and do
  // not pile up from one pass to the next.
  EXPECT_FLOAT_EQ(cells[1]->anchoredPosition.y, cells[0]->anchoredPosition.y);
}

}  // namespace
