#pragma once
// Plays a stage (the autoplay already added) until it is steady: until two
// minutes of play bring no note not played before (a note builds its nails
// when it first starts) and a level rise past the first has been announced
// (the announcement's instance is then kept for the next). What a steady
// frame allocates is counted from there on. Returns the frames played, or
// -1 when new notes kept coming for twenty minutes.
#include <set>

#include "runner/runner.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"

inline int StageLevel() {
  const tapsmith::NormalStageBehaviour* stage = tapsmith::NormalStageBehaviour::GetNormalStage();
  return stage ? stage->nLevel : -1;
}

inline int PlayUntilSteady(runner::GameRunner& run, float dt = 1.0f / 60.0f) {
  std::set<const tapsmith::NoteBehaviour*> played;
  const int firstLevel = StageLevel();
  const int limit = 60 * 60 * 20, quiet = 60 * 120;
  int frame = 0, lastNew = 0;
  for (; frame < limit && (frame - lastNew < quiet || StageLevel() <= firstLevel + 1); ++frame) {
    run.Step(1, dt);
    if (played.insert(tapsmith::NoteBehaviour::Get()).second) lastNew = frame;
  }
  return frame < limit ? frame : -1;
}
