// The time-scale ease: holders, and an ease that runs on real time.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "framework/application_behaviour.h"
#include "framework/time_service.h"
#include "framework/util.h"

namespace {

class TimeServiceTest : public ::testing::Test {
 protected:
  TimeServiceTest() {
    engine::EngineConfig config;
    config.memoryPrefs = true;
    engine_ = std::make_unique<engine::Engine>(config);
    content::RegisterTemplates();
    tapsmith::CUtil::Create("Application");
    time = tapsmith::ApplicationBehaviourBase::This->Time.get();
    a = engine::GameObject::Create("a");
    b = engine::GameObject::Create("b");
    Seconds(0.1f);  // the service switches itself off before its first frame
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine_->Step(1 / 60.0f);
  }
  std::unique_ptr<engine::Engine> engine_;
  tapsmith::CTime* time = nullptr;
  engine::GameObject *a = nullptr, *b = nullptr;
};

TEST_F(TimeServiceTest, AnEaseTowardZeroReachesItOnRealTime) {
  EXPECT_FALSE(time->Enabled());
  time->ON(a, 0.0f, 0.5f);
  Seconds(0.25f);
  EXPECT_GT(engine::Time::TimeScale(), 0.1f);
  Seconds(0.3f);
  EXPECT_NEAR(engine::Time::TimeScale(), 0.0f, 0.01f) << "an ease on game time would stall short of 0";
  EXPECT_FALSE(time->Enabled());
  time->OFF(a);
  Seconds(0.55f);
  EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 0.01f);
}

TEST_F(TimeServiceTest, TheScaleReturnsOnlyWhenTheLastHolderLetsGo) {
  time->ON(a, 0.2f, 0.5f);
  time->ON(a, 0.5f, 1.0f);  // already holding: ignored
  time->ON(b, 0.2f, 0.5f);
  Seconds(0.6f);
  EXPECT_NEAR(engine::Time::TimeScale(), 0.2f, 0.01f);
  time->OFF(a);
  Seconds(0.6f);
  EXPECT_NEAR(engine::Time::TimeScale(), 0.2f, 0.01f) << "b still holds";
  time->funcOFF(engine::Var(b), nullptr);
  Seconds(0.6f);
  EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 0.01f);
}

// A reset in the middle of an ease stops it: the ease would otherwise carry
// the scale on to 0 with no holder left to undo it. A zero duration is a
// jump that ends the service, which then leaves the scale to other writers.
TEST_F(TimeServiceTest, ResetStopsARunningEaseAndAZeroDurationJumps) {
  time->ON(a, 0.0f, 0.5f);
  Seconds(0.1f);
  time->Reset();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(time->m_holders.empty());
  Seconds(0.6f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the ease does not come back";
  EXPECT_FALSE(time->Enabled());

  time->ON(b, 0.25f, 0.0f);
  Seconds(1 / 60.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
  EXPECT_FALSE(time->Enabled()) << "done, not running for ever";
  engine::Time::SetTimeScale(0.5f);  // another writer, as the stage's speed
  Seconds(0.5f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f) << "nothing writes the old scale back";
  time->OFF(b);  // the way back uses the last rate: a jump too
  Seconds(1 / 60.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(time->Enabled());
}

}  // namespace
