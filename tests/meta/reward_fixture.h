#pragma once
// The game headless on a fixed 60 Hz clock with a fixed local wall clock,
// started into the stage after the stored preferences have been prepared,
// with helpers for the reward screens: stamps relative to the clock, the
// coin counts and the played coin ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "engine/player_prefs.h"
#include "meta/gold.h"
#include "meta/local_time.h"
#include "meta/meta_fixture.h"
#include "meta/take_item.h"

namespace rewardtest {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// A fixed local noon, well clear of any day boundary.
inline Clock::time_point Noon() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 15;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&t));
}

class RewardTest : public metatest::MetaTest {
 protected:
  void SetUp() override {}

  // A new run whose stored preferences `prepare` sets before the first
  // frame; returns once the stage is in play.
  void Boot(const std::function<void()>& prepare = [] {}, int stageIndex = 0) {
    Restart(true);
    clock = runner->Engine().AddModule(std::make_unique<tapsmith::LocalClock>(Noon()));
    engine::PlayerPrefs::SetInt("StageIndex", stageIndex);
    prepare();
    ASSERT_TRUE(Settle()) << runner->Summary();
    // The play holds still, so no failure freezes the game under the views.
    ASSERT_TRUE(StepUntil([] { return Note() != nullptr; }, 600));
    Note()->SetEnabled(false);
  }

  // A stamp `ago` before the fixed clock.
  static void StampAgo(const char* key, std::chrono::duration<double> ago) {
    tapsmith::CLocalTime::Write(key, Noon() - std::chrono::duration_cast<Clock::duration>(ago));
  }

  static std::vector<tapsmith::TakeItem*> Coins() {
    return engine::Engine::Current().FindObjectsOfType<tapsmith::TakeItem>(true);
  }
  // Steps until no coin is left in the air.
  bool Land(int maxFrames = 600) {
    return StepUntil([] { return Coins().empty(); }, maxFrames);
  }
  int Ticks() const {
    const auto& rec = runner->Mixer().Recorded();
    return static_cast<int>(std::count_if(rec.begin(), rec.end(), [](const auto& p) {
      return p.clip.find("progress_sample") != std::string::npos;
    }));
  }
  static int Gold() { return tapsmith::CCoin::GetGold(); }

  tapsmith::LocalClock* clock = nullptr;
};

}  // namespace rewardtest
