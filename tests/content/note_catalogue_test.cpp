// Every note of the stage's catalogue played headless by a player whose
// taps are scripted on each nail's beat, 0.05 s before it or 0.05 s after
// it, at every speed of the difficulty table and at the display rates of
// slow and fast phones.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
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

// How far from each beat a scripted player taps, in real seconds (below 0:
// early).
struct Player {
  const char* name;
  float offset;
};

// Plays every note of the catalogue at every speed of the difficulty table
// at `hz` with taps `player.offset` from each beat; returns the plays
// (rate, player, speed, note) that did not clear.
std::vector<std::string> Uncleared(int hz, const Player& player) {
  std::vector<std::string> uncleared;
  const float dt = 1.0f / static_cast<float>(hz);
  std::unique_ptr<runner::GameRunner> run;
  for (const tapsmith::tagDifficulty& row : content::DifficultyTable()) {
    run.reset();  // each speed on a stage of its own
    for (const content::NoteEntry& entry : content::NoteCatalogue()) {
      const std::string play = std::to_string(hz) + " Hz, " + player.name + ", speed " +
                               std::to_string(row.fSpeed).substr(0, 4) + ", " + entry.name;
      SCOPED_TRACE(play);
      if (!run) run = StageAt(row.fSpeed);  // anew after a failure
      if (!run) {
        ADD_FAILURE() << "no stage";
        return uncleared;
      }
      EXPECT_FLOAT_EQ(engine::Time::TimeScale(), row.fSpeed);
      NoteBehaviour* note = playtest::PinNote(entry.name);
      if (!note) {
        ADD_FAILURE() << "no such note";
        continue;
      }
      tapsmith::NoteController::Get()->Random(false);
      run->Step(1, dt);  // the note starts: its nails are built
      EXPECT_EQ(NoteBehaviour::Get(), note);
      std::vector<float> moments;
      const float offset = player.offset * row.fSpeed * note->fSpeed;  // in bar units
      for (const auto& nail : note->Nails) moments.push_back(nail->value + offset);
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
      if (!failed) {
        EXPECT_EQ(taps.Pushed(), static_cast<int>(moments.size()));
      }
      if (failed || frames == hz * 10 || struck != static_cast<int>(note->Nails.size())) {
        std::ostringstream what;
        what << play << ": failed at " << note->fPlayTime << (note->IsHammerBar() ? " of the hammer bar" : "")
             << " with " << struck << " of " << note->Nails.size() << " nails struck";
        uncleared.push_back(what.str());
        run.reset();
      }
    }
  }
  return uncleared;
}

TEST(NoteCatalogue, EveryNoteClearsAtEverySpeedAndRateWithTapsNearTheBeat) {
  const Player players[] = {{"on the beat", 0.0f}, {"0.05 s early", -0.05f}, {"0.05 s late", 0.05f}};
  for (int hz : {30, 60, 120, 144, 240})
    for (const Player& player : players) {
      const std::vector<std::string> uncleared = Uncleared(hz, player);
      EXPECT_TRUE(uncleared.empty()) << ::testing::PrintToString(uncleared);
    }
}

}  // namespace
