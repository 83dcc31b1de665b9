// Every note of the stage's catalogue played headless by a player whose
// taps are scripted on each nail's beat, or 0.05 s before it, at every
// speed of the difficulty table and at two display rates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runner/runner.h"
#include "content/stage_play.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "stage/difficulty_behaviour.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/note_controller.h"
#include "stage/pin_note.h"
#include "stage/player_controller.h"
#include "stage/scripted_taps.h"

namespace {

using tapsmith::NoteBehaviour;

// A stage in play whose one difficulty row runs at `speed`.
std::unique_ptr<runner::GameRunner> StageAt(float speed) {
  auto run = std::make_unique<runner::GameRunner>();
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 600 && !NoteBehaviour::Get(); ++i) run->Step();
  auto* stage = tapsmith::NormalStageBehaviour::GetNormalStage();
  if (!stage) return nullptr;
  tapsmith::DifficultyBehaviour::Get()->Difficulties = {{0, 1 << 20, speed, {0, 0}}};
  stage->Reset();
  return run;
}

TEST(NoteCatalogue, EveryNoteClearsWithTapsOnTheBeatOrSlightlyEarlyAtEverySpeed) {
  const auto table = content::DifficultyTable();
  struct Player {
    const char* name;
    float early;  // real seconds before the beat
  };
  const Player players[] = {{"on the beat", 0.0f}, {"0.05 s early", 0.05f}};
  for (int hz : {60, 144}) {
    const float dt = 1.0f / static_cast<float>(hz);
    for (const Player& player : players) {
      for (const tapsmith::tagDifficulty& row : table) {
        std::unique_ptr<runner::GameRunner> run;
        for (const content::NoteEntry& entry : content::NoteCatalogue()) {
          SCOPED_TRACE(std::to_string(hz) + " Hz, " + player.name + ", speed " + std::to_string(row.fSpeed) + ", " +
                       entry.name);
          if (!run) run = StageAt(row.fSpeed);  // anew after a failure
          ASSERT_TRUE(run);
          ASSERT_FLOAT_EQ(engine::Time::TimeScale(), row.fSpeed);
          NoteBehaviour* note = playtest::PinNote(entry.name);
          ASSERT_NE(note, nullptr);
          tapsmith::NoteController::Get()->Random(false);
          run->Step(1, dt);  // the note starts: its nails are built
          ASSERT_EQ(NoteBehaviour::Get(), note);
          std::vector<float> moments;
          const float early = player.early * row.fSpeed * note->fSpeed;  // in bar units
          for (const auto& nail : note->Nails) moments.push_back(nail->value - early);
          playtest::ScriptedTaps taps(*run, note, moments);
          const int score = tapsmith::PlayerController::Get()->nScore;
          const int failures = tapsmith::StageBehaviour::Get()->FailureCount();
          bool hammerBar = false;
          int frames = 0;
          for (; frames < hz * 10; ++frames) {
            taps.Step(dt);
            if (hammerBar && !note->IsHammerBar()) break;
            if (tapsmith::StageBehaviour::Get()->FailureCount() > failures) break;
            hammerBar = note->IsHammerBar();
          }
          const int struck = tapsmith::PlayerController::Get()->nScore - score;
          const bool failed = tapsmith::StageBehaviour::Get()->FailureCount() > failures;
          EXPECT_FALSE(failed) << "failed at " << note->fPlayTime << (note->IsHammerBar() ? " of the hammer bar" : "")
                               << " with " << struck << " of " << note->Nails.size() << " nails struck";
          EXPECT_EQ(taps.Pushed(), static_cast<int>(moments.size()));
          EXPECT_EQ(struck, static_cast<int>(note->Nails.size()));
          if (failed || frames == hz * 10) run.reset();
        }
      }
    }
  }
}

}  // namespace
