// The normal stage's levels. Each row lasts nNoteCount completed notes; the
// last row holds for every level past it.
#include "content/stage_play.h"

namespace content {

std::vector<tapsmith::tagDifficulty> DifficultyTable() {
  //        level  notes  speed   grades
  return {
      {0, 3, 1.00f, {0, 0}},
      {1, 3, 1.15f, {0, 1}},
      {2, 3, 1.30f, {1, 1}},
      {3, 3, 1.45f, {1, 2}},
      {4, 3, 1.60f, {2, 2}},
  };
}

}  // namespace content
