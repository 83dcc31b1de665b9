// The object pool and the sprite-atlas lookup with its colour probes.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/sprite_atlas.h"
#include "standard/managers/object_manager.h"
#include "standard/managers/sprite_atlas_manager.h"
#include "tests/standard/standard_fixture.h"

using engine::GameObject;
using engine::Ref;
using standard::ObjectManager;
using standard::SpriteAtlasManager;

namespace {

// Each test starts with a live manager and a registered bullet, then works through the static Pull
// and Push calls. Idle objects wait in a table keyed by object name and hang under a child of the
// manager with that same name, so the tests check the queue length and the child count together.
class ObjectPoolTest : public standard_test::StandardFixture {
 protected:
  ObjectPoolTest() {
    manager_ = GameObject::Create("Pool")->AddComponent<ObjectManager>();
    engine::Resources::RegisterTemplate("Bullet", [] { return GameObject::Create("Bullet"); });
    bullet_ = engine::Resources::Load<GameObject>("Bullet");
  }
  // Gives 0 both for a name that has no pool and for a pool whose objects are all out. Looking up
  // with find adds no entry to the table.
  size_t Idle(const std::string& name) {
    auto it = ObjectManager::Pools().find(name);
    return it == ObjectManager::Pools().end() ? 0 : it->second.Instaces.size();
  }
  engine::Transform* Holder(const std::string& name) { return manager_->transform()->Find(name); }

  ObjectManager* manager_ = nullptr;
  GameObject* bullet_ = nullptr;
};

TEST_F(ObjectPoolTest, PullMakesTwoThenGrowsByOneOnlyWhenEmpty) {
  // The first pull makes two objects and hands out one, which leaves two children under the holder
  // and one object idle.
  GameObject* a = ObjectManager::Pull(bullet_);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(Holder("Bullet"), nullptr);
  EXPECT_EQ(a->Name(), "Bullet");  // no copy suffix
  // A pulled object comes out inactive and still under its holder, so the caller has to place and
  // activate it, as the next test does.
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->transform()->Parent(), Holder("Bullet"));
  EXPECT_EQ(Holder("Bullet")->ChildCount(), 2);
  EXPECT_EQ(Idle("Bullet"), 1u);

  GameObject* b = ObjectManager::Pull(bullet_);
  EXPECT_EQ(Holder("Bullet")->ChildCount(), 2);  // none made
  // The second pull took the last idle object, so this one finds the queue empty and a single
  // object is added.
  GameObject* c = ObjectManager::Pull(bullet_);
  EXPECT_EQ(Holder("Bullet")->ChildCount(), 3);  // the pool was empty
  EXPECT_EQ(Idle("Bullet"), 0u);
  EXPECT_TRUE(a != b && b != c && a != c);
}

TEST_F(ObjectPoolTest, PushIsFirstInFirstOutAndIgnoresADoublePush) {
  GameObject* a = ObjectManager::Pull(bullet_);
  GameObject* b = ObjectManager::Pull(bullet_);
  for (GameObject* go : {a, b}) {
    // Puts both objects in the state of ones in use, outside the holder and active, so the checks
    // after Push show it undoing both.
    go->transform()->SetParent(nullptr);
    go->SetActive(true);
  }
  ObjectManager::Push(b);
  // b is already waiting, so this push adds nothing. A second entry would make the count 3 and
  // later hand one object to two callers.
  ObjectManager::Push(b);
  ObjectManager::Push(a);
  EXPECT_EQ(Idle("Bullet"), 2u);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(b->transform()->Parent(), Holder("Bullet"));
  // The queue holds b, then a. A stack would give a here.
  EXPECT_EQ(ObjectManager::Pull(bullet_), b);
  EXPECT_EQ(ObjectManager::Pull(bullet_), a);
}

