// One-shot sounds through the root's sound service: half volume, delays
// through the queue, and the sound setting tested at request and when due.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runner/runner.h"
#include "engine/audio.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "framework/sound.h"
#include "stage/game_behaviour.h"

namespace {

using engine::PlayerPrefs;

// Runs the whole game runner and reads the mixer's record to see which sounds really played and
// how loud. A request passes through CAudio to the runner's sound service, and the tests then step
// time and compare the recorded volumes. Each test starts with an empty record, so startup sounds
// don't count.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old runner has to go before the new one is built; a plain assignment would construct the
    // second while the first still exists. The stage indices are static and outlive a runner, so
    // they are reset in between.
    runner.reset();
    tapsmith::GameBehaviour::stageIndex = tapsmith::GameBehaviour::challengeIndex = -1;
    runner = std::make_unique<runner::GameRunner>();
    runner->Step(5);
    runner->Mixer().ClearRecorded();
  }
  std::vector<float> PlayedVolumes() {
    std::vector<float> out;
    for (const auto& p : runner->Mixer().Recorded()) out.push_back(p.volume);
    return out;
  }
  std::unique_ptr<runner::GameRunner> runner;
};

// The timeline has checks at 0.2 s and 1 s, with the setting changed at 0.25 s, while the 0.5 s
// delay is still running. Halving 0.8f gives exactly 0.4f, so the vectors can be compared for
// equality.
TEST_F(SoundTest, PlaysAtHalfVolumeAndFollowsTheSoundSetting) {
  struct Case {
    const char* name;
    float volume, delay;
    std::function<void()> before, between;  // before the request; 0.25 s after it
    std::vector<float> at02, at10;          // volumes played by 0.2 s and by 1 s
  };
  // The stored flag is inverted: 1 means sound off.
  auto off = [] { PlayerPrefs::SetInt("NotSound", 1); };
  auto nothing = [] {};
  const Case cases[] = {
      {"no delay: at once, half volume", 1.0f, 0.0f, nothing, nothing, {0.5f}, {0.5f}},
      {"delayed 0.5 s: later, at 0.4", 0.8f, 0.5f, nothing, nothing, {}, {0.4f}},
      {"sound off when asked: nothing", 1.0f, 0.0f, off, nothing, {}, {}},
      {"sound switched off while the delayed sound waits: nothing", 0.8f, 0.5f, nothing, off, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called again for each row to get a fresh runner, so that no queued sound carries over.
    SetUp();
    auto* clip = engine::Resources::Load<engine::AudioClip>("Sounds/hammer_hit");
    ASSERT_NE(clip, nullptr);
    c.before();
    tapsmith::CAudio::Play(clip, c.volume, c.delay);
    runner->RunSeconds(0.2f);
    EXPECT_EQ(PlayedVolumes(), c.at02);
    runner->RunSeconds(0.05f);
    c.between();
    runner->RunSeconds(0.75f);
    EXPECT_EQ(PlayedVolumes(), c.at10);
  }
}

TEST_F(SoundTest, PathsThatNameNoClipPlayNothing) {
  tapsmith::CAudio::Play("", 1, 0);
  tapsmith::CAudio::Play("Sounds/none", 1, 0);
  tapsmith::CAudio::Play("Application", 1, 0);  // a template, not a clip
  // The one valid path shows that sounds do play here, so a record of exactly one means the three
  // before it were silent.
  tapsmith::CAudio::Play("Sounds/coin", 1, 0);
  runner->Step(1);
  ASSERT_EQ(runner->Mixer().Recorded().size(), 1u);
  EXPECT_FLOAT_EQ(runner->Mixer().Recorded()[0].volume, 0.5f);
}

TEST_F(SoundTest, ProgressTickIsThrottledOnGameTime) {
  // Asks for a tick on every frame and returns how many got through.
  auto ticks = [&](int frames) {
    runner->Mixer().ClearRecorded();
    for (int i = 0; i < frames; ++i) {
      tapsmith::CAudio::PlayProgressTick();
      runner->Step(1);
    }
    return runner->Mixer().Recorded().size();
  };
  EXPECT_EQ(ticks(30), 10u) << "every third frame at 60 frames per second";
  engine::Time::SetTimeScale(0);
  // Game time no longer advances, so at most one tick that was already due may still play.
  EXPECT_LE(ticks(30), 1u);
}

}  // namespace
