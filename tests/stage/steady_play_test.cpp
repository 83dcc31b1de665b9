// Steady play makes no heap allocation of any kind (every malloc counted,
// SDL's and SQLite's included), steady as bench/steady_play.h says: after
// the notes the play brings have each been played once and a level rise
// has been announced. From then on the game plays many notes, changes
// note and rises in level, headless and drawn, without allocating.
#include <gtest/gtest.h>

#include <memory>

#include "bench/count_allocations.h"
#include "bench/steady_play.h"
#include "engine/player_prefs.h"
#include "engine/render.h"
#include "runner/autoplay.h"
#include "runner/runner.h"
#include "stage/note_behaviour.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Window {
  uint64_t allocations = 0;
  int noteChanges = 0, levelRises = 0;
};

// Plays `frames` frames and counts what happened in them.
Window Play(runner::GameRunner& run, int frames) {
  Window w;
  const tapsmith::NoteBehaviour* current = tapsmith::NoteBehaviour::Get();
  int level = StageLevel();
  const uint64_t before = gAllocations.load();
  for (int i = 0; i < frames; ++i) {
    run.Step(1, kDt);
    if (tapsmith::NoteBehaviour::Get() != current) ++w.noteChanges, current = tapsmith::NoteBehaviour::Get();
    if (StageLevel() > level) ++w.levelRises, level = StageLevel();
  }
  w.allocations = gAllocations.load() - before;
  return w;
}

TEST(SteadyPlayTest, PlayOverManyNotesAndLevelRisesAllocatesNothingHeadlessAndDrawn) {
  if (!kCountsAllocations) GTEST_SKIP() << "the sanitizer owns the allocator";
  runner::RunnerOptions options;
  options.recordAudio = false;  // as the program runs
  runner::GameRunner run(options);
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 600 && !tapsmith::NoteBehaviour::Get(); ++i) run.Step(1, kDt);
  ASSERT_NE(tapsmith::NoteBehaviour::Get(), nullptr) << "the stage never started";
  run.Engine().AddModule(std::make_unique<runner::Autoplay>(run.Input(), 1.0f, 1));

  ASSERT_GE(PlayUntilSteady(run, kDt), 0) << "new notes kept coming";
  run.Step(600, kDt);

  const Window headless = Play(run, 60 * 240);
  EXPECT_GE(headless.noteChanges, 40);
  EXPECT_GE(headless.levelRises, 3);
  EXPECT_EQ(headless.allocations, 0u) << run.Summary();

  // Drawn: a drawn warm-up first (uploads, glyphs, kept images, a score's
  // digits seen popping).
  run.Render().SetDrawEveryFrame(true);
  run.Step(60 * 60, kDt);
  const Window drawn = Play(run, 60 * 60);
  EXPECT_GE(drawn.noteChanges, 10);
  EXPECT_GE(drawn.levelRises, 1);
  EXPECT_EQ(drawn.allocations, 0u) << run.Summary();
  EXPECT_TRUE(run.Render().DrewLastPass());
}

}  // namespace
