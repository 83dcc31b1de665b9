/*
 * Looks up table rows by level for callers that go through This, held by the first instance to
 * wake until its destruction. GetDifficulty relies on GetDifficultyIndex for the bounds.
 */
#include "stage/difficulty_behaviour.h"

#include <algorithm>
#include <cstdio>

namespace tapsmith {

engine::Ref<DifficultyBehaviour> DifficultyBehaviour::This;

std::string tagDifficulty::ToString() const {
  char text[128];
  std::snprintf(text, sizeof text, "Level: %d, Speed: %g, Difficulty: (%g, %g)", nDifficultyLevel,
                static_cast<double>(fSpeed), static_cast<double>(NoteDifficultyRange.x),
                static_cast<double>(NoteDifficultyRange.y));
  return text;
}

void DifficultyBehaviour::Awake() {
  if (!This) This = engine::Ref<DifficultyBehaviour>(this);
}

void DifficultyBehaviour::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

int DifficultyBehaviour::GetDifficultyIndex(int level) const {
  if (level < 0 || Difficulties.empty()) return -1;
  // With 5 rows, level 3 gives index 3 and level 9 gives 4.
  return std::min(level, static_cast<int>(Difficulties.size()) - 1);
}

const tagDifficulty* DifficultyBehaviour::GetDifficulty(int level) const {
  int index = GetDifficultyIndex(level);
  // The pointer leads into Difficulties, so it must not be kept across a change of the table's
  // size.
  return index < 0 ? nullptr : &Difficulties[static_cast<size_t>(index)];
}

}  // namespace tapsmith
