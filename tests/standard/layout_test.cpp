// Layout by screen class (inline sets and per-class records) and the
// billboard, on a real engine whose screen the device facts measure.
#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "standard/extensions/billboard.h"
#include "standard/extensions/rect_transform_by_resolution.h"
#include "standard/extensions/resolution_resolver.h"
#include "standard/managers/device_manager.h"
#include "tests/standard/standard_fixture.h"

using standard::Billboard;
using standard::DeviceManager;
using standard::RectTransformByResolution;
using standard::ResolutionInfo;
using standard::ResolutionResolver;

namespace {

// Runs the same layout values through RectTransformByResolution and ResolutionResolver and expects
// equal results from both. Screen() has to come first, because a component picks its set from the
// measured screen class when it wakes or when Init() is called, and does so once. WakeBoth() then
// builds a fresh element for each component, fills one class's set and wakes them.
class LayoutTest : public standard_test::StandardFixture {
 protected:
  // Measures a portrait screen of `ratio` (long side over short side); 0
  // leaves the screen unclassified.
  void Screen(float ratio) {
    // The previous manager is destroyed at once, so the new one is the fixture's only device
    // manager when it measures the screen.
    if (device_) engine::DestroyImmediate(device_->gameObject());
    engine::Screen::State().width = ratio > 0 ? 1000 : 0;
    // Adding 0.5 before the cast rounds to the nearest pixel, so 1.9 gives 1900 even if the float
    // product falls just short. A ratio of 0 gives a height of 0.
    engine::Screen::State().height = static_cast<int>(ratio * 1000 + 0.5f);
    device_ = engine::GameObject::Create("Device")->AddComponent<DeviceManager>();
  }
  // A UI element inside a 400 x 300 parent, anchored at the middle.
  engine::GameObject* Element(bool active = true) {
    engine::GameObject* parent = engine::GameObject::CreateUI("parent");
    parent->rectTransform()->sizeDelta = {400, 300};
    engine::GameObject* go = engine::GameObject::Create("element", parent->transform(), true);
    go->SetActive(active);
    // With a centred pivot these values put the edges at 40 - 50 = -10 and 90 across, and at 10 -
    // 25 = -15 and 35 up, measured from the parent's middle. The expected offsets in the tests
    // start from these numbers.
    go->rectTransform()->anchoredPosition = {40, 10};
    go->rectTransform()->sizeDelta = {100, 50};
    return go;
  }
  // The inline set of `r` for one class, by index: standard, galaxy, tab, ipad.
  static void SetInline(RectTransformByResolution& r, int index, const ResolutionInfo& i) {
    // Each array lists the classes in the same order as the records in SetRecord(); a different
    // order in one of them would give the two components different classes for the same index.
    glm::vec2* pos[] = {&r.posStandard, &r.posGalaxy, &r.posGalaxyTab, &r.posIpad};
    float* scale[] = {&r.scaleStandard, &r.scaleGalaxy, &r.scaleGalaxyTab, &r.scaleIpad};
    glm::vec2* size[] = {&r.sizeStandard, &r.sizeGalaxy, &r.sizeGalaxyTab, &r.sizeIpad};
    glm::vec2* h[] = {&r.offsetHorizontalStandard, &r.offsetHorizontalGalaxy, &r.offsetHorizontalGalaxyTab,
                      &r.offsetHorizontalIpad};
    glm::vec2* v[] = {&r.offsetVerticalStandard, &r.offsetVerticalGalaxy, &r.offsetVerticalGalaxyTab,
                      &r.offsetVerticalIpad};
    *pos[index] = i.Pos;
    *scale[index] = i.Scale;
    *size[index] = i.Size;
    *h[index] = i.OffsetHorizontal;
    *v[index] = i.OffsetVertical;
  }
  static void SetRecord(ResolutionResolver& r, int index, const ResolutionInfo& i) {
    ResolutionInfo* records[] = {&r.standard, &r.galaxy, &r.galaxyTab, &r.ipad};
    *records[index] = i;
  }
  // Both components, each on its own element, given `info` for class `index`
  // and woken; returns the two elements' layouts.
  std::pair<engine::RectTransform*, engine::RectTransform*> WakeBoth(int index, const ResolutionInfo& info) {
    // Created inactive so that the values are stored before the component wakes and applies them.
    engine::GameObject* a = Element(false);
    SetInline(*a->AddComponent<RectTransformByResolution>(), index, info);
    engine::GameObject* b = Element(false);
    SetRecord(*b->AddComponent<ResolutionResolver>(), index, info);
    a->SetActive(true);
    b->SetActive(true);
    return {a->rectTransform(), b->rectTransform()};
  }

