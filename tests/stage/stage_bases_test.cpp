// The stage controller's single instance and the level label.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "stage/game_behaviour.h"
#include "stage/stage_behaviour.h"

namespace {

// Adds nothing of its own, so what the tests see of This is the behaviour inherited from
// StageBehaviour.
class ProbeStage : public tapsmith::StageBehaviour {
  ENGINE_COMPONENT(ProbeStage)
};

class StageBasesTest : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.memoryPrefs = true;
    return c;
  }
  // stageIndex is static and outlives the fixture, so without this the last case's value would
  // carry into the next test.
  void TearDown() override { tapsmith::GameBehaviour::stageIndex = -1; }
  engine::Engine e{Config()};
};

TEST_F(StageBasesTest, ThisIsClaimedOnlyWhenEmptyAndReleasedByItsOwner) {
  // A This left over from elsewhere would keep the first probe from claiming it.
  ASSERT_FALSE(tapsmith::StageBehaviour::This);
  auto* first = engine::GameObject::Create("First")->AddComponent<ProbeStage>();
  auto* second = engine::GameObject::Create("Second")->AddComponent<ProbeStage>();
  e.Step(1 / 60.f);
  EXPECT_EQ(tapsmith::StageBehaviour::Get(), first) << "the first to wake keeps it";

  engine::Destroy(second->gameObject());
  e.Step(1 / 60.f);
  EXPECT_EQ(tapsmith::StageBehaviour::Get(), first) << "another controller's end leaves it";

  engine::Destroy(first->gameObject());
  e.Step(1 / 60.f);
  EXPECT_FALSE(tapsmith::StageBehaviour::This);
  // The next scene's controller takes it when it wakes.
  auto* next = engine::GameObject::Create("Next")->AddComponent<ProbeStage>();
  // Read with no Step in between, so the claim must be made by the time AddComponent returns.
  EXPECT_EQ(tapsmith::StageBehaviour::Get(), next);
}

TEST_F(StageBasesTest, LevelLabelShowsTheStageNumberPaddedToTwoDigits) {
  engine::GameObject* label = engine::GameObject::Create("Level", true);
  auto* text = engine::GameObject::Create("Text", label->transform(), true)->AddComponent<engine::Text>();
  label->AddComponent<tapsmith::LevelBehaviour>();
  const struct {
    int stageIndex;
    const char* shown;
  } cases[] = {{0, "LEVEL 01"}, {9, "LEVEL 10"}, {99, "LEVEL 100"}, {-1, "LEVEL 00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stageIndex);
    tapsmith::GameBehaviour::stageIndex = c.stageIndex;
    // The label is still active from the previous case, so it must go off first for
    // SetActive(true) to enable it again.
    label->SetActive(false);
    label->SetActive(true);  // the label is written when it is enabled
    EXPECT_EQ(text->text, c.shown);
  }
}

}  // namespace
