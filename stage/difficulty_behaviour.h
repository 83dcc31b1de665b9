#pragma once
// The difficulty table: one row per level; levels past the last row keep
// the last row.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace tapsmith {

struct tagDifficulty {
  int nDifficultyLevel = 0;
  int nNoteCount = 3;       // completed notes needed to leave the level
  float fSpeed = 1.0f;      // engine time scale while the row is current
  glm::vec2 NoteDifficultyRange{0.0f, 0.0f};  // inclusive grades that may be picked

  std::string ToString() const;
  bool operator==(const tagDifficulty&) const = default;
};

class DifficultyBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(DifficultyBehaviour)
 public:
  static engine::Ref<DifficultyBehaviour> This;
  static DifficultyBehaviour* Get() { return This.get(); }

  std::vector<tagDifficulty> Difficulties;

  // The row index for a level: -1 for a negative level or an empty table,
  // else min(level, last row).
  int GetDifficultyIndex(int level) const;
  // The row for a level, or none.
  const tagDifficulty* GetDifficulty(int level) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