  DeviceManager* device_ = nullptr;
};

TEST_F(LayoutTest, TheScreenRatioPicksTheSet) {
  struct Case {
    float ratio;
    // The ratios 1.45 and 1.44 lie on either side of the limit between tab and ipad.
    int index;  // standard, galaxy, tab, ipad
  } cases[] = {{1.7f, 0}, {1.9f, 1}, {1.45f, 2}, {1.44f, 3}};
  for (const Case& c : cases) {
    Screen(c.ratio);
    // Only one set is filled per pass, with scale 3. An element whose filled set belongs to
    // another class must keep scale 1, which shows that no wrong set is read.
    for (int index = 0; index < 4; ++index) {
      auto [a, b] = WakeBoth(index, {{0, 0}, 3, {0, 0}, {0, 0}, {0, 0}});
      const float expected = index == c.index ? 3.0f : 1.0f;
      EXPECT_EQ(a->LocalScale().x, expected) << c.ratio << " set " << index;
      EXPECT_EQ(b->LocalScale().x, expected) << c.ratio << " record " << index;
    }
  }
}

TEST_F(LayoutTest, ZerosKeepTheLayout) {
  Screen(1.9f);  // galaxy
  // A zero in a coordinate, size or inset leaves that value alone, and a zero scale keeps 1.
  // Insets are written to the edge offsets, with right and top negated, and position and size
  // follow. A left inset of 16 moves the left edge from -10 to 16 while the right stays at 90, so
  // the width is 74 and the centre 53. Anchors meet in the middle, so insets of 20 on both sides
  // give edges 20 and -20 and a width of -40. The vertical pair is top, then bottom: {5, 7} gives
  // edges 7 and -5.
  struct Case {
    const char* name;
    ResolutionInfo info;
    glm::vec2 pos, size, offsetMin, offsetMax;
    float scale;
  } cases[] = {
      {"nothing", {}, {40, 10}, {100, 50}, {-10, -15}, {90, 35}, 1},
      {"y only", {{0, 120}, 0, {0, 0}, {0, 0}, {0, 0}}, {40, 120}, {100, 50}, {-10, 95}, {90, 145}, 1},
      {"width only", {{0, 0}, 2, {180, 0}, {0, 0}, {0, 0}}, {40, 10}, {180, 50}, {-50, -15}, {130, 35}, 2},
      {"left inset", {{0, 0}, 0, {0, 0}, {16, 0}, {0, 0}}, {53, 10}, {74, 50}, {16, -15}, {90, 35}, 1},
      {"both sides", {{0, 0}, 0, {0, 0}, {20, 20}, {0, 0}}, {0, 10}, {-40, 50}, {20, -15}, {-20, 35}, 1},
      {"top and bottom", {{0, 0}, 0, {0, 0}, {0, 0}, {5, 7}}, {40, 1}, {100, -12}, {-10, 7}, {90, -5}, 1},
  };
  for (const Case& c : cases) {
    // Index 1 is the galaxy set, matching the 1.9 ratio measured above.
    auto [a, b] = WakeBoth(1, c.info);
    for (engine::RectTransform* rt : {a, b}) {
      EXPECT_EQ(rt->anchoredPosition, c.pos) << c.name;
      EXPECT_EQ(rt->sizeDelta, c.size) << c.name;
      EXPECT_EQ(rt->OffsetMin(), c.offsetMin) << c.name;
      EXPECT_EQ(rt->OffsetMax(), c.offsetMax) << c.name;
      EXPECT_EQ(rt->LocalScale(), glm::vec3(c.scale)) << c.name;
    }
  }
}

TEST_F(LayoutTest, AppliesOnceAndNothingOnAnUnclassifiedScreen) {
  Screen(0);
  // Fills the standard set, so falling back to it on an unclassified screen would show as y = 120.
  auto [a, b] = WakeBoth(0, {{0, 120}, 2, {0, 0}, {0, 0}, {0, 0}});
  EXPECT_EQ(a->anchoredPosition, glm::vec2(40, 10));
  EXPECT_EQ(b->anchoredPosition, glm::vec2(40, 10));
  auto* resolver = b->gameObject()->GetComponent<ResolutionResolver>();
  EXPECT_FALSE(resolver->CurResolutionInfo().has_value());

  Screen(1.7f);  // measured now, but each applies once only
  // The wake used up the single application even though it changed nothing, so this Init() must
  // not move y to 120.
  a->gameObject()->GetComponent<RectTransformByResolution>()->Init();
  resolver->Init();
  EXPECT_EQ(a->anchoredPosition, glm::vec2(40, 10));
  EXPECT_EQ(b->anchoredPosition, glm::vec2(40, 10));
}

TEST_F(LayoutTest, InitBeforeTheComponentWakesStillApplies) {
  Screen(1.7f);
  engine::GameObject* a = Element(false);
  auto* inline_ = a->AddComponent<RectTransformByResolution>();
  inline_->posStandard = {0, 120};
  engine::GameObject* b = Element(false);
  auto* resolver = b->AddComponent<ResolutionResolver>();
  resolver->standard.Pos = {0, 120};
  // A zero width keeps 100, so the size becomes 100 x 80.
  resolver->standard.Size = {0, 80};
  // Both objects are still inactive here; Init() needs only the screen class that Screen() has
  // already measured.
  inline_->Init();
  resolver->Init();
  EXPECT_EQ(a->rectTransform()->anchoredPosition, glm::vec2(40, 120));
  EXPECT_EQ(b->rectTransform()->anchoredPosition, glm::vec2(40, 120));
  EXPECT_EQ(b->rectTransform()->sizeDelta, glm::vec2(100, 80));
  a->SetActive(true);  // the wake finds it done
  b->SetActive(true);
  EXPECT_EQ(a->rectTransform()->anchoredPosition, glm::vec2(40, 120));
}

TEST_F(LayoutTest, ResolverWithoutARectangleMovesTheLocalPositionToDepthZero) {
  Screen(1.7f);
  engine::GameObject* go = engine::GameObject::Create("object");
  go->SetActive(false);
  go->transform()->SetLocalPosition({3, 4, 5});
  auto* resolver = go->AddComponent<ResolutionResolver>();
  // Without a rectangle only position and scale take effect; size and insets have nothing to act
  // on. The zero x keeps 3, y becomes 9 and depth goes from 5 to 0.
  resolver->standard = {{0, 9}, 2, {50, 50}, {1, 1}, {1, 1}};
  go->SetActive(true);
  EXPECT_EQ(go->transform()->LocalPosition(), glm::vec3(3, 9, 0));
  EXPECT_EQ(go->transform()->LocalScale(), glm::vec3(2.0f));
  ASSERT_TRUE(resolver->CurResolutionInfo().has_value());
  EXPECT_EQ(resolver->CurResolutionInfo()->Pos, glm::vec2(0, 9));
  go->transform()->SetLocalPosition({1, 1, 7});
  // Pos() can be called after the one-time layout; it too resets the depth, here from 7 to 0.
  resolver->Pos({6, 8});
  EXPECT_EQ(go->transform()->LocalPosition(), glm::vec3(6, 8, 0));
}

TEST_F(LayoutTest, BillboardFacesTheCameraForwardFromAnywhere) {
  engine::GameObject* camGo = engine::GameObject::Create("Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<engine::Camera>();
  camGo->transform()->SetPosition({0, 2, -10});
  // Pitch and yaw together turn both forward and up away from the world axes, so a billboard left
  // unrotated would fail.
  camGo->transform()->SetEulerAngles({20, 30, 0});
  struct Case {
    const char* name;
    glm::vec3 at;
  } cases[] = {{"in front", {3, 0, 10}}, {"behind", {0, 0, -30}}, {"at the camera", {0, 2, -10}}};
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create(c.name);
    go->transform()->SetPosition(c.at);
    auto* billboard = go->AddComponent<Billboard>();
    Step();
    engine::Transform* cam = camGo->transform();
    // The billboard copies the camera's orientation instead of turning towards its position, so
    // the result is the same in front, behind and at the camera. Checking forward and up together
    // also fixes the roll.
    EXPECT_LT(glm::length(go->transform()->Forward() - cam->Forward()), 1e-5f) << c.name;
    EXPECT_LT(glm::length(go->transform()->Up() - cam->Up()), 1e-5f) << c.name;
    const glm::vec3 away = c.at - cam->Position();
    // Direction is the unit vector from camera to object. At the camera's own position the length
    // is zero and normalizing would divide by it, so a zero vector is expected.
    const glm::vec3 expected = glm::length(away) > 0 ? glm::normalize(away) : glm::vec3(0.0f);
    EXPECT_LT(glm::length(billboard->direction - expected), 1e-5f) << c.name;
  }
}

}  // namespace
