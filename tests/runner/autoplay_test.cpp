// The stand-in player on the real game headless: at full accuracy it never
// misses, whatever the display rate; careless, it fails and retries as a
// player does, so a long run goes on playing.
#include "runner/autoplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "runner/runner.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "meta/view_failed.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/player_controller.h"

namespace {

std::unique_ptr<runner::GameRunner> Stage() {
  auto run = std::make_unique<runner::GameRunner>();
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 600 && !tapsmith::NoteBehaviour::Get(); ++i) run->Step();
  return run;
}

int Failures() { return tapsmith::StageBehaviour::Get()->FailureCount(); }

TEST(Autoplay, FullAccuracyNeverMissesAtAnyRateOrWithVaryingFrames) {
  struct Rate {
    const char* name;
    float hz;  // 0: frame times that change from frame to frame
  };
  for (Rate rate : {Rate{"30 Hz", 30}, Rate{"60 Hz", 60}, Rate{"120 Hz", 120}, Rate{"144 Hz", 144},
                    Rate{"240 Hz", 240}, Rate{"varying", 0}}) {
    SCOPED_TRACE(rate.name);
    auto run = Stage();
    run->Engine().AddModule(std::make_unique<runner::Autoplay>(run->Input(), 1.0f, 5));
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> spread(1.0f / 240, 1.0f / 30);
    // Long enough to play through every row of the table.
    for (double t = 0; t < 100.0 && Failures() == 0;) {
      const float dt = rate.hz > 0 ? 1.0f / rate.hz : spread(rng);
      run->Step(1, dt);
      t += dt;
    }
    EXPECT_EQ(Failures(), 0) << run->Summary();
    EXPECT_GE(tapsmith::NormalStageBehaviour::GetNormalStage()->nLevel, 8) << run->Summary();
  }
}

TEST(Autoplay, CarelessPlayRetriesAfterEveryFailureAndPlaysOn) {
  auto run = Stage();
  auto* autoplay = run->Engine().AddModule(std::make_unique<runner::Autoplay>(run->Input(), 0.0f, 3));
  int views = 0;
  bool up = false;
  double openedAt = 0;
  for (int frame = 0; frame < 60 * 90; ++frame) {
    run->Step();
    if (tapsmith::ViewFailed::Is() && !up) {
      ++views;
      openedAt = engine::Time::UnscaledNow();
    }
    if (!tapsmith::ViewFailed::Is() && up) {
      EXPECT_LT(engine::Time::UnscaledNow() - openedAt, runner::Autoplay::kRetryAfter + 0.5) << "closed by RETRY";
      EXPECT_EQ(tapsmith::PlayerController::Get()->nScore, 0) << "play restarts";
      EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    up = tapsmith::ViewFailed::Is();
  }
  EXPECT_GE(views, 5);
  EXPECT_GE(autoplay->Retries(), views - 1);
  EXPECT_GE(Failures(), views) << "every failure is counted";
  EXPECT_NE(run->Summary().find(" failures=" + std::to_string(Failures())), std::string::npos) << run->Summary();
}

}  // namespace
