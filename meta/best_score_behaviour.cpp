/*
 * Stores the highest score in the player preferences and keeps the labels in step with it: each
 * label enters one shared list as it wakes, and a higher score is saved before the listed labels
 * are rewritten.
 */
#include "meta/best_score_behaviour.h"

#include <algorithm>

#include "engine/player_prefs.h"
#include "framework/util.h"

namespace tapsmith {

std::vector<engine::Ref<BestScoreBehaviour>>& BestScoreBehaviour::Labels() {
  static std::vector<engine::Ref<BestScoreBehaviour>> labels;
  return labels;
}

int BestScoreBehaviour::Stored() { return engine::PlayerPrefs::GetInt(kKey, 0); }

bool BestScoreBehaviour::Keep(int score) {
  // A tie is no new best: 500 against a stored 500 returns false and writes nothing.
  if (Stored() >= score) return false;
  engine::PlayerPrefs::SetInt(kKey, score);
  Refresh();
  return true;
}

void BestScoreBehaviour::Refresh() {
  auto& labels = Labels();
  // Labels of an engine that is gone read as none.
  std::erase_if(labels, [](const engine::Ref<BestScoreBehaviour>& l) { return !l; });
  if (labels.empty()) return;
  const std::string text = "BEST : " + CUtil::InsertComma(Stored());
  for (const auto& label : labels) label->Set(text);
}

void BestScoreBehaviour::Awake() {
  TextBehaviour::Awake();
  auto& labels = Labels();
  // Waking again must not list the same label twice.
  if (std::find(labels.begin(), labels.end(), engine::Ref<BestScoreBehaviour>(this)) == labels.end())
    labels.emplace_back(this);
  Refresh();
}

void BestScoreBehaviour::OnDestroy() {
  std::erase_if(Labels(), [this](const engine::Ref<BestScoreBehaviour>& l) { return !l || l.get() == this; });
}

}  // namespace tapsmith
