// Steady play makes no heap allocation of any kind (every malloc counted,
// SDL's and SQLite's included). Steady means: after the notes the play
// brings have each been played once (a note builds its nails when it first
// starts) and the first level rise has been announced. From then on the game plays
// many notes, changes note and rises in level, headless and drawn, without
// allocating.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "bench/count_allocations.h"
#include "engine/player_prefs.h"
#include "engine/render.h"
#include "runner/autoplay.h"
#include "runner/runner.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/note_controller.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

int Level() {
  const tapsmith::NormalStageBehaviour* stage = tapsmith::NormalStageBehaviour::GetNormalStage();
  return stage ? stage->nLevel : -1;
}

struct Window {
  uint64_t allocations = 0;
  int noteChanges = 0, levelRises = 0;
};

// Plays `frames` frames and counts what happened in them.
Window Play(runner::GameRunner& run, int frames) {
  Window w;
  const tapsmith::NoteBehaviour* current = tapsmith::NoteBehaviour::Get();
  int level = Level();
  const uint64_t before = gAllocations.load();
  for (int i = 0; i < frames; ++i) {
    run.Step(1, kDt);
    if (tapsmith::NoteBehaviour::Get() != current) ++w.noteChanges, current = tapsmith::NoteBehaviour::Get();
    if (Level() > level) ++w.levelRises, level = Level();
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

  // Warm-up: until two minutes of play bring no note not played before
  // (each note builds its nails when it first starts), with a level rise
  // announced.
  std::set<const tapsmith::NoteBehaviour*> played;
  const int firstLevel = Level();
  int frames = 0, lastNew = 0;
  for (; frames < 60 * 60 * 20 && (frames - lastNew < 60 * 120 || Level() <= firstLevel + 1); ++frames) {
    run.Step(1, kDt);
    if (played.insert(tapsmith::NoteBehaviour::Get()).second) lastNew = frames;
  }
  ASSERT_LT(frames, 60 * 60 * 20) << "new notes kept coming";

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
