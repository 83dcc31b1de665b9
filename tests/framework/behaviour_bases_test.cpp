// The lazily cached engine objects of the behaviour bases.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "framework/application_behaviour.h"
#include "framework/behaviour_bases.h"

namespace {

using tapsmith::ApplicationBehaviour;

// Follows the woken test: its own wake work runs once.
class Woken : public tapsmith::TransformBehaviour {
  ENGINE_COMPONENT(Woken)
 public:
  int wakes = 0;
  void Awake() override {
    // The engine and the accessors can both call this handler. Returning early once the cache is
    // filled keeps the work below from running twice.
    if (IsWoken()) return;
    // The base handler fills the cache that IsWoken goes by, so leaving it out would make each
    // access wake the component again.
    TransformBehaviour::Awake();
    ++wakes;
  }
};

// No woken test: counts every run of its handler.
class RectProbe : public tapsmith::RectTransformBehaviour {
  ENGINE_COMPONENT(RectProbe)
 public:
  int wakes = 0;
  void Awake() override {
    RectTransformBehaviour::Awake();
    ++wakes;
  }
};

// Exposes the application reference that the base looked up in its wake handler, so a test can see
// when it changes.
class FrameworkProbe : public tapsmith::FrameworkBehaviour {
  ENGINE_COMPONENT(FrameworkProbe)
 public:
  ApplicationBehaviour* App() const { return application->get(); }
};

class BehaviourBasesTest : public ::testing::Test {
 protected:
  // The engine is made in the constructor body because its config is filled in first. It must
  // exist before a test creates objects.
  BehaviourBasesTest() {
    engine::EngineConfig config;
    config.memoryPrefs = true;
    engine_ = std::make_unique<engine::Engine>(config);
  }
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(BehaviourBasesTest, AccessorOnAnUnwokenComponentWakesItOnce) {
  engine::GameObject* go = engine::GameObject::Create("sleeper");
  // Switched off before the component is added, so the engine does not wake it and wakes is still
  // 0. The first accessor call then does it.
  go->SetActive(false);
  Woken* w = go->AddComponent<Woken>();
  EXPECT_EQ(w->wakes, 0);
  EXPECT_EQ(w->Transform(), go->transform());
  EXPECT_EQ(w->_GameObject(), go);
  go->SetActive(true);  // the engine's own wake finds the cache filled
  engine_->Step(1 / 60.f);
  EXPECT_EQ(w->wakes, 1);
}

TEST_F(BehaviourBasesTest, ClonesStartWithTheirOwnCaches) {
  engine::GameObject* go = engine::GameObject::Create("original");
  Woken* w = go->AddComponent<Woken>();
  ASSERT_EQ(w->Transform(), go->transform());
  // The copy takes over the count of 1 and adds its own wake, giving 2. Had it inherited the
  // filled cache, it would have stayed at 1 and pointed at the original's transform.
  Woken* copy = engine::Instantiate(w);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Transform(), copy->gameObject()->transform());
  EXPECT_EQ(copy->wakes, w->wakes + 1) << "the clone ran its own wake work rather than inherit the cache";
}

TEST_F(BehaviourBasesTest, RectAccessorOnAPlainTransformGivesNoneAndWakesEveryTime) {
  RectProbe* plain = engine::GameObject::Create("plain")->AddComponent<RectProbe>();
  // Adding to an active object may already have run the handler, so this value is the base for the
  // count.
  int woken = plain->wakes;
  EXPECT_EQ(plain->Transform(), nullptr);
  EXPECT_EQ(plain->Transform(), nullptr);
  // A missing rect transform leaves the cache empty, which looks the same as not woken, so both
  // calls run the handler again.
  EXPECT_EQ(plain->wakes, woken + 2);
  RectProbe* ui = engine::GameObject::CreateUI("ui")->AddComponent<RectProbe>();
  EXPECT_EQ(ui->Transform(), ui->gameObject()->rectTransform());
}

TEST_F(BehaviourBasesTest, FrameworkBehaviourSeesTheRootAsItWasWhenItWoke) {
  FrameworkProbe* early = engine::GameObject::Create("early")->AddComponent<FrameworkProbe>();
  EXPECT_EQ(early->App(), nullptr);
  auto* root = engine::GameObject::Create("root")->AddComponent<ApplicationBehaviour>();
  EXPECT_EQ(early->App(), nullptr) << "not refreshed until its wake handler runs again";
  // Calling the handler by hand repeats the lookup, now that a root exists.
  early->Awake();
  EXPECT_EQ(early->App(), root);
}

}  // namespace
