/*
 * Joins engine state and stage state into one line of key=value fields. GameSummary writes the
 * fixed fields and appends OpenViews, which walks the interface components, and StagePlaySummary,
 * which supplies its own leading space so that an empty result leaves no trace.
 */
#include "runner/summary.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/interface_behaviour.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/player_controller.h"
#include "stage/stage_behaviour.h"

namespace runner {

namespace {

// The views open now, by name (their templates' names), in the order they
// were opened; "-" for none.
std::string OpenViews() {
  std::string names;
  engine::Engine::Current().ForEachComponentOfType<tapsmith::InterfaceBehaviour>([&](tapsmith::InterfaceBehaviour& view) {
    std::string name = view.gameObject()->Name();
    // Only a suffix is cut: in "ViewFailed(Clone)" the match is at 10, and 10 + 7 equals the
    // length 17, so "ViewFailed" remains.
    if (const size_t clone = name.rfind("(Clone)"); clone != std::string::npos && clone + 7 == name.size())
      name.erase(clone);
    names += (names.empty() ? "" : ",") + name;
  });
  return names.empty() ? "-" : names;
}

// " score=N level=L failures=F" while a stage is in play, else empty.
std::string StagePlaySummary() {
  const tapsmith::PlayerController* player = tapsmith::PlayerController::Get();
  const tapsmith::StageBehaviour* stage = tapsmith::StageBehaviour::Get();
  // The score comes from the player and the failures from the stage, so the fields need both.
  if (!player || !stage) return {};
  const auto* normal = tapsmith::NormalStageBehaviour::GetNormalStage();
  // Without a normal stage the level is reported as 0.
  return " score=" + std::to_string(player->nScore) + " level=" + std::to_string(normal ? normal->nLevel : 0) +
         " failures=" + std::to_string(stage->FailureCount());
}

}  // namespace

std::string GameSummary(double seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", seconds);
  const char* scene = engine::SceneManager::GetActiveScene().Name();
  return "frames=" + std::to_string(engine::Time::FrameCount()) + " time=" + time +
         " scene=" + (scene ? scene : "none") + " seed=" + std::to_string(engine::Engine::Current().seed()) +
         " views=" + OpenViews() + StagePlaySummary();
}

}  // namespace runner
