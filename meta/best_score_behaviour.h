#pragma once
// A label showing "BEST : " and the stored best score, grouped by
// thousands. Every live label is listed so that a new best refreshes all.
#include <vector>

#include "framework/text_behaviour.h"

namespace tapsmith {

class BestScoreBehaviour : public TextBehaviour {
  ENGINE_COMPONENT(BestScoreBehaviour)
 public:
  // Stored preference: the highest run score reached.
  static constexpr const char* kKey = "BestScore";

  static std::vector<engine::Ref<BestScoreBehaviour>>& Labels();
  // Every label shows the stored best.
  static void Refresh();
  // The stored best score (0 when none was stored).
  static int Stored();
  // Stores `score` as the best when it beats the stored one, and refreshes
  // every label; true when it did.
  static bool Keep(int score);

  void Awake() override;

 protected:
  void OnDestroy() override;
};

}  // namespace tapsmith