TEST_F(ObjectPoolTest, PushOfAnUnknownNameMakesItsPoolAndPushListEmptiesTheList) {
  GameObject* stray = GameObject::Create("Stray");
  ObjectManager::Push(stray);
  EXPECT_EQ(Idle("Stray"), 1u);
  EXPECT_EQ(stray->transform()->Parent(), Holder("Stray"));

  std::vector<Ref<GameObject>> list;
  // The first pull makes two, the second empties the pool and the third adds one, so three objects
  // are out and none is idle.
  for (int i = 0; i < 3; ++i) list.emplace_back(ObjectManager::Pull(bullet_));
  // These objects are still inactive, as Pull left them, and are accepted all the same: the check
  // for a double push cannot rest on the active flag.
  ObjectManager::PushList(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(Idle("Bullet"), 3u);
}

TEST_F(ObjectPoolTest, ReservePushWaitsGameOrRealTimeAndSkipsDestroyedObjects) {
  GameObject* scaled = GameObject::Create("Bullet");
  GameObject* real = GameObject::Create("Bullet");
  GameObject* doomed = GameObject::Create("Bullet");
  engine::Time::SetTimeScale(0.5f);
  // Without the third argument the wait runs in game time. At half speed 0.5 s takes 1 s of real
  // time, so this object is still out after 0.6 s and back after 1.1 s.
  ObjectManager::ReservePush(scaled, 0.5f);
  ObjectManager::ReservePush(real, 0.5f, true);
  ObjectManager::ReservePush(doomed, 0.5f, true);
  // The push is already pending when the object goes. Had it been carried out, the idle count
  // after 0.6 s would be 2.
  engine::Destroy(doomed);
  Run(0.6f);  // 0.6 s real, 0.3 s game
  EXPECT_FALSE(real->ActiveSelf());
  EXPECT_TRUE(scaled->ActiveSelf());
  EXPECT_EQ(Idle("Bullet"), 1u);
  Run(0.5f);
  EXPECT_FALSE(scaled->ActiveSelf());
  EXPECT_EQ(Idle("Bullet"), 2u);
}

TEST_F(ObjectPoolTest, AnIdleObjectDestroyedFromOutsideIsNeverHandedOut) {
  GameObject* a = ObjectManager::Pull(bullet_);  // one stays idle
  ASSERT_EQ(Idle("Bullet"), 1u);
  // The queue still has an entry for the destroyed object. The next pull must pass over it and,
  // with nothing else idle, make a new one.
  engine::DestroyImmediate(ObjectManager::Pools().at("Bullet").Instaces.front().get());
  GameObject* b = ObjectManager::Pull(bullet_);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(b->Name(), "Bullet");
}

TEST_F(ObjectPoolTest, ASecondManagerSwitchesItselfOff) {
  GameObject* other = GameObject::Create("Pool2");
  other->AddComponent<ObjectManager>();
  // The later manager gives way with its whole object, and the instance stays the first.
  EXPECT_FALSE(other->ActiveSelf());
  EXPECT_EQ(ObjectManager::Instance(), manager_);
}

// ---------------------------------------------------------------- atlas

std::shared_ptr<engine::Sprite> Named(const std::string& name) {
  auto s = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
  s->SetName(name);
  return s;
}

class SpriteAtlasTest : public standard_test::StandardFixture {};

TEST_F(SpriteAtlasTest, LooksUpByNameAndByTheTwoNamingRules) {
  engine::Resources::RegisterAsset("Atlas", [] {
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    for (const char* n : {"05", "12", "123", "Stage_03", "Dup", "Dup"}) atlas->Add(Named(n));
    return atlas;
  });
  GameObject* go = GameObject::Create("Atlas");
  // Kept inactive while the component is added, so that spriteAtlas is set by the time it wakes
  // and fills its list.
  go->SetActive(false);
  auto* m = go->AddComponent<SpriteAtlasManager>();
  m->spriteAtlas = engine::Resources::Load<engine::SpriteAtlas>("Atlas");
  go->SetActive(true);

  ASSERT_EQ(m->Sprites().size(), 6u);
  // The list holds copies whose names carry the suffix, yet GetSprite below is asked for the plain
  // name.
  EXPECT_EQ(m->Sprites()[0]->Name(), "05(Clone)");
  struct Case {
    engine::Sprite* got;
    const char* name;
  } cases[] = {{m->GetCharacterPreview(5), "05(Clone)"},
               {m->GetCharacterPreview(12), "12(Clone)"},
               {m->GetCharacterPreview(123), "123(Clone)"},
               {m->GetStageThumbnail(3), "Stage_03(Clone)"}};
  // Numbers are padded to two digits and longer ones are kept whole: 5 finds 05, 123 finds 123 and
  // stage 3 finds Stage_03.
  for (const auto& c : cases) {
    ASSERT_NE(c.got, nullptr) << c.name;
    EXPECT_EQ(c.got->Name(), c.name);
  }
  EXPECT_EQ(m->GetSprite("Dup"), m->Sprites()[5].get());  // the last of a repeated name
  EXPECT_EQ(m->GetSprite("missing"), nullptr);
  EXPECT_EQ(m->GetCharacterPreview(7), nullptr);
}

TEST_F(SpriteAtlasTest, WithoutAnAtlasEveryNameGivesNone) {
  auto* m = GameObject::Create("Atlas")->AddComponent<SpriteAtlasManager>();
  EXPECT_TRUE(m->Sprites().empty());
  EXPECT_EQ(m->GetStageThumbnail(1), nullptr);
}

// A texture from rows written bottom row first, one letter a pixel:
// r red, g green, b blue, w white, . transparent.
engine::Texture Paint(const std::vector<std::string>& rowsFromBottom) {
  // The width comes from the first row, so there must be at least one row and the others must be
  // no shorter.
  int h = static_cast<int>(rowsFromBottom.size()), w = static_cast<int>(rowsFromBottom[0].size());
  engine::Texture t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      engine::Color c = engine::Color::Clear();
      switch (rowsFromBottom[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
        case 'r': c = {1, 0, 0, 1}; break;
        case 'g': c = {0, 1, 0, 1}; break;
        case 'b': c = {0, 0, 1, 1}; break;
        case 'w': c = engine::Color::White(); break;
        default: break;
      }
      // With three rows, y = 0 lands in row 2, the bottom one. This matches the rectangles of the
      // probes, whose y grows upwards.
      t.SetPixel(x, h - 1 - y, c);  // SetPixel counts rows from the top
    }
  return t;
}

TEST_F(SpriteAtlasTest, ColourProbes) {
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, white = engine::Color::White();
  engine::Texture mixed = Paint({"bbbrr", "ggrrr", "g...."});  // 5 red, 3 blue, 3 green; blue first
  engine::Texture wide = Paint({"w.rrrrrr"});                  // not square
  engine::Texture clear = Paint({"..", ".."});
  // Transparent pixels count for neither result: the first region has 15 pixels but 11 opaque
  // ones, so its red average is 5/11. The clipped region keeps columns 3 and 4 of rows 1 and 2,
  // two red pixels and two clear ones. With nothing opaque both probes give white.
  struct Case {
    const char* what;
    const engine::Texture* tex;
    engine::Rect rect;
    engine::Color most, average;
  } cases[] = {
      {"most frequent wins", &mixed, {0, 0, 5, 3}, red, {5 / 11.f, 3 / 11.f, 3 / 11.f, 1}},
      {"tie keeps the first met", &mixed, {2, 0, 2, 1}, blue, {0.5f, 0, 0.5f, 1}},
      {"transparent skipped", &wide, {0, 0, 2, 1}, white, white},
      {"row length is the width", &wide, {2, 0, 6, 1}, red, red},
      {"region past the edge is clipped", &mixed, {3, 1, 10, 10}, red, red},
      {"nothing opaque", &clear, {0, 0, 2, 2}, white, white},
  };
  auto near = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && a.a == b.a;
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(near(SpriteAtlasManager::GetMostColor(c.tex, c.rect), c.most)) << c.what;
    EXPECT_TRUE(near(SpriteAtlasManager::GetAverageColor(c.tex, c.rect), c.average)) << c.what;
  }
}

// Images in which nearly every pixel has a colour of its own: a count that
// piles similar colours into a few table slots still has to find the one
// colour that repeats.
TEST_F(SpriteAtlasTest, MostColourAmongDistinctColours) {
  constexpr int kSide = 256;
  auto image = [kSide](bool random) {
    auto t = std::make_unique<engine::Texture>(kSide, kSide);
    uint32_t seed = 12345u;
    for (int i = 0; i < kSide * kSide; ++i) {
      // Unsigned arithmetic wraps at 32 bits, so the fixed seed gives the same picture on each
      // run.
      seed = seed * 1664525u + 1013904223u;
      // Sequential colours count up in red, then green (blue stays 0).
      const uint32_t rgb = random ? seed >> 8 : (static_cast<uint32_t>(i) & 0xFFu) << 16 | (static_cast<uint32_t>(i) & 0xFF00u);
      t->SetPixel(i % kSide, i / kSide, engine::Color::RGB(rgb));
    }
    // One colour four times, another three times (met first), far apart.
    const engine::Color most = engine::Color::RGB(0x123456), next = engine::Color::RGB(0xABCDEF);
    // Written after the fill, which would otherwise overwrite them. Both colours have a blue part,
    // so the sequential fill contains neither and their counts there are exactly 3 and 4.
    t->SetPixel(1, 0, next), t->SetPixel(200, 100, next), t->SetPixel(3, 250, next);
    t->SetPixel(7, 3, most), t->SetPixel(90, 90, most), t->SetPixel(128, 5, most), t->SetPixel(255, 255, most);
    return t;
  };
  const engine::Color expected = engine::Color::RGB(0x123456);
  for (bool random : {false, true}) {
    auto t = image(random);
    const engine::Color most = SpriteAtlasManager::GetMostColor(t.get(), {0, 0, kSide, kSide});
    // One step of an 8-bit channel is 1/255, about 0.004, so this tolerance does not let a
    // neighbouring colour pass.
    EXPECT_NEAR(most.r, expected.r, 1e-4f) << (random ? "random" : "sequential");
    EXPECT_NEAR(most.g, expected.g, 1e-4f) << (random ? "random" : "sequential");
    EXPECT_NEAR(most.b, expected.b, 1e-4f) << (random ? "random" : "sequential");
  }
}

}  // namespace
